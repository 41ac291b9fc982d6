/*
 * Labels a Calculation element by where it sits. calculationLocationLabel collects up to four
 * element ancestors. It then scans kRules in order and returns the text of the first rule whose
 * parent-name list and ancestor condition both hold. Each rule pairs the parent names it accepts
 * with an extra test on an ancestor's name or id attribute, and with a way to build the text.
 * nameIn and idIn are the two tests the conditions use. Nothing is kept between calls.
 */
#include "query/calculations/calculationlocationlabel.h"

#include "model/xpathhelpers.h"

#include <initializer_list>

namespace vantrel {

namespace {

// What a rule asks of the calculation's ancestors besides its parent's name:
// P is the parent, G its parent, GG and GGG further up.
enum class Condition {
    // No ancestor is tested, so the parent's name alone selects the rule and ends the search for
    // that name.
    None,
    GrandparentNamed, // G's name is the argument
    GreatGreatNamed, // GGG's name is the argument
    ParentIdIn, // P's id is one of the arguments
    GrandparentIdIn, // G's id is one of the arguments
    GreatGrandparentIdIn, // GG's id is one of the arguments
};

// How the label is made once the rule applies.
enum class Label {
    Fixed, // the text
    PrefixName, // the text followed by P's name
    PrefixUpper, // the text followed by P's name in capitals
    // Ignores the rule's text; the words come only from ancestor names and the fixed suffix.
    ChartValue, // GG's name, G's name and "Value"
    // Also ignores the rule's text, which is why that rule's text is empty.
    AxisSetting, // G's name and P's name; "UNDEFINED" without G
};

// One row of the rule table. parentNames are alternatives matched against the parent's element
// name. arguments are read only by the condition, as names or id strings. text is used only by the
// Fixed, PrefixName and PrefixUpper labels.
struct Rule {
    std::initializer_list<const char *> parentNames;
    Condition condition;
    // Empty for Condition::None. With several entries, a match on any one of them satisfies the
    // condition.
    std::initializer_list<const char *> arguments;
    Label label;
    // For prefix labels the trailing space is part of the text, so "Email " plus "To" reads "Email
    // To".
    const char *text;
};

// Tried in order; the first rule whose parent name and condition both hold
// gives the label. Rules sharing a parent name are told apart by condition.
const Rule kRules[] = {
    { { "Tooltip", "ToolTip" }, Condition::None, {}, Label::Fixed, "Tooltip" },
    { { "AccTitle" }, Condition::None, {}, Label::Fixed, "Accessibility Title" },
    { { "AccHelp" }, Condition::None, {}, Label::Fixed, "Accessibility Help" },
    { { "CustomFunction" }, Condition::None, {}, Label::Fixed, "Custom Function" },
    { { "Install" }, Condition::None, {}, Label::Fixed, "Install When" },
    { { "TitleCalc" }, Condition::None, {}, Label::Fixed, "Title/Label" },
    { { "LabelCalc" }, Condition::None, {}, Label::Fixed, "Label" },
    { { "HideCondition" }, Condition::None, {}, Label::Fixed, "Hide Condition" },
    { { "PlaceholderText" }, Condition::None, {}, Label::Fixed, "Placeholder Text" },
    { { "ObjectName" }, Condition::None, {}, Label::Fixed, "Object Name" },
    { { "Object" }, Condition::GrandparentNamed, { "ParameterValues" }, Label::Fixed, "Plugin Script Step Parameter" },
    { { "FilterCalc" }, Condition::None, {}, Label::Fixed, "Portal Filter" },
    { { "ExternalObj" }, Condition::None, {}, Label::Fixed, "URL" },
    { { "DistanceFromTop" }, Condition::None, {}, Label::Fixed, "Window Distance From Top" },
    { { "DistanceFromLeft" }, Condition::None, {}, Label::Fixed, "Window Distance From Left" },
    { { "Condition" }, Condition::None, {}, Label::Fixed, "Conditional Formatting" },
    { { "ActiveSegmentCalc" }, Condition::None, {}, Label::Fixed, "Active Segment" },
    { { "AccountName" }, Condition::None, {}, Label::Fixed, "Account Name" },
    { { "Password" }, Condition::GrandparentNamed, { "OdbcDataSource" }, Label::PrefixName, "ESS " },
    { { "Password" }, Condition::None, {}, Label::Fixed, "Password" },
    { { "Interval" }, Condition::None, {}, Label::Fixed, "Pause Interval" },
    { { "URL" }, Condition::None, {}, Label::Fixed, "URL" },
    { { "WorkSheet" }, Condition::None, {}, Label::Fixed, "Worksheet Name" },
    { { "Text" }, Condition::GrandparentNamed, { "Title" }, Label::Fixed, "Title" },
    { { "Script" }, Condition::GrandparentNamed, { "Trigger" }, Label::Fixed, "Script Trigger Parameter" },
    { { "Step" }, Condition::ParentIdIn, { "1" }, Label::Fixed, "Script Parameter" },
    { { "Step" }, Condition::ParentIdIn, { "111" }, Label::Fixed, "URL" },
    { { "Step" }, Condition::ParentIdIn, { "76" }, Label::Fixed, "Set Field Source" },
    { { "Step" }, Condition::ParentIdIn, { "144" }, Label::Fixed, "PDF File Name" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "76" }, Label::Fixed, "Set Field: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "145" }, Label::Fixed, "Go to Object: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "141" }, Label::Fixed, "Set Variable: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "167" }, Label::Fixed, "Refresh Object: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "131" }, Label::Fixed, "Insert File: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "17" }, Label::Fixed, "Go to Field: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "49" }, Label::Fixed, "Clear: Repetition" },
    { { "Repetition" }, Condition::GrandparentIdIn, { "132" }, Label::Fixed, "Export Field Contents: Repetition" },
    { { "To", "Subject", "Message" }, Condition::GrandparentIdIn, { "63" }, Label::PrefixName, "Email " },
    { { "Cc", "Bcc" }, Condition::GrandparentIdIn, { "63" }, Label::PrefixUpper, "Email " },
    { { "SMTPNameDescription" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Name Description" },
    { { "SMTPEmailAddress" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Email Address" },
    { { "SMTPReplyAddress" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Reply Address" },
    { { "SMTPServer" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Server" },
    { { "SMTPPort" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Port" },
    { { "SMTPPassword" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Password" },
    { { "SMTPUserName" }, Condition::GrandparentIdIn, { "63" }, Label::Fixed, "SMTP Username" },
    { { "Width", "Height", "Name" }, Condition::GrandparentIdIn, { "74", "121", "122", "123" }, Label::PrefixName,
        "Window " },
    { { "Value" }, Condition::GreatGreatNamed, { "ChartSeries" }, Label::ChartValue, "Value" },
    { { "MinCalc", "MaxCalc", "MidPointCalc", "MajorTickIncrement", "MinorTickIncrement", "Scale" }, Condition::None,
        {}, Label::AxisSetting, "" },
    { { "Field" }, Condition::None, {}, Label::Fixed, "Calc Field Definition" },
    { { "Validation" }, Condition::None, {}, Label::Fixed, "Field Validation Calc" },
    { { "AutoEnter" }, Condition::None, {}, Label::Fixed, "Auto-Enter Calc Definition" },
    { { "TargetName" }, Condition::GrandparentIdIn, { "147" }, Label::Fixed, "Target Field Name" },
    { { "Result" }, Condition::GrandparentIdIn, { "147" }, Label::Fixed, "Set Field by Name Source" },
    { { "Step" }, Condition::ParentIdIn, { "68" }, Label::Fixed, "If Condition" },
    { { "Step" }, Condition::ParentIdIn, { "125" }, Label::Fixed, "Else If Condition" },
    { { "Step" }, Condition::ParentIdIn, { "72" }, Label::Fixed, "Loop Exit Condition" },
    { { "Step" }, Condition::ParentIdIn, { "116" }, Label::Fixed, "Next Serial Calc" },
    { { "Step" }, Condition::ParentIdIn, { "62" }, Label::Fixed, "Pause Duration" },
    { { "Step" }, Condition::ParentIdIn, { "99" }, Label::Fixed, "Portal Row Calc" },
    { { "Step" }, Condition::ParentIdIn, { "26" }, Label::Fixed, "Records to Omit" },
    { { "Step" }, Condition::ParentIdIn, { "150" }, Label::Fixed, "Quick-Find Criteria" },
    { { "Step" }, Condition::ParentIdIn, { "103" }, Label::Fixed, "Exit Script Result" },
    { { "Step" }, Condition::ParentIdIn, { "86", "16" }, Label::Fixed, "Target Record/Request/Page" },
    { { "Step" }, Condition::ParentIdIn, { "164" }, Label::Fixed, "PSOS Parameter" },
    { { "Step" }, Condition::ParentIdIn, { "77" }, Label::Fixed, "Calculated Result" },
    { { "Step" }, Condition::ParentIdIn, { "160" }, Label::Fixed, "URL" },
    { { "Step" }, Condition::ParentIdIn, { "91" }, Label::Fixed, "Replace with Calculation" },
    { { "Step" }, Condition::ParentIdIn, { "65" }, Label::Fixed, "Phone Number" },
    { { "NewName" }, Condition::GrandparentIdIn, { "124" }, Label::Fixed, "New Window Name" },
    { { "Value" }, Condition::GrandparentIdIn, { "141" }, Label::Fixed, "Set Variable Source" },
    { { "Layout" }, Condition::GrandparentIdIn, { "6", "74" }, Label::Fixed, "Target Layout" },
    { { "Title", "Message" }, Condition::GrandparentIdIn, { "87" }, Label::PrefixName, "Custom Dialog " },
    { { "Label" }, Condition::GrandparentNamed, { "InputField" }, Label::Fixed, "Custom Dialog Input Label" },
    { { "Button" }, Condition::GreatGrandparentIdIn, { "87" }, Label::PrefixName, "Custom Dialog " },
    { { "StartPosition" }, Condition::GrandparentIdIn, { "130" }, Label::Fixed, "Start Position" },
    { { "EndPosition" }, Condition::GrandparentIdIn, { "130" }, Label::Fixed, "End Position" },
    { { "name" }, Condition::GrandparentNamed, { "Filter" }, Label::Fixed, "File Insertion Filter" },
    { { "From" }, Condition::GrandparentNamed, { "PageRange" }, Label::Fixed, "First Page Output" },
    { { "NumberFrom" }, Condition::GrandparentNamed, { "Pages" }, Label::Fixed, "Pages Numbered From" },
    { { "Username" }, Condition::GrandparentNamed, { "OdbcDataSource" }, Label::PrefixName, "ESS " },
};

// Returns true on the first listed name that matches. An empty list returns false, so a rule with
// no parent names could never apply.
bool nameIn(const XmlNode &element, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (element.hasName(name))
            return true;
    }
    return false;
}

// Exact text match of the element's id attribute against each candidate. A null element, such as a
// missing ancestor, simply fails the test, so callers need no null check of their own.
bool idIn(const XmlNode &element, std::initializer_list<const char *> ids)
{
    if (element.isNull())
        return false;
    // Compared as strings, not numbers, so an id written "076" would not match "76".
    const QString id = attributeValue(element, "id");
    for (const char *candidate : ids) {
        if (id == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

QString calculationLocationLabel(const XmlNode &calculation)
{
    // Each further ancestor is looked up only when the one below it exists. Missing levels
    // therefore become null nodes, and the conditions treat those as failing.
    const XmlNode parent = nearestAncestor(calculation);
    if (parent.isNull())
        return QStringLiteral("UNDEFINED");
    const QString parentName = parent.name();
    // Without this check, the fallback at the end would return an empty label.
    if (parentName.isEmpty())
        return QStringLiteral("UNDEFINED");
    const XmlNode grandparent = nearestAncestor(parent);
    const XmlNode greatGrandparent = grandparent.isNull() ? XmlNode() : nearestAncestor(grandparent);
    const XmlNode greatGreat = greatGrandparent.isNull() ? XmlNode() : nearestAncestor(greatGrandparent);

    // Order decides between rules with the same parent name. The ESS Password rule must come
    // before the plain Password rule, or a Password under OdbcDataSource would get the plain
    // "Password" label. Likewise, a Value three levels below ChartSeries takes the chart rule
    // before the Set Variable one.
    for (const Rule &rule : kRules) {
        // Rules for other parent names are skipped before any ancestor is examined.
        if (!nameIn(parent, rule.parentNames))
            continue;
        bool holds = true;
        switch (rule.condition) {
        case Condition::None:
            break;
        case Condition::GrandparentNamed:
            // The grandparent is checked for null before its name is tested. The id conditions
            // below leave that null check to idIn.
            holds = !grandparent.isNull() && nameIn(grandparent, rule.arguments);
            break;
        case Condition::GreatGreatNamed:
            // greatGreat is non-null only when all three levels below it exist.
            holds = !greatGreat.isNull() && nameIn(greatGreat, rule.arguments);
            break;
        case Condition::ParentIdIn:
            holds = idIn(parent, rule.arguments);
            break;
        case Condition::GrandparentIdIn:
            holds = idIn(grandparent, rule.arguments);
            break;
        case Condition::GreatGrandparentIdIn:
            holds = idIn(greatGrandparent, rule.arguments);
            break;
        }
        // A failed condition moves on to later rules with the same parent name. For example, a
        // Step with id "76" fails the "1" and "111" rules and gets "Set Field Source" from the
        // third Step rule.
        if (!holds)
            continue;
        // Built before the switch even though ChartValue and AxisSetting never use it.
        const QString text = QString::fromUtf8(rule.text);
        switch (rule.label) {
        case Label::Fixed:
            return text;
        case Label::PrefixName:
            // For example, "Email " with a parent named Subject gives "Email Subject", and "ESS "
            // with a parent named Username gives "ESS Username".
            return text + parentName;
        case Label::PrefixUpper:
            // A Cc parent gives "Email CC", and Bcc gives "Email BCC".
            return text + parentName.toUpper();
        case Label::ChartValue:
            // Reached only when greatGreat exists, so both ancestors named here are non-null. A
            // great-grandparent S and grandparent T give "S T Value".
            return greatGrandparent.name() + QLatin1Char(' ') + grandparent.name() + QStringLiteral(" Value");
        case Label::AxisSetting:
            // Axis rules carry no condition, so nothing earlier has guaranteed that the
            // grandparent exists.
            if (grandparent.isNull())
                return QStringLiteral("UNDEFINED");
            // For example, grandparent YAxis and parent MinCalc give "YAxis MinCalc".
            return grandparent.name() + QLatin1Char(' ') + parentName;
        }
    }
    // No rule matched, so the raw element name is returned. For example, a Step whose id no rule
    // lists gives "Step".
    return parentName;
}

} // namespace vantrel
