/*
 * Builds the script page and the script-step page from the script XML. The script page counts
 * steps with XPath queries. It then fills a table of special steps from enabled steps only, using
 * the shared calling-step condition to tell whether the script calls other scripts and whether any
 * such call names a file reference. A script that is not a separator also gets a copy/paste table
 * from calculationHTMLTable, which uses the generator's query engine. The step page titles the
 * step with its script's name and adds the generator's options and plug-in details when present.
 */
#include "sidebar/pages/pages.h"

#include "detail/scriptcallingsteps.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "sidebar/calculationtable.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// flag, found and count turn XPath results into the True/False text and the totals used in the
// rows below; found is True when at least one node matches.
QString flag(bool on) { return on ? u"True"_s : u"False"_s; }

QString found(const XmlNode &node, const char *xpath) { return flag(!xpathFirstNode(node, xpath).isNull()); }

qsizetype count(const XmlNode &node, const char *xpath) { return xpathNodes(node, xpath).size(); }

// Enabled steps that call a script, here or in another file.
const QString kCallingSteps
    = QStringLiteral("./StepList/Step[@enable='True' and ") + scriptCallingStepCondition() + QLatin1Char(']');

} // namespace

void scriptPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const XmlNode &script = item.xmlNode;
    const QString name = xpathFirstStringValue(script, "./@name");
    // Separators get their own title prefix, and further down they also skip the copy/paste
    // section.
    const QString title
        = (item.code == XMLQueryType::scriptSeparator ? u"Script (Separator): "_s : u"Script: "_s) + name;

    // A comment step counts once however many Text children it has.
    qsizetype commentSteps = 0;
    // Only enabled steps with id 89 that have at least one Text child are counted; a disabled one
    // or one without Text is left out.
    for (const XmlNode &step : xpathNodes(script, "./StepList/Step[@enable='True' and @id='89']")) {
        if (xpathFirstNode(step, "./Text"))
            ++commentSteps;
    }

    // Steps counts every step, while Active and Inactive need enable to be exactly "True" or
    // "False", so a step without that attribute shows only in the total.
    page += htmlTable(headerRowH1(htmlSpanH1(title))
        + labelValueRow(u"Run w/ Full Access:"_s, xpathFirstStringValue(script, "./@runFullAccess"))
        + labelValueRow(u"Include in Menu:"_s, xpathFirstStringValue(script, "./@includeInMenu"))
        + labelValueRow(u"Steps:"_s, countText(count(script, "./StepList/Step")))
        + labelValueRow(u"Steps (Active):"_s, countText(count(script, "./StepList/Step[@enable='True']")))
        + labelValueRow(u"Steps (Inactive):"_s, countText(count(script, "./StepList/Step[@enable='False']")))
        + labelValueRow(u"Comment Steps:"_s, countText(commentSteps))
        + labelValueRow(u"Folder Path"_s, nameOfNodes(xpathNodes(script, "./ancestor::Group")).join(u'/')));

    const XmlNodeList callingSteps = xpathNodes(script, kCallingSteps);
    bool callsOtherFiles = false;
    // The loop stops at the first calling step with a non-empty FileReference id, because one such
    // step is enough to set the flag.
    for (const XmlNode &step : callingSteps) {
        if (!xpathFirstStringValue(step, "./FileReference/@id").isEmpty()) {
            callsOtherFiles = true;
            break;
        }
    }
    page += htmlTable(headerRowH2(htmlSpanH2(u"Special Steps:"_s))
        + labelValueRow(u"Returns Results"_s,
            found(script, "./StepList/Step[@enable='True' and @id='103']//DisplayCalculation/Chunk"))
        + labelValueRow(u"Perform Script on Server"_s, found(script, "./StepList/Step[@enable='True' and @id='164']"))
        + labelValueRow(u"Halt Script"_s, found(script, "./StepList/Step[@enable='True' and @id='90']"))
        + labelValueRow(u"Calls Other Scripts"_s, flag(!callingSteps.isEmpty()))
        + labelValueRow(u"Calls Scripts in Other Databases"_s, flag(callsOtherFiles)));

    // The temporary shared_ptr from engineFor lives until the full expression ends, so
    // calculationHTMLTable can use the raw pointer.
    if (item.code == XMLQueryType::script) {
        page += sectionHeaderTableH1(u"Copy/Paste Version: "_s + name);
        page += calculationHTMLTable(script, generator.engineFor(item).get());
    }
}

void stepPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const XmlNode &step = item.xmlNode;
    // A step sits in StepList under its Script, so the script name is read two levels up.
    const QString scriptName = xpathFirstStringValue(step, "./../../@name");
    const QString stepName = xpathFirstStringValue(step, "./@name");
    // Any value other than exactly "True", including a missing attribute, marks the step as
    // disabled.
    const QString prefix = xpathFirstStringValue(step, "./@enable") == u"True" ? QString() : u"[DISABLED] "_s;

    page += sectionHeaderTableH1(prefix + u"SCRIPT STEP: "_s + stepName + u"\r FOR SCRIPT: "_s + scriptName);
    page += htmlSpanCalculation(xpathFirstStringValue(step, "./StepText"));
    const QString options = generator.scriptStepOptionsHTML(item);
    // The Details heading is written only when the generator returns options, so steps without
    // options get no empty section.
    if (!options.isEmpty())
        page += sectionHeaderTableH2(u"Details"_s) + options;
    // Plug-in information is added only for steps that carry a non-empty source attribute.
    if (!attributeValue(step, "source").isEmpty())
        page += generator.pluginInformationHTML(step);
}

} // namespace vantrel::sidebar
