/*
 * Compares the scripts and layouts of an original and a modified document and appends a finding
 * for each difference it locates. Each compare method receives matched node pairs, compares their
 * attributes and chosen children, and hands nested lists to a more specific method. Script steps
 * are diffed as sequences: equal steps anchor the order, and the steps between them are paired by
 * likeness. Layout objects are split by the name of their kind element, and each kind compares its
 * own children. Every button step is reported against its layout object.
 */
#include "diff/progressive/diffprocessor.h"

#include "diff/entrylikeness.h"
#include "diff/sequencediff.h"
#include "model/elementkinds.h"
#include "model/elementnames.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"

#include <QtCore/QSet>

#include <algorithm>

namespace vantrel {

// ---- scripts ---------------------------------------------------------------

void DiffProcessor::compareScripts(const BrokenNodeMatchList &findings)
{
    // Attributes are compared first. The step list is examined only when at least one side has
    // one, and it is walked only when the two lists differ, so an unchanged script costs a single
    // node comparison.
    forEachFinding(findings, false, false, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        const XmlNode a = xpathFirstNode(o, "./StepList");
        const XmlNode b = xpathFirstNode(m, "./StepList");
        if (a.isNull() && b.isNull())
            return;
        // A step list on one side only counts as changed; compareScriptSteps then sees no steps
        // for the missing side.
        if (a.isNull() != b.isNull() || !nodesEqual(a, b))
            compareScriptSteps(o, m);
    });
}

void DiffProcessor::compareScriptSteps(const XmlNode &original, const XmlNode &modified)
{
    // Each step is keyed by its whole XML text, so any change inside a step, even to an attribute,
    // makes it one deletion plus one insertion in the diff.
    const XmlNodeList o = xpathNodes(original, "./StepList/Step");
    const XmlNodeList m = xpathNodes(modified, "./StepList/Step");
    QStringList x;
    QStringList y;
    for (const XmlNode &step : o)
        x.append(step.xmlString());
    for (const XmlNode &step : m)
        y.append(step.xmlString());
    const Diff<QString> diff = sequenceDiff(x, y);
    // No deletions or insertions means both step sequences are identical.
    if (diff.results.isEmpty())
        return;
    // Deletions index into the original steps and insertions into the modified ones.
    std::vector<bool> deleted(size_t(o.size()), false);
    std::vector<bool> inserted(size_t(m.size()), false);
    for (const auto &step : std::as_const(diff.results))
        (step.isInsertion() ? inserted : deleted)[size_t(step.index)] = true;
    // The steps neither deleted nor inserted are the equal ones, in order;
    // what lies between two of them pairs by likeness, within one step type.
    std::vector<std::pair<qsizetype, qsizetype>> common;
    QList<qsizetype> counterpart(o.size(), -1);
    QList<EntryLikeness> before(o.size());
    QList<EntryLikeness> after(m.size());
    // Merge walk: once deleted and inserted steps are passed over, the rest pair up in order.
    // Example: o = [A,B,C] and m = [A,D,C] with B deleted and D inserted give common (0,0),(2,2),
    // counterpart [0,-1,2], and likeness read for B and D only.
    for (qsizetype i = 0, j = 0; i < o.size() || j < m.size();) {
        if (i < o.size() && deleted[size_t(i)]) {
            before[i] = readEntryLikeness(o.at(i).raw());
            ++i;
        } else if (j < m.size() && inserted[size_t(j)]) {
            after[j] = readEntryLikeness(m.at(j).raw());
            ++j;
        } else {
            common.emplace_back(i, j);
            counterpart[i++] = j++;
        }
    }
    // After this, counterpart holds a modified index for every equal step and for each deleted
    // step paired with an inserted one; the others stay -1.
    pairLeftovers(counterpart, common, before, after, false);

    // A claimed modified step has an original partner, either equal or paired by likeness.
    std::vector<bool> claimed(size_t(m.size()), false);
    for (qsizetype j : std::as_const(counterpart)) {
        if (j >= 0)
            claimed[size_t(j)] = true;
    }
    // In the modified script's order, a deleted step where it stood.
    using T = XMLNodeMismatchType;
    // told marks a modified step already reported through its original partner, so the walk passes
    // over it when j reaches it. In the example above, with B paired to D: A is told at i=0, j
    // skips it, then B meets D and compareEditedStep runs.
    std::vector<bool> told(size_t(m.size()), false);
    for (qsizetype i = 0, j = 0; i < o.size() || j < m.size();) {
        if (j < m.size() && told[size_t(j)]) {
            ++j;
        } else if (i < o.size() && counterpart.at(i) < 0) {
            append(makeFinding(o.at(i), {}, T::OriginalDeleted, QStringLiteral("Step deleted - ") + stepText(o.at(i))));
            ++i;
        } else if (j < m.size() && !claimed[size_t(j)]) {
            append(makeFinding({}, m.at(j), T::NewCreated, QStringLiteral("Step added - ") + stepText(m.at(j))));
            ++j;
        } else if (i < o.size()) {
            const qsizetype k = counterpart.at(i);
            told[size_t(k)] = true;
            // Only a pair formed by likeness is compared. Equal steps have identical XML, so they
            // have nothing to report.
            if (deleted[size_t(i)])
                compareEditedStep(o.at(i), m.at(k));
            ++i;
        } else {
            ++j;
        }
    }
}

void DiffProcessor::compareEditedStep(const XmlNode &original, const XmlNode &modified)
{
    using T = XMLNodeMismatchType;
    // The text includes the enable flag, so switching a step on or off shows as an edit from
    // before to after.
    const QString before = stepText(original);
    const QString after = stepText(modified);
    if (before != after) {
        append(makeFinding(original, modified, T::ChangedContent,
            QStringLiteral("Step edited - ") + before + QStringLiteral(" -> ") + after));
        return;
    }
    // The step reads as before: say what of it changed (nothing when only
    // the blanks between its elements did).
    for (const QString &difference : alikeDifferences(original, modified, QString(), true))
        append(makeFinding(original, modified, T::ChangedContent,
            QStringLiteral("Step edited - ") + before + QStringLiteral("; ") + difference));
}

QString stepText(const XmlNode &step)
{
    // StepText "X" and enable "Y" give "X /// ENABLED: Y". A missing part contributes whatever
    // xpathFirstStringValue returns for it.
    return xpathFirstStringValue(step, "./StepText") + QStringLiteral(" /// ENABLED: ")
        + xpathFirstStringValue(step, "./@enable");
}

// ---- layouts ---------------------------------------------------------------

void DiffProcessor::compareButtonStep(const XmlNode &k, const XmlNode &l, bool stepTextCompared)
{
    const XmlNode a = xpathFirstNode(k, "./Step");
    const XmlNode b = xpathFirstNode(l, "./Step");
    // When a Step is missing on either side, the comparison falls back to compareChildValues on
    // ./Step.
    if (a.isNull() || b.isNull()) {
        compareChildValues(k, l, QStringLiteral("./Step"));
        return;
    }
    // Steps with equal content digests have nothing more to compare.
    if (m_contentDigests.equal(a, b))
        return;
    // When the caller has already compared StepText, a differing text was reported there, so it is
    // not reported again here.
    if (stepTextCompared && xpathFirstStringValue(a, "./StepText") != xpathFirstStringValue(b, "./StepText"))
        return;
    // The object's name quotes the step already.
    const XmlNode o = k.parent();
    const XmlNode m = l.parent();
    // k and l are kind elements, so findings attach to their parent objects, named by
    // buildBrowserItemNameForNode.
    const QString name = buildBrowserItemNameForNode(o, queryTypeForNode(o)) + QStringLiteral(": ");
    const QString before = stepText(a);
    const QString after = stepText(b);
    if (before != after) {
        append(makeFinding(o, m, XMLNodeMismatchType::ChangedContent,
            name + QStringLiteral("Step edited - ") + before + QStringLiteral(" -> ") + after));
        return;
    }
    for (const QString &difference : alikeDifferences(a, b, QStringLiteral("Step"), true))
        append(makeFinding(o, m, XMLNodeMismatchType::ChangedContent, name + difference));
}

void DiffProcessor::compareTriggers(const XmlNode &o, const XmlNode &m)
{
    // Triggers are matched within ScriptTriggers, and each matched pair is passed to the callback.
    matchGuarded(o, m, QStringLiteral("./ScriptTriggers"), QStringLiteral("./ScriptTriggers/Trigger"),
        [this](const BrokenNodeMatchList &triggers) {
            forEachFinding(triggers, false, false, [this](const XmlNode &a, const XmlNode &b) {
                compareAttributes(a, b);
                compareChildValues(a, b, QStringLiteral("./TriggerText"));
                // The text quotes the script and its parameter: where it reads
                // as before, a renamed script or edited parameter is told by
                // the script reference.
                if (xpathFirstStringValue(a, "./TriggerText") == xpathFirstStringValue(b, "./TriggerText"))
                    locateChangesInAttributesInSubNodeByXPath(a, b, QStringLiteral("./Script"));
            });
        });
}

void DiffProcessor::compareLayouts(const BrokenNodeMatchList &findings)
{
    // Per layout: attributes, the table and menu set, theme and options attributes, local styles,
    // triggers, and finally the layout's objects.
    forEachFinding(findings, false, false, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        compareChildValues(o, m, QStringLiteral("./Table"));
        compareChildValues(o, m, QStringLiteral("./CustomMenuSet"));
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./Theme"));
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./Options"));
        matchGuarded(o, m, QStringLiteral("./LocalTheme"), QStringLiteral("./LocalTheme/CustomStyles/Style"),
            [this](const BrokenNodeMatchList &styles) {
                forEachFinding(styles, false, false,
                    [this](const XmlNode &a, const XmlNode &b) { compareChildValues(a, b, QStringLiteral(".")); });
            });
        compareChildValues(o, m, QStringLiteral("./LocalTheme/DefaultStyles"));
        compareTriggers(o, m);
        // Objects at any depth under the layout are matched by checkTopLevelElements before being
        // compared.
        compareLayoutObjects(checkTopLevelElements(o, m, QStringLiteral(".//Object___QEL_KEY_CRITERIA___")));
    });
}

void DiffProcessor::compareLayoutObjects(const BrokenNodeMatchList &findings)
{
    // Every kind except TextObj is listed here. xpathFirstNode takes the first such child, and
    // TextObj is compared on its own, so an object holding both gets both comparisons.
    static const QString kindXPath = QStringLiteral(
        "./FieldObj | ./PortalObj | ./GroupButtonObj | ./SlidePanelObj | ./TabPanelObj | ./PopoverObj | "
        "./SlideControlObj | ./TabControlObj | ./PopoverButtonObj | ./ExternalObj | ./ButtonObj | ./ButtonBarObj | "
        "./GraphicObj");
    forEachFinding(findings, false, false, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        for (const char *xpath : { "./TitleCalc/Calculation", "./HideCondition", "./AccTitle", "./AccHelp",
                 "./ToolTip/Calculation/text()" })
            compareChildValues(o, m, QString::fromLatin1(xpath));
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./Bounds"));
        compareTriggers(o, m);
        matchGuarded(o, m, QStringLiteral("./ConditionalFormatting"), QStringLiteral("./ConditionalFormatting/Item"),
            [this](const BrokenNodeMatchList &items) { compareConditionalFormatting(items); });
        // Kinds are compared only after the object's own children and conditional formats.
        compareObjectKinds(xpathFirstNode(o, kindXPath), xpathFirstNode(m, kindXPath));
        compareObjectKinds(xpathFirstNode(o, "./TextObj"), xpathFirstNode(m, "./TextObj"));
    });
}

void DiffProcessor::compareConditionalFormatting(const BrokenNodeMatchList &findings)
{
    forEachFinding(findings, false, false, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        for (const char *xpath :
            { "./Condition/Calculation", "./Condition/RangeBegin", "./Condition/RangeEnd", "./Format/Styles/LocalCSS" })
            compareChildValues(o, m, QString::fromLatin1(xpath));
    });
}

void DiffProcessor::compareObjectKinds(const XmlNode &k, const XmlNode &l)
{
    // Only present elements of the same kind are compared; a missing element or a change of kind
    // produces no finding here.
    if (k.isNull() || l.isNull())
        return;
    const QString name = k.name();
    if (name.isEmpty() || name != l.name())
        return;
    // Formats and styles are compared for every kind, including the unknown kinds handled in the
    // last branch.
    compareObjectFormats(k, l);
    auto value = [&](const char *xpath) { compareChildValues(k, l, QString::fromLatin1(xpath)); };
    auto sub = [&](const char *xpath) { locateChangesInAttributesInSubNodeByXPath(k, l, QString::fromLatin1(xpath)); };
    if (name == u"FieldObj") {
        value("./PlaceholderText/Calculation");
        sub("./PlaceholderText");
        sub("./DDRInfo/Field");
        sub("./DDRInfo/ValueList");
    } else if (name == u"GroupButtonObj") {
        value("./Step/StepText");
        // StepText was compared just above, so compareButtonStep is told to skip a step whose text
        // differs.
        compareButtonStep(k, l, true);
    } else if (name == u"TextObj") {
        compareTextStyles(k, l);
    } else if (name == u"PortalObj") {
        value("./TableAliasKey");
        value("./SortList");
        value("./FilterCalc/Calculation");
    } else if (name == u"TabControlObj" || name == u"TabPanelObj") {
        value("./PanelCalc/Calculation");
    } else if (name == u"SlideControlObj" || name == u"SlidePanelObj" || name == u"PopoverObj") {
        // Their attributes and formats say everything.
    } else if (name == u"PopoverButtonObj" || name == u"ButtonObj") {
        sub("./Image");
        value("./LabelCalc/Calculation");
        // For these kinds the step text is reported only through compareButtonStep, prefixed with
        // the object's name.
        compareButtonStep(k, l, false);
    } else if (name == u"ButtonBarObj") {
        value("./ActiveSegmentCalc/Calculation");
    } else if (name == u"GraphicObj") {
        sub("./Image");
    } else if (name == u"ExternalObj") {
        for (const char *xpath : { "./Calculation", "./Title", "./SeriesSource", "./ChartSeries", "./Visual",
                 "./VisualExtension", "./Legend", "./ChartAxis" })
            value(xpath);
    } else {
        // An unlisted kind still yields a finding that names it, so it is never passed over
        // silently.
        append(makeFinding(k, l, XMLNodeMismatchType::Undefined,
            QStringLiteral("OSTRAND ERROR - Unknown/Unaddressed object type ") + name));
    }
}

void DiffProcessor::compareObjectFormats(const XmlNode &k, const XmlNode &l)
{
    compareAttributes(k, l);
    // Attributes of ExtendedAttributes and of each format element beneath it are compared
    // separately. The date format's element children are compared by value.
    locateChangesInAttributesInSubNodeByXPath(k, l, QStringLiteral("./ExtendedAttributes"));
    locateChangesInAttributesInSubNodeByXPath(k, l, QStringLiteral("./ExtendedAttributes/NumFormat"));
    locateChangesInAttributesInSubNodeByXPath(k, l, QStringLiteral("./ExtendedAttributes/DateFormat"));
    compareChildValues(k, l, QStringLiteral("./ExtendedAttributes/DateFormat/DateElement"));
    compareChildValues(k, l, QStringLiteral("./ExtendedAttributes/DateFormat/DateElementSep"));
    locateChangesInAttributesInSubNodeByXPath(k, l, QStringLiteral("./ExtendedAttributes/TimeFormat"));
    compareChildValues(k, l, QStringLiteral("./Styles/LocalCSS"));
    compareChildValues(k, l, QStringLiteral("./Styles/CustomStyles"));
}

void DiffProcessor::compareTextStyles(const XmlNode &k, const XmlNode &l)
{
    // Style runs are matched within CharacterStyleVector, and each matched pair of runs goes to
    // compareTextStyleRuns.
    matchGuarded(k, l, QStringLiteral("./CharacterStyleVector"), QStringLiteral("./CharacterStyleVector/Style"),
        [this](const BrokenNodeMatchList &runs) { compareTextStyleRuns(runs); });
}

void DiffProcessor::compareTextStyleRuns(const BrokenNodeMatchList &findings)
{
    // Each property is compared both as a direct child of the run and under CharacterStyle, so a
    // run reports whichever form it carries.
    forEachFinding(findings, false, false, [this](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        compareChildValues(o, m, QStringLiteral("./Data"));
        // FileMaker writes the character style inside a CharacterStyle
        // element of the run; a run may carry it directly too.
        compareChildValues(o, m, QStringLiteral("./Font-family"));
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./Font-family"));
        compareChildValues(o, m, QStringLiteral("./Font-size"));
        compareChildValues(o, m, QStringLiteral("./Face"));
        compareChildValues(o, m, QStringLiteral("./Color"));
        // FileMaker writes the character style inside a CharacterStyle
        // element of the run. A font whose name reads as before is told by
        // what else of it changed (its PostScript name, its id).
        locateChangesInAttributesInSubNodeByXPath(o, m, QStringLiteral("./CharacterStyle"));
        for (const char *xpath : { "./CharacterStyle/Font-family", "./CharacterStyle/Font-size",
                 "./CharacterStyle/Face", "./CharacterStyle/Color" })
            compareChildValues(o, m, QString::fromLatin1(xpath));
    });
}

} // namespace vantrel
