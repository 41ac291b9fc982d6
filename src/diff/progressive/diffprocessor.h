#pragma once

#include "diff/progressive/brokennodematch.h"
#include "diff/progressive/nodedigests.h"
#include "model/xmldocument.h"

#include <QtCore/QString>

#include <functional>

namespace vantrel {

// The engine of one file pair of the progressive comparison: it walks the
// catalogs of an original and a modified report in a fixed order, matches
// the elements of every changed catalog, and appends a worded, labelled
// finding for every difference to `singleFileResultsArray`. One processor is
// used by one thread at a time; it only reads the two trees.
class DiffProcessor
{
public:
    DiffProcessor() = default;
    DiffProcessor(const DiffProcessor &) = delete;
    DiffProcessor &operator=(const DiffProcessor &) = delete;

    // Every finding, in the order the comparisons reported them. Never
    // emptied: a second walk appends after the first.
    BrokenNodeMatchList singleFileResultsArray;

    // ---- catalog walk -----------------------------------------------------
    void checkMatchingDocuments(const XmlDocument &original, const XmlDocument &modified);
    // No entry when the catalog is equal on both sides, else one finding.
    BrokenNodeMatchList checkTOCElements(
        const XmlNode &original, const XmlNode &modified, const QString &catalogXPath, const QString &label);

    // ---- element matching -------------------------------------------------
    BrokenNodeMatchList checkTopLevelElements(const XmlNode &original, const XmlNode &modified, const QString &xpath);

    // ---- generic comparisons ----------------------------------------------
    void compareAttributes(const XmlNode &original, const XmlNode &modified);
    void compareFlagSet(
        const QString &originalValue, const QString &modifiedValue, const XmlNode &original, const XmlNode &modified);
    void compareBounds(const XmlNode &originalBounds, const XmlNode &modifiedBounds);
    void locateChangesInAttributesInSubNodeByXPath(
        const XmlNode &original, const XmlNode &modified, const QString &xpath);
    void compareChildValues(const XmlNode &original, const XmlNode &modified, const QString &xpath);
    // The same, knowing whether the value node's own attributes were compared
    // already (by an attribute step on the same node).
    void compareChildValues(
        const XmlNode &original, const XmlNode &modified, const QString &xpath, bool ownAttributesCompared);
    // What differs between two nodes whose texts read alike: one sentence per
    // attribute (with both values), text or sub-element on one side only,
    // each led by its path below `path`. Empty when only blanks differ. The
    // layout objects inside a layout or an object are left out (they are
    // compared on their own), and so is the chunk list of a calculation whose
    // text changed.
    QStringList alikeDifferences(const XmlNode &a, const XmlNode &b, const QString &path, bool withOwnAttributes);
    void reportElementMismatch(const BrokenNodeMatchPtr &finding);

    // ---- catalogs: tables, relationships, file options -------------------
    using PairComparison = std::function<void(const XmlNode &, const XmlNode &)>;
    using SubNodeComparison = void (DiffProcessor::*)(const XmlNode &, const XmlNode &, const QString &);
    void compareChangedElements(const BrokenNodeMatchList &findings, const PairComparison &comparison);
    void compareChangedElementsAtSubNode(
        const BrokenNodeMatchList &findings, const QString &xpath, SubNodeComparison comparison);
    void compareTables(const BrokenNodeMatchList &findings);
    void compareFields(const BrokenNodeMatchList &findings);
    void compareField(const XmlNode &original, const XmlNode &modified);
    void compareTableOccurrences(const BrokenNodeMatchList &findings);
    void compareRelationships(const BrokenNodeMatchList &findings);
    void compareFileOptions(const BrokenNodeMatchList &findings);
    void compareWindowTrigger(const QString &trigger, const BrokenNodeMatchPtr &optionsFinding);

    // ---- catalogs: security, functions, value lists, menus, sources, themes
    void compareAttributesOnly(const BrokenNodeMatchList &findings);
    void compareAccounts(const BrokenNodeMatchList &findings);
    void comparePrivilegeSets(const BrokenNodeMatchList &findings);
    void compareRecordAccess(const BrokenNodeMatchList &findings);
    void compareFieldAccess(const BrokenNodeMatchList &findings);
    void compareLayoutAccess(const BrokenNodeMatchList &findings);
    void compareScriptAccess(const BrokenNodeMatchList &findings);
    void compareExtendedPrivileges(const BrokenNodeMatchList &findings);
    void compareExtendedPrivilegeSets(const BrokenNodeMatchList &findings);
    void compareCustomFunctions(const BrokenNodeMatchList &findings);
    void compareValueLists(const BrokenNodeMatchList &findings);
    void compareCustomMenuSets(const BrokenNodeMatchList &findings);
    void compareCustomMenus(const BrokenNodeMatchList &findings);
    void compareMenuItems(const BrokenNodeMatchList &findings);
    void compareOdbcDataSources(const BrokenNodeMatchList &findings);
    void compareThemes(const BrokenNodeMatchList &findings);

    // ---- scripts and layouts ----------------------------------------------
    void compareScripts(const BrokenNodeMatchList &findings);
    void compareScriptSteps(const XmlNode &original, const XmlNode &modified);
    void compareEditedStep(const XmlNode &original, const XmlNode &modified);
    void compareLayouts(const BrokenNodeMatchList &findings);
    void compareLayoutObjects(const BrokenNodeMatchList &findings);
    void compareConditionalFormatting(const BrokenNodeMatchList &findings);
    void compareObjectKinds(const XmlNode &original, const XmlNode &modified);
    void compareObjectFormats(const XmlNode &original, const XmlNode &modified);
    void compareTextStyles(const XmlNode &original, const XmlNode &modified);
    void compareTextStyleRuns(const BrokenNodeMatchList &findings);
    // The step of a button kind element, led by the object's name: both step
    // texts, or, where they read alike, what of the step changed. With
    // `stepTextCompared`, a changed step text has been said already.
    void compareButtonStep(const XmlNode &k, const XmlNode &l, bool stepTextCompared);

    // Same node, or equal serialisations (by digest, memoised per node).
    bool nodesEqual(const XmlNode &a, const XmlNode &b) { return m_digests.equal(a, b); }

private:
    // Labels `finding` and appends it.
    void append(const BrokenNodeMatchPtr &finding);
    // The shape every catalog comparison shares: placement report for
    // everything but content changes (ChangedOrder dropped when asked), the
    // steps for a content change, and, when the steps found nothing to say,
    // one finding for each difference of the element's own content.
    void forEachFinding(
        const BrokenNodeMatchList &findings, bool dropOrderChanges, bool traceEdits, const PairComparison &steps);
    // Whether a nested list must be matched: its list element is on one side
    // only, or differs.
    bool listChanged(const XmlNode &original, const XmlNode &modified, const QString &listXPath);
    // Matches `xpath` below the two elements when `guardXPath` passes the
    // list test, and hands the findings on.
    void matchGuarded(const XmlNode &original, const XmlNode &modified, const QString &guardXPath, const QString &xpath,
        const std::function<void(const BrokenNodeMatchList &)> &next);
    void compareTriggers(const XmlNode &original, const XmlNode &modified);

    NodeDigests m_digests;
    NodeDigests m_contentDigests { true };
};

// The labels of a finding, taken from its destination node, or its source
// when it has none: the report's file name, the area of the file ("DDR",
// "File", or the catalog's label) and the location of the element.
void fillMessageContext(BrokenNodeMatch &finding);
QString interfaceLabelForCatalog(const QString &catalogElementName);
QString locationTextForAncestors(const XmlNodeList &chain);
// The text of one bit of a flag-set attribute, by the carrying element's name.
QString flagTextForNode(const XmlNode &element, quint64 bit);
// A node's value for messages: a sort list as "table::field (type), ...",
// any other node its string value.
QString valueTextForNode(const XmlNode &node);
QString sortTextForNode(const XmlNode &sort);
// "/FMPReport:()/File:Sales.fmp12()/..." : name, id and key of every element
// from the root down to the node.
QString ancestorPathForNode(const XmlNode &node);
// A script step as the step findings quote it: its text and whether it is on.
QString stepText(const XmlNode &step);
// An element's 1-based position among its element siblings.
int elementPosition(const XmlNode &node);

} // namespace vantrel
