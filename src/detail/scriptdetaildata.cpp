/*
 * Fills the detail-page key/value maps for scripts, script folders and script steps. For a script
 * it starts from the six function-flag keys, reads the step names through the query controller,
 * and walks the step list once to collect counts and flags. That same walk keeps the counted steps
 * that feed the complexity metric. Folder pages carry a fixed set of script keys with empty
 * values, so they share the script columns. Step pages read attributes of the step and of its
 * enclosing script.
 */
#include "detail/detaildatagenerator.h"
#include "detail/detailsupport.h"
#include "detail/predicatetexts.h"
#include "detail/scriptcallingsteps.h"
#include "detail/scriptcomplexity.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Everything the script form reads from the step list, gathered in one pass
// so the list is walked once per script.
struct StepListFacts {
    // Every Step element, whatever its enable attribute.
    qsizetype all = 0;
    qsizetype active = 0;
    // Only steps whose enable is exactly "False"; a missing or other value adds to all but to
    // neither active nor inactive.
    qsizetype inactive = 0;
    // Counts the Text children of enabled comment steps, not the steps themselves.
    qsizetype comments = 0;
    bool returnsResults = false;
    bool performsOnServer = false;
    bool halts = false;
    bool callsScripts = false;
    bool callsRemoteScripts = false;
    // These steps match the XPath used by scriptCyclomaticComplexity, so both give the same
    // metric.
    XmlNodeList countedSteps; // enabled, with an id other than a comment's
};

StepListFacts gatherStepListFacts(const XmlNode &script)
{
    StepListFacts facts;
    const XmlNodeList steps = xpathNodes(script, "./StepList/Step");
    facts.all = steps.size();
    for (const XmlNode &step : steps) {
        const QString enable = attributeValue(step, "enable");
        if (enable == "False"_L1)
            ++facts.inactive;
        if (enable != "True"_L1)
            continue;
        ++facts.active;
        // "@id != '89'" is false for a step without an id attribute.
        const bool hasId = !step.attributeForName(u"id"_s).isNull();
        const QString id = attributeValue(step, "id");
        // isStepID needs the exact decimal text, so "089" is not a comment and is counted.
        const bool comment = isStepID(id, kCommentStepID);
        if (hasId && !comment)
            facts.countedSteps.append(step);
        // Because of the else-if chain, a comment step is never checked for the 103 or 90 ids.
        if (comment)
            facts.comments += xpathNodes(step, "./Text").size();
        else if (id == "103"_L1 && !facts.returnsResults)
            facts.returnsResults = !xpathFirstNode(step, ".//DisplayCalculation/Chunk").isNull();
        else if (id == "90"_L1)
            facts.halts = true;
        if (isStepID(id, kPerformScriptOnServerStepID))
            facts.performsOnServer = true;
        // The remote flag is checked only for calling steps, and only until one calling step with
        // a file reference is found.
        if (isScriptCallingStepID(id)) {
            facts.callsScripts = true;
            if (!facts.callsRemoteScripts && hasFileReferenceID(step))
                facts.callsRemoteScripts = true;
        }
    }
    return facts;
}

QString folderPath(const XmlNode &node)
{
    // Names of the Group elements above the node, joined with "/"; empty outside any group.
    return namesOfNodes(xpathNodes(node, "./ancestor::Group")).join(u'/');
}

} // namespace

DetailData DetailDataGenerator::scriptDetailData(const XmlNode &script) const
{
    // Empty when no query controller is set.
    const QString completeText = scriptStepNamesText(script, myQueryController);
    const StepListFacts facts = gatherStepListFacts(script);

    // None of the keys inserted below overlaps the six flag keys, so all six stay empty.
    DetailData data = functionFlagDetailData(script);
    data.insert(u"COMMON_FMPID"_s, attributeValue(script, "id"));
    data.insert(u"SCRIPT_IncludeInMenu"_s, attributeValue(script, "includeInMenu"));
    data.insert(u"SCRIPT_FullAccess"_s, attributeValue(script, "runFullAccess"));
    data.insert(u"SCRIPT_StepCount"_s, detail::countText(facts.all));
    data.insert(u"SCRIPT_StepCountActive"_s, detail::countText(facts.active));
    data.insert(u"SCRIPT_StepCountInactive"_s, detail::countText(facts.inactive));
    data.insert(u"SCRIPT_StepCountComment"_s, detail::countText(facts.comments));
    data.insert(u"SCRIPT_ReturnsResults"_s, detail::flagText(facts.returnsResults));
    data.insert(u"SCRIPT_PSOS"_s, detail::flagText(facts.performsOnServer));
    data.insert(u"SCRIPT_HaltStep"_s, detail::flagText(facts.halts));
    data.insert(u"SCRIPT_CallsScripts"_s, detail::flagText(facts.callsScripts));
    data.insert(u"SCRIPT_CallsRemoteScripts"_s, detail::flagText(facts.callsRemoteScripts));
    data.insert(u"SCRIPT_Path"_s, folderPath(script));
    data.insert(u"SCRIPT_CyclomaticComplexity"_s,
                QString::number(cyclomaticComplexityOfCountedSteps(facts.countedSteps)));
    data.insert(u"SCRIPT_CompleteText"_s, completeText);
    return data;
}

DetailData DetailDataGenerator::scriptGroupDetailData(const XmlNode &group) const
{
    DetailData data;
    data.insert(u"COMMON_FMPID"_s, attributeValue(group, "id"));
    data.insert(u"SCRIPT_IncludeInMenu"_s, attributeValue(group, "includeInMenu"));
    // Script-only facts have no meaning for a folder, so each of these keys is present with empty
    // text.
    for (const char *key : {"SCRIPT_FullAccess", "SCRIPT_StepCountActive", "SCRIPT_StepCountInactive",
                            "SCRIPT_StepCountComment", "SCRIPT_ReturnsResults", "SCRIPT_TakesParameters",
                            "SCRIPT_TakesResults", "SCRIPT_ExecuteSQL", "SCRIPT_CallsScripts",
                            "SCRIPT_CallsRemoteScripts", "SCRIPT_PSOS", "SCRIPT_HaltStep", "SCRIPT_UserDefined1",
                            "SCRIPT_UserDefined2"})
        data.insert(QString::fromLatin1(key), QString());
    data.insert(u"SCRIPT_Path"_s, folderPath(group));
    return data;
}

DetailData DetailDataGenerator::stepDetailData(const XmlNode &step) const
{
    const QString id = attributeValue(step, "id");
    DetailData data = functionFlagDetailData(step);
    data.insert(u"COMMON_FMPID"_s, id);
    // The number is the step's nodeOrdinal.
    data.insert(u"STEP_StepNumber"_s, QString::number(nodeOrdinal(step)));
    data.insert(u"STEP_Disabled"_s, invertedBooleanText(attributeValue(step, "enable")));
    // The name is read from the step's grandparent, the script element above its StepList.
    data.insert(u"STEP_ScriptName"_s, sharedAttributeValue(step.parent().parent(), "name"));
    data.insert(u"STEP_GroupPath"_s, folderPath(step));
    data.insert(u"STEP_VerifySSLDisabled"_s,
                invertedBooleanText(xpathFirstStringValue(step, "./VerifySSLCertificates/@state")));
    // True only when the id text is exactly "186".
    data.insert(u"STEP_PluginStep"_s, detail::flagText(id == "186"_L1));
    return data;
}

} // namespace vantrel
