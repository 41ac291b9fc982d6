/*
 * Renders four optional sidebar tables for a layout object's styling: local CSS, placeholder text,
 * accessibility text and conditional formatting. Each method returns an empty string when the item
 * has no XML node or the relevant data is empty, and otherwise builds its table from captionRow
 * and twoCellRow. conditionalFormattingHTML relies on conditionText to turn each condition's
 * operator code and operands into readable text.
 */
#include "sidebar/sidebargenerator.h"

#include "model/htmlescape.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

namespace {

QString captionRow(const QString &caption, int columns)
{
    // columns becomes the caption's colspan. Callers pass 99 to span any width, or 3 to match the
    // conditional-formatting table.
    return u"<tr><th class=\"h2\" colspan=\""_s + QString::number(columns) + u"\">"_s + htmlSpanH2(caption)
        + u"</th></tr>"_s;
}

QString twoCellRow(const QString &label, const QString &value)
{
    return htmlRow(labelCell(label) + contentCell(value));
}

QString conditionText(const QString &op, const QString &calc, const QString &begin, const QString &end)
{
    // Only the exact strings "0" to "20" map to codes, so text such as "03", " 3" or an empty op
    // falls to -1 and takes the default branch.
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> h;
        for (int i = 0; i <= 20; ++i)
            h.insert(QString::number(i), i);
        return h;
    }();
    switch (codes.value(op, -1)) {
    case 0:
        return calc;
    case 1:
        // For example, op "1" with begin "5" and end "10" gives "Between 5 and 10".
        return u"Between "_s + begin + u" and "_s + end;
    case 2:
        return u"Not between "_s + begin + u" and "_s + end;
    case 3:
        return u"= "_s + begin;
    case 4:
        return u"\u2260 "_s + begin;
    case 5:
        return u"> "_s + begin;
    case 6:
        return u"< "_s + begin;
    case 7:
        return u"\u2265 "_s + begin;
    case 8:
        return u"\u2264 "_s + begin;
    case 9:
        return u"Contains "_s + begin;
    case 10:
        return u"Not contains "_s + begin;
    case 11:
        return u"Starts with "_s + begin;
    case 12:
        return u"Ends with "_s + begin;
    case 13:
        return u"Empty"_s;
    case 14:
        return u"Before today"_s;
    case 15:
        return u"Today"_s;
    case 16:
        return u"After today"_s;
    case 17:
        return u"More than "_s + begin + u" days passed"_s;
    case 18:
        return u"More than "_s + begin + u" days ahead"_s;
    case 19:
        return u"Less than "_s + begin + u" days passed"_s;
    case 20:
        return u"Less than "_s + begin + u" days ahead"_s;
    // An unrecognised op shows the raw calculation and both range values, separated by slashes.
    default:
        return calc + u" / "_s + begin + u" / "_s + end;
    }
}

} // namespace

QString SidebarGenerator::localCSSHTML(const BrowserItem &item) const
{
    if (item.xmlNode.isNull())
        return {};
    const QString css = xpathFirstStringValue(item.xmlNode, "./Styles/LocalCSS");
    if (css.isEmpty())
        return {};
    // The overridden-node count is the number of semicolons in the CSS text, one for each
    // declaration that ends in one.
    return u"<table>"_s + captionRow(u"Local CSS"_s, 99) + twoCellRow(u"Overridden Nodes"_s, countText(css.count(u';')))
        + u"</table>"_s + htmlSpanCalculation(css.trimmed());
}

QString SidebarGenerator::placeholderTextHTML(const BrowserItem &item) const
{
    if (item.xmlNode.isNull())
        return {};
    const QString text = xpathFirstStringValue(item.xmlNode, "./FieldObj/PlaceholderText/Calculation");
    if (text.isEmpty())
        return {};
    // The find-mode attribute is shown as its raw text, not translated.
    const QString findMode = xpathFirstStringValue(item.xmlNode, "./FieldObj/PlaceholderText/@findMode");
    return u"<table>"_s + captionRow(u"Placeholder Text"_s, 99) + twoCellRow(u"Text"_s, text)
        + twoCellRow(u"Display in Find?"_s, findMode) + u"</table>"_s;
}

QString SidebarGenerator::accessibilityHTML(const BrowserItem &item) const
{
    if (item.xmlNode.isNull())
        return {};
    const QString title = xpathFirstStringValue(item.xmlNode, "./AccTitle/Calculation");
    const QString help = xpathFirstStringValue(item.xmlNode, "./AccHelp/Calculation");
    // Either text alone is enough for the table to appear; the missing one shows as an empty
    // value.
    if (title.isEmpty() && help.isEmpty())
        return {};
    return u"<table>"_s + captionRow(u"Accessibility"_s, 99) + twoCellRow(u"Title"_s, title)
        + twoCellRow(u"Help"_s, help) + u"</table>"_s;
}

QString SidebarGenerator::conditionalFormattingHTML(const BrowserItem &item) const
{
    if (item.xmlNode.isNull())
        return {};
    const XmlNodeList items = xpathNodes(item.xmlNode, "./ConditionalFormatting/Item");
    if (items.isEmpty())
        return {};
    // The first row is a header of three label cells, one for each column below.
    QString rows = htmlRow(labelCell(u"On/Off"_s) + labelCell(u"Condition"_s) + labelCell(u"Style"_s));
    for (const XmlNode &formatting : items) {
        // A missing or unreadable flag set reads as off.
        const qint64 flags = parseStrictInteger(attributeValue(formatting, "flags")).value_or(0);
        const QString condition = conditionText(xpathFirstStringValue(formatting, "./Condition/@op"),
            xpathFirstStringValue(formatting, "./Condition/Calculation"),
            xpathFirstStringValue(formatting, "./Condition/RangeBegin"),
            xpathFirstStringValue(formatting, "./Condition/RangeEnd"));
        const QString style = xpathFirstStringValue(formatting, "./Format/Styles/LocalCSS").trimmed();
        // Only bit 1 of the flags decides On or Off.
        rows += htmlRow(contentCell((flags & 1) ? u"On"_s : u"Off"_s) + contentCell(condition) + contentCell(style));
    }
    return u"<table>"_s + captionRow(u"Conditional Formatting"_s, 3) + rows + u"</table>"_s;
}

} // namespace vantrel
