/*
 * Compares two parsed report documents section by section and records each difference as a finding
 * in singleFileResultsArray. checkMatchingDocuments drives the walk: for each catalog path it asks
 * checkTOCElements whether the section differs at all, then pairs the section's entries with
 * checkTopLevelElements and passes the paired findings to a comparison for that kind of entry.
 * Generic helpers such as compareAttributes, compareChildValues and alikeDifferences turn a
 * changed pair into sentences. forEachFinding is the shared loop that reports deleted, created,
 * moved and reordered entries, and it falls back to alikeDifferences when a comparison added
 * nothing. Every finding passes through append, so findings pile up in the order of the calls.
 */
#include "diff/progressive/diffprocessor.h"

#include "diff/elementmatching.h"
#include "diff/styledifferences.h"

#include "model/elementkinds.h"
#include "model/elementnames.h"
#include "model/textcompare.h"
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "platform/decimal.h"
#include "platform/logging.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace vantrel {

namespace {

// checkTopLevelElements hands these three markers to matchQueryForXPath together with each path.
// The layout and script list paths in checkMatchingDocuments embed the first marker.
const QString kIdMarker = QStringLiteral("___QEL_CRITERIA___");
const QString kNameMarker = QStringLiteral("___QEL_NAME_CRITERIA___");
const QString kKeyMarker = QStringLiteral("___QEL_KEY_CRITERIA___");

// For every element outside the two list shapes below, this falls back to
// buildBrowserItemNameForNode with the element's query type. The result may be empty, and
// subjectName covers that case.
QString displayName(const XmlNode &element)
{
    // Entries of a list without ids are named by what they show.
    const XmlNode parent = element.parent();
    // The parent is tested before its name is read, because the root element has no element
    // parent.
    if (element.name() == u"Item" && parent && parent.name() == u"ConditionalFormatting")
        return xpathFirstStringValue(element, "./Condition/Calculation");
    if (element.name() == u"Style" && parent && parent.name() == u"CharacterStyleVector")
        return xpathFirstStringValue(element, "./Data");
    return buildBrowserItemNameForNode(element, queryTypeForNode(element));
}

// How a sentence names the element it is about: by its name where it has
// one, else by what it is (the DDR itself, a layout object's type), never by
// nothing.
QString subjectName(const XmlNode &element)
{
    const QString name = displayName(element);
    if (!name.isEmpty())
        return name;
    if (element.name() == u"FMPReport")
        return QStringLiteral("DDR");
    if (element.name() == u"Object" && !attributeValue(element, "type").isEmpty())
        return attributeValue(element, "type");
    return element.name();
}

// Attributes named here hold sets of flags, so compareAttributes sends them to compareFlagSet
// instead of writing one sentence with the raw values. The match is by exact name.
bool isFlagSetAttribute(const QString &name)
{
    // The static set is built once, on the first call, and is shared by every later call.
    static const QSet<QString> names = { QStringLiteral("flags"), QStringLiteral("portalFlags"),
        QStringLiteral("buttonFlags"), QStringLiteral("triggerFlags"), QStringLiteral("externalFlagSet"),
        QStringLiteral("graphicFormat"), QStringLiteral("types") };
    return names.contains(name);
}

// What the shared matcher reads of an element of a list below `context`.
MatchEntry matchEntryFor(const XmlNode &element, const XmlNode &context)
{
    // The lambda returns nullopt for an absent attribute, so the matcher can tell a missing
    // attribute apart from one that is present but empty.
    auto attribute = [&](const char *name) -> std::optional<QString> {
        const XmlNode node = element.attributeForName(QString::fromLatin1(name));
        return node.isNull() ? std::nullopt : std::optional<QString>(node.stringValue());
    };
    // The fields after the five attributes start empty. checkTopLevelElements fills content,
    // likeness and destination later where it needs them.
    MatchEntry entry { attribute("id"), attribute("name"), attribute("key"), attribute("type"), attribute("event"),
        QString(), -1, {}, {} };
    // The loop climbs from the parent up to, but not including, `context`, and prepends each
    // segment, so the list runs from outermost to innermost. For an element in Group B inside
    // Group A below the context, the list is [A's segment, B's segment]. The loop also stops at
    // the first ancestor that is not an element.
    for (XmlNode parent = element.parent(); parent && parent.isElement() && parent != context;
         parent = parent.parent())
        entry.parentIdentity.prepend(
            parentIdentitySegment(parent.name(), attributeValue(parent, "id"), attributeValue(parent, "key")));
    return entry;
}

// How a value sentence names its node: an element by its name, a text or
// attribute by the elements from the compared element down to it.
QString subjectBelow(const XmlNode &node, const XmlNode &compared)
{
    // A null node gives an empty subject, and an element is named by its own name alone.
    if (node.isNull() || node.isElement())
        return node.isNull() ? QString() : node.name();
    QStringList steps;
    // For an attribute `id` owned by Calculation under Field below the compared element, the steps
    // become Field, Calculation, then @id, which join to "Field/Calculation/@id". A text node gets
    // the same path without the last step.
    for (XmlNode parent = node.parent(); parent && parent.isElement() && parent != compared; parent = parent.parent())
        steps.prepend(parent.name());
    if (node.kind() == static_cast<int>(XmlNodeKind::Attribute))
        steps.append(u'@' + node.name());
    return steps.join(u'/');
}

// The nodes of a list. The folders and entries of the layout and script
// catalogs are walked for: their XPaths' descendant steps take far longer
// over every layout object and script step.
XmlNodeList listNodes(const XmlNode &context, const QString &xpath)
{
    // Each entry pairs an exact XPath string with the catalogDescendants arguments that yield the
    // same nodes. Only a character-for-character match takes the walk. A path that differs, even
    // in spacing alone, goes through XPath evaluation.
    struct Walked {
        QString xpath;
        const char *catalog;
        const char *name;
        bool inCatalogOrFolder;
    };
    static const Walked walked[] = {
        { QStringLiteral("/FMPReport/File/LayoutCatalog//Group"), "LayoutCatalog", "Group", false },
        { QStringLiteral("/FMPReport/File/ScriptCatalog//Group"), "ScriptCatalog", "Group", false },
        { QStringLiteral("/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout"),
            "LayoutCatalog", "Layout", true },
        { QStringLiteral("/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog//Group/Script"),
            "ScriptCatalog", "Script", true },
    };
    // A null context skips the walk, so catalogDescendants is never given a null node.
    if (!context.isNull()) {
        for (const Walked &w : walked) {
            if (xpath == w.xpath)
                return catalogDescendants(context, w.catalog, { w.name }, w.inCatalogOrFolder);
        }
    }
    return xpathNodes(context, xpath);
}

// The element children of `element` that belong to it: a layout object
// inside a layout or inside another object (a tab panel's, a portal's, a
// popover's) is matched and compared on its own.
XmlNodeList ownChildren(const XmlNode &element, const XmlNodeList &children)
{
    // Only Layout and element names ending in "Obj" are filtered. Every other element keeps all of
    // its element children.
    const QString name = element.name();
    if (name != u"Layout" && !name.endsWith(u"Obj"))
        return children;
    XmlNodeList own;
    own.reserve(children.size());
    for (const XmlNode &child : children) {
        // Object children are left out here because checkTopLevelElements pairs them and they are
        // compared as entries of their own.
        if (child.name() != u"Object")
            own.append(child);
    }
    return own;
}

// The text directly inside an element that has element children too.
QString ownText(const XmlNode &element)
{
    // Only direct text and CDATA children are joined, and text inside child elements is ignored.
    // Trimming removes indentation at the ends: "\n  x" + "y\n" gives "xy".
    QString text;
    for (const XmlNode &child : element.children()) {
        const auto kind = static_cast<XmlNodeKind>(child.kind());
        if (kind == XmlNodeKind::Text || kind == XmlNodeKind::CData)
            text += child.stringValue();
    }
    return text.trimmed();
}

// Returns true only when both sides have a DisplayCalculation child and the text of their first
// Calculation child differs. If either side lacks one of the two, the result is false.
bool calculationTextChanged(const XmlNodeList &left, const XmlNodeList &right)
{
    // For one side, the lambda yields the first Calculation's text, but only when a
    // DisplayCalculation sibling exists. A later Calculation child is never read.
    auto calculation = [](const XmlNodeList &children) {
        bool displayed = false;
        std::optional<QString> text;
        for (const XmlNode &child : children) {
            if (child.name() == u"DisplayCalculation")
                displayed = true;
            else if (child.name() == u"Calculation" && !text)
                text = child.stringValue();
        }
        return displayed ? text : std::nullopt;
    };
    const std::optional<QString> before = calculation(left);
    const std::optional<QString> after = calculation(right);
    return before && after && *before != *after;
}

} // namespace

// Every finding is stored through here, so its message context is filled before it enters the
// results. Callers that count singleFileResultsArray before and after a step depend on this single
// path.
void DiffProcessor::append(const BrokenNodeMatchPtr &finding)
{
    fillMessageContext(*finding);
    singleFileResultsArray.append(finding);
}

// ---- catalog walk ----------------------------------------------------------

BrokenNodeMatchList DiffProcessor::checkTOCElements(
    const XmlNode &original, const XmlNode &modified, const QString &catalogXPath, const QString &label)
{
    // Only the first node of each side is compared, so a path that matches several catalogs is
    // judged on the first one.
    const XmlNode o = xpathFirstNode(original, catalogXPath);
    const XmlNode m = xpathFirstNode(modified, catalogXPath);
    using T = XMLNodeMismatchType;
    // The three missing cases each return a single MissingElement finding without appending it.
    // The caller decides whether to report it.
    if (o.isNull() && !m.isNull())
        return { makeFinding(
            {}, m, T::MissingElement, QStringLiteral("Original does not contain DDR data for ") + label) };
    if (!o.isNull() && m.isNull())
        return { makeFinding(
            o, {}, T::MissingElement, QStringLiteral("Modified does not contain DDR data for ") + label) };
    if (o.isNull() && m.isNull())
        return { makeFinding(
            {}, {}, T::MissingElement, QStringLiteral("Neither Modified nor Original contain DDR data for ") + label) };
    // An empty list means the catalog is equal on both sides. changed() reads this as "skip the
    // section".
    if (nodesEqual(o, m))
        return {};
    qCDebug(lcDiff).noquote() << QStringLiteral("***** checkTOCElements() - ") + o.name()
            + QStringLiteral(" does not match");
    // A changed catalog yields one ChangedContent finding with no message. It only signals that
    // the section must be compared.
    return { makeFinding(o, m, T::ChangedContent) };
}

void DiffProcessor::checkMatchingDocuments(const XmlDocument &originalReport, const XmlDocument &modifiedReport)
{
    // A null document has no root element, so both sides are resolved to a null node first. Then
    // one check covers a missing document and a missing root alike.
    const XmlNode original = originalReport.isNull() ? XmlNode() : originalReport.rootElement();
    const XmlNode modified = modifiedReport.isNull() ? XmlNode() : modifiedReport.rootElement();
    if (original.isNull() || modified.isNull()) {
        qCDebug(lcDiff) << "Couldn't find root element.";
        return;
    }
    // A catalog that only one side has is a difference of its own; the
    // matching then lists the other side's elements too. (Both options steps
    // read one catalog: it is reported once.)
    QSet<QString> reportedMissing;
    // changed() returns true for any non-empty check, including when neither side has the catalog;
    // in that case nothing is appended. A one-sided catalog is appended once per xpath. This
    // matters because the options path goes through changed() twice, at the "File Options" steps.
    auto changed = [&](const QString &xpath, const QString &label) {
        const BrokenNodeMatchList check = checkTOCElements(original, modified, xpath, label);
        if (check.isEmpty())
            return false;
        const BrokenNodeMatchPtr &finding = check.first();
        if (finding->mismatchType() == XMLNodeMismatchType::MissingElement
            && finding->sourceNode().isNull() != finding->destinationNode().isNull()
            && !reportedMissing.contains(xpath)) {
            reportedMissing.insert(xpath);
            append(finding);
        }
        return true;
    };
    // Returns the first node of `xpath` on each side. Either node may be null, so every caller
    // tests both.
    auto both = [&](const QString &xpath) {
        return std::pair { xpathFirstNode(original, xpath), xpathFirstNode(modified, xpath) };
    };
    // Pairs the entries that `xpath` lists, across the whole documents, with the root elements as
    // contexts.
    auto match = [&](const QString &xpath) { return checkTopLevelElements(original, modified, xpath); };
    // Group folders get only an attribute comparison when their content changed. Their other
    // findings (deleted, created, moved, reordered) are reported as element mismatches.
    auto folders = [&](const QString &xpath) {
        for (const BrokenNodeMatchPtr &finding : match(xpath)) {
            if (finding->mismatchType() == XMLNodeMismatchType::ChangedContent)
                compareAttributes(finding->sourceNode(), finding->destinationNode());
            else
                reportElementMismatch(finding);
        }
    };

    // For the root, only its own attributes are compared. The sections below handle its children.
    if (changed(QStringLiteral("/FMPReport"), QStringLiteral("DDR Reports")))
        compareAttributes(original, modified);
    if (changed(QStringLiteral("/FMPReport/File"), QStringLiteral("File Metadata"))) {
        const auto [o, m] = both(QStringLiteral("/FMPReport/File"));
        if (!o.isNull() && !m.isNull())
            compareAttributes(o, m);
    }
    const QString optionsXPath = QStringLiteral("/FMPReport/File/Options");
    // The first options pass wraps the two Options elements in a synthetic ChangedContent finding,
    // so compareFileOptions receives the same shape of list that matching produces.
    if (changed(optionsXPath, QStringLiteral("File Options"))) {
        const auto [o, m] = both(optionsXPath);
        if (!o.isNull() && !m.isNull())
            compareFileOptions({ makeFinding(o, m, XMLNodeMismatchType::ChangedContent) });
    }
    if (changed(QStringLiteral("/FMPReport/File/BaseTableCatalog"), QStringLiteral("Tables")))
        compareTables(match(QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable")));
    if (changed(QStringLiteral("/FMPReport/File/RelationshipGraph"), QStringLiteral("Relationships"))) {
        compareTableOccurrences(match(QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table")));
        compareRelationships(match(QStringLiteral("/FMPReport/File/RelationshipGraph/RelationshipList/Relationship")));
    }
    if (changed(
            QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog"), QStringLiteral("External Data Sources"))) {
        compareAttributesOnly(match(QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference")));
        compareOdbcDataSources(match(QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/OdbcDataSource")));
    }
    if (changed(QStringLiteral("/FMPReport/File/AccountCatalog"), QStringLiteral("Accounts")))
        compareAccounts(match(QStringLiteral("/FMPReport/File/AccountCatalog/Account")));
    if (changed(QStringLiteral("/FMPReport/File/PrivilegesCatalog"), QStringLiteral("Privileges")))
        comparePrivilegeSets(match(QStringLiteral("/FMPReport/File/PrivilegesCatalog/PrivilegeSet")));
    if (changed(QStringLiteral("/FMPReport/File/ExtendedPrivilegeCatalog"), QStringLiteral("Extended Privileges")))
        compareExtendedPrivileges(match(QStringLiteral("/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege")));
    if (changed(QStringLiteral("/FMPReport/File/CustomFunctionCatalog"), QStringLiteral("Custom Functions")))
        compareCustomFunctions(match(QStringLiteral("/FMPReport/File/CustomFunctionCatalog/CustomFunction")));
    if (changed(QStringLiteral("/FMPReport/File/ValueListCatalog"), QStringLiteral("Value Lists")))
        compareValueLists(match(QStringLiteral("/FMPReport/File/ValueListCatalog/ValueList")));
    if (changed(QStringLiteral("/FMPReport/File/CustomMenuSetCatalog"), QStringLiteral("Custom Menu Sets")))
        compareCustomMenuSets(match(QStringLiteral("/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet")));
    if (changed(QStringLiteral("/FMPReport/File/CustomMenuCatalog"), QStringLiteral("Custom Menus")))
        compareCustomMenus(match(QStringLiteral("/FMPReport/File/CustomMenuCatalog/CustomMenu")));
    if (changed(QStringLiteral("/FMPReport/File/ThemeCatalog"), QStringLiteral("Themes"))) {
        const BrokenNodeMatchList themes = match(QStringLiteral("/FMPReport/File/ThemeCatalog/Theme"));
        qCDebug(lcDiff) << "--THEMES DELTA COUNT = " << themes.size();
        compareThemes(themes);
    }
    if (changed(QStringLiteral("/FMPReport/File/LayoutCatalog"), QStringLiteral("Layouts"))) {
        folders(QStringLiteral("/FMPReport/File/LayoutCatalog//Group"));
        // listNodes takes its fast catalog walk only when query.listXPath exactly equals a string
        // in its table. Apart from the marker, this union spells out that string, so the two must
        // be kept in step. The same holds for the script paths below.
        compareLayouts(match(QStringLiteral("/FMPReport/File/LayoutCatalog/Layout___QEL_CRITERIA___ | "
                                            "/FMPReport/File/LayoutCatalog//Group/Layout___QEL_CRITERIA___")));
    }
    if (changed(QStringLiteral("/FMPReport/File/ScriptCatalog"), QStringLiteral("Scripts"))) {
        folders(QStringLiteral("/FMPReport/File/ScriptCatalog//Group"));
        compareScripts(match(QStringLiteral("/FMPReport/File/ScriptCatalog/Script___QEL_CRITERIA___ | "
                                            "/FMPReport/File/ScriptCatalog//Group/Script___QEL_CRITERIA___")));
    }
    const QString baseDirectoryXPath = QStringLiteral("/FMPReport/File/BaseDirectoryCatalog");
    // Both sides are needed before the thumbnails options and the directory entries can be
    // compared. A one-sided catalog has already been reported by changed().
    if (changed(baseDirectoryXPath, QStringLiteral("Base Directory"))) {
        const auto [a, b] = both(baseDirectoryXPath);
        if (!a.isNull() && !b.isNull()) {
            locateChangesInAttributesInSubNodeByXPath(a, b, QStringLiteral("./Options/Thumbnails"));
            compareAttributesOnly(checkTopLevelElements(a, b, QStringLiteral("./BaseDirectoryList/BaseDirectory")));
        }
    }
    const QString fileAccessXPath = QStringLiteral("/FMPReport/File/AuthFileCatalog");
    if (changed(fileAccessXPath, QStringLiteral("Security: File Access"))) {
        const auto [a, b] = both(fileAccessXPath);
        if (!a.isNull() && !b.isNull()) {
            compareAttributes(a, b);
            // The inbound and outbound lists are paired only when that list differs or exists on
            // one side only. This spares the matching when nothing there changed.
            if (listChanged(a, b, QStringLiteral("./Inbound")))
                compareAttributesOnly(checkTopLevelElements(a, b, QStringLiteral("./Inbound/InboundAuthorization")));
            if (listChanged(a, b, QStringLiteral("./Outbound")))
                compareAttributesOnly(checkTopLevelElements(a, b, QStringLiteral("./Outbound/OutboundAuthorization")));
        }
    }
    // This second pass over Options calls checkTOCElements again. reportedMissing keeps a
    // one-sided Options element from being reported twice.
    if (changed(optionsXPath, QStringLiteral("File Options"))) {
        const auto [p, q] = both(optionsXPath);
        if (!p.isNull() && !q.isNull()) {
            // The file options comparison above has already compared the
            // opening account, the default menu set and the encryption.
            if (listChanged(p, q, QStringLiteral("./OnOpen"))) {
                locateChangesInAttributesInSubNodeByXPath(p, q, QStringLiteral("./OnOpen/Script"));
                locateChangesInAttributesInSubNodeByXPath(p, q, QStringLiteral("./OnOpen/Layout"));
            }
            // OnClose is checked without a listChanged guard.
            // locateChangesInAttributesInSubNodeByXPath returns at once when neither side has the
            // node.
            locateChangesInAttributesInSubNodeByXPath(p, q, QStringLiteral("./OnClose/Script"));
        }
    }
}

// ---- element matching ------------------------------------------------------

BrokenNodeMatchList DiffProcessor::checkTopLevelElements(
    const XmlNode &original, const XmlNode &modified, const QString &xpath)
{
    // The query splits the marked path into a list path, a lookup path and the criterion that
    // pairs entries. listNodes then evaluates these on each side.
    const MatchQuery query = matchQueryForXPath(xpath, { kIdMarker, kNameMarker, kKeyMarker });
    const XmlNodeList originals = listNodes(original, query.listXPath);
    const XmlNodeList destinations = listNodes(modified, query.listXPath);
    // When the lookup path differs from the list path, matches may be found among a wider set of
    // modified nodes. Only nodes that are also in `destinations` get a place, and any other lookup
    // keeps destination -1.
    const XmlNodeList lookups
        = query.lookupXPath == query.listXPath ? destinations : listNodes(modified, query.lookupXPath);

    // Maps each destination node to its index. The index is what matchEntries reports back in
    // unclaimedDestinations.
    QHash<XmlNode, qsizetype> destinationPlaces;
    for (qsizetype i = 0; i < destinations.size(); ++i)
        destinationPlaces.insert(destinations.at(i), i);
    QList<MatchEntry> sourceEntries;
    sourceEntries.reserve(originals.size());
    // Entries are alike in content whatever their indentation.
    auto withContent = [&](MatchEntry entry, const XmlNode &element) {
        if (pairsByContent(query.criterion, entry)) {
            const NodeDigests::Digest digest = m_contentDigests.digest(element);
            entry.content = QByteArray(reinterpret_cast<const char *>(&digest), sizeof digest);
            entry.likeness = readEntryLikeness(element.raw());
        }
        return entry;
    };
    for (const XmlNode &element : originals)
        sourceEntries.append(withContent(matchEntryFor(element, original), element));
    QList<MatchEntry> lookupEntries;
    lookupEntries.reserve(lookups.size());
    for (const XmlNode &element : lookups) {
        MatchEntry entry = withContent(matchEntryFor(element, modified), element);
        entry.destination = destinationPlaces.value(element, -1);
        lookupEntries.append(std::move(entry));
    }
    // The result has one entry in `sources` for each original, in the same order as `originals`;
    // this is why they are indexed with the same i below. It also lists the destination places
    // that no original claimed.
    const ListMatch match = matchEntries(query.criterion, sourceEntries, lookupEntries, destinations.size());

    using T = XMLNodeMismatchType;
    BrokenNodeMatchList results;
    for (qsizetype i = 0; i < originals.size(); ++i) {
        const XmlNode &element = originals.at(i);
        const EntryMatch &found = match.sources.at(i);
        // A negative lookup index means no counterpart was found, so the original is reported as
        // deleted.
        if (found.lookup < 0) {
            results.append(makeFinding(element, {}, T::OriginalDeleted));
            continue;
        }
        const XmlNode &hit = lookups.at(found.lookup);
        // One original can yield up to three findings: changed content, a move in the hierarchy
        // and a new order. Each is independent of the others.
        if (!nodesEqual(element, hit))
            results.append(makeFinding(element, hit, T::ChangedContent));
        if (found.moved)
            results.append(makeFinding(element, hit, T::ChangedHierarchy));
        if (found.reordered)
            results.append(makeFinding(element, hit, T::ChangedOrder));
    }
    // Destinations left unclaimed by every original are reported as newly created, in the order of
    // their places.
    for (qsizetype place : match.unclaimedDestinations)
        results.append(makeFinding({}, destinations.at(place), T::NewCreated));
    return results;
}

// ---- generic comparisons ---------------------------------------------------

void DiffProcessor::compareAttributes(const XmlNode &original, const XmlNode &modified)
{
    // The names from both sides are merged, sorted and made unique, so each name is compared once.
    // For example, {a, b} and {b, c} become [a, b, b, c] and then [a, b, c]. The output is
    // therefore in alphabetical order.
    QStringList names;
    for (const XmlNode &attribute : modified.attributes())
        names.append(attribute.name());
    for (const XmlNode &attribute : original.attributes())
        names.append(attribute.name());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const QString &name : std::as_const(names)) {
        // qelMatchFound is skipped and never reported as a change.
        if (name == u"qelMatchFound")
            continue;
        const QString before = attributeValue(original, name);
        const QString after = attributeValue(modified, name);
        if (before == after)
            continue;
        // A flag-set attribute is handed over as a whole, and compareFlagSet writes its own
        // sentences.
        if (isFlagSetAttribute(name)) {
            compareFlagSet(before, after, original, modified);
            continue;
        }
        append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
            subjectName(original) + QStringLiteral(": attribute '") + name + QStringLiteral("' changed from '") + before
                + QStringLiteral("' to '") + after + u'\''));
    }
}

void DiffProcessor::compareFlagSet(
    const QString &originalValue, const QString &modifiedValue, const XmlNode &original, const XmlNode &modified)
{
    // When flagBitChangeSentences returns nullopt, a single sentence with both raw values is
    // written. An empty list of sentences appends nothing.
    const std::optional<QStringList> sentences = flagBitChangeSentences(original.name(), originalValue, modifiedValue);
    if (!sentences) {
        append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
            subjectName(original) + QStringLiteral(": attribute 'flags' changed from '") + originalValue
                + QStringLiteral("' to '") + modifiedValue + u'\''));
        return;
    }
    for (const QString &sentence : *sentences)
        append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
            subjectName(original) + QStringLiteral(": attribute ") + sentence));
}

void DiffProcessor::compareBounds(const XmlNode &originalBounds, const XmlNode &modifiedBounds)
{
    // Bounds findings are attached to the enclosing Object on each side, so they are grouped with
    // that object. A Bounds element without an Object parent on either side yields nothing.
    const XmlNode o = xpathFirstNode(originalBounds, "parent::Object");
    const XmlNode m = xpathFirstNode(modifiedBounds, "parent::Object");
    if (o.isNull() || m.isNull())
        return;
    // boundsChanges reads each edge through the two accessors. Its attribute sentences get the
    // object's name as a prefix, and its other sentences are stored as they come.
    const BoundsChanges changes
        = boundsChanges([&](const QString &edge) { return attributeValue(originalBounds, edge); },
            [&](const QString &edge) { return attributeValue(modifiedBounds, edge); });
    for (const QString &sentence : changes.attributeSentences)
        append(makeFinding(
            o, m, XMLNodeMismatchType::ChangedContent, subjectName(o) + QStringLiteral(": attribute ") + sentence));
    for (const QString &sentence : changes.sentences)
        append(makeFinding(o, m, XMLNodeMismatchType::ChangedContent, sentence));
}

void DiffProcessor::locateChangesInAttributesInSubNodeByXPath(
    const XmlNode &original, const XmlNode &modified, const QString &xpath)
{
    const XmlNode a = xpathFirstNode(original, xpath);
    const XmlNode b = xpathFirstNode(modified, xpath);
    if (a.isNull() && b.isNull())
        return;
    if (a.isNull() != b.isNull()) {
        // A sub-element on one side only is a difference too. A value
        // comparison of the same path may have said so just before.
        const BrokenNodeMatchPtr finding = a.isNull()
            ? makeFinding({}, b, XMLNodeMismatchType::ChangedContent, b.name() + QStringLiteral(" missing from source"))
            : makeFinding(
                a, {}, XMLNodeMismatchType::ChangedContent, a.name() + QStringLiteral(" missing from destination"));
        // Only the most recent finding is checked. A duplicate of any earlier finding is still
        // appended.
        if (!singleFileResultsArray.isEmpty()) {
            const BrokenNodeMatch &last = *singleFileResultsArray.last();
            if (last.sourceNode() == finding->sourceNode() && last.destinationNode() == finding->destinationNode()
                && last.messageText == finding->messageText)
                return;
        }
        append(finding);
        return;
    }
    // The comparison of `a` and `b` follows XmlNode's equality. When it holds, there is nothing to
    // compare.
    if (a == b)
        return;
    // Bounds get edge-by-edge sentences. Every other sub-element gets a plain attribute
    // comparison.
    if (a.name() == u"Bounds")
        compareBounds(a, b);
    else
        compareAttributes(a, b);
}

void DiffProcessor::compareChildValues(const XmlNode &original, const XmlNode &modified, const QString &xpath)
{
    // "." is the compared element itself, whose attributes the comparisons
    // always compare first.
    compareChildValues(original, modified, xpath, xpath == u".");
}

// `ownAttributesCompared` tells this overload that the caller has already reported the compared
// element's own attributes, so they are not reported a second time.
void DiffProcessor::compareChildValues(
    const XmlNode &original, const XmlNode &modified, const QString &xpath, bool ownAttributesCompared)
{
    const XmlNode a = xpathFirstNode(original, xpath);
    const XmlNode b = xpathFirstNode(modified, xpath);
    using T = XMLNodeMismatchType;
    // The subject is taken from whichever side has the node, with a path relative to that side's
    // compared element. When both nodes are missing, nothing below runs.
    const QString subject = subjectBelow(a.isNull() ? b : a, a.isNull() ? modified : original);
    if (!a.isNull() && !b.isNull()) {
        if (nodesEqual(a, b))
            return;
        const QString before = valueTextForNode(a);
        const QString after = valueTextForNode(b);
        // The value texts agree but the nodes do not. alikeDifferences then describes the change
        // through attributes and children instead.
        if (before == after) {
            // The text hides the change: name what changed instead.
            const QStringList differences = alikeDifferences(a, b, subject, true);
            // When the caller already compared the attributes, a second pass without the node's
            // own attributes avoids saying the same change twice.
            const QStringList unsaid
                = ownAttributesCompared ? alikeDifferences(a, b, subject, false) : differences;
            for (const QString &difference : unsaid)
                append(makeFinding(original, modified, T::ChangedContent, difference));
            // Two sides that read the same are no change to report.
            return;
        }
        // A style sheet changed says which rules and properties did, not
        // both whole sheets.
        if (a.isElement() && holdsStyleSheet(a.name(), a.parent().isNull() ? QString() : a.parent().name())) {
            // A nullopt from styleSheetDifferences falls through to the plain before/after
            // sentence. An empty list means the sheets differ only in spacing or comments.
            if (const auto phrases = styleSheetDifferences(before, after)) {
                for (const QString &phrase : *phrases)
                    append(makeFinding(original, modified, T::ChangedContent, subject + QStringLiteral(": ") + phrase));
                if (phrases->isEmpty())
                    append(makeFinding(original, modified, T::ChangedContent,
                        subject + QStringLiteral(" changed in spacing or comments only")));
                return;
            }
        }
        append(makeFinding(original, modified, T::ChangedContent,
            subject + QStringLiteral(" changed from '") + before + QStringLiteral("' to '") + after + u'\''));
    } else if (!a.isNull()) {
        append(makeFinding(a, {}, T::ChangedContent, subject + QStringLiteral(" missing from destination")));
    } else if (!b.isNull()) {
        append(makeFinding({}, b, T::ChangedContent, subject + QStringLiteral(" missing from source")));
    }
}

QStringList DiffProcessor::alikeDifferences(
    const XmlNode &a, const XmlNode &b, const QString &path, bool withOwnAttributes)
{
    QStringList sentences;
    // Sentences about attributes and own text get the "path: " lead. The sentences for a leaf and
    // for child paths carry the path themselves.
    const QString lead = path.isEmpty() ? QString() : path + QStringLiteral(": ");
    // Attribute names are collected in a's order first, followed by names that only b has. Each
    // name appears once.
    if (withOwnAttributes && a.isElement() && b.isElement()) {
        QStringList names;
        for (const XmlNode &attribute : a.attributes())
            names.append(attribute.name());
        for (const XmlNode &attribute : b.attributes()) {
            if (!names.contains(attribute.name()))
                names.append(attribute.name());
        }
        for (const QString &name : std::as_const(names)) {
            const QString before = attributeValue(a, name);
            const QString after = attributeValue(b, name);
            if (before != after)
                sentences.append(lead + QStringLiteral("attribute '") + name + QStringLiteral("' changed from '")
                    + before + QStringLiteral("' to '") + after + u'\'');
        }
    }
    const XmlNodeList allLeft = a.isElement() ? a.elementChildren() : XmlNodeList();
    const XmlNodeList allRight = b.isElement() ? b.elementChildren() : XmlNodeList();
    // Elements without element children, as well as text and attribute nodes, are compared by
    // their whole trimmed text, and the recursion ends here.
    if (allLeft.isEmpty() && allRight.isEmpty()) {
        const QString before = a.stringValue().trimmed();
        const QString after = b.stringValue().trimmed();
        if (before != after)
            sentences.append((path.isEmpty() ? QStringLiteral("Text") : path) + QStringLiteral(" changed from '")
                + before + QStringLiteral("' to '") + after + u'\'');
        return sentences;
    }
    // The filtering runs after the leaf test. A Layout whose only children are Objects is
    // therefore not a leaf, but it has no children left here and is compared by its own text
    // alone.
    const XmlNodeList left = ownChildren(a, allLeft);
    const XmlNodeList right = ownChildren(b, allRight);
    const QString beforeText = ownText(a);
    const QString afterText = ownText(b);
    if (beforeText != afterText)
        sentences.append((path.isEmpty() ? QStringLiteral("Text") : path + QStringLiteral("/text()"))
            + QStringLiteral(" changed from '") + beforeText + QStringLiteral("' to '") + afterText + u'\'');
    // A calculation's chunk list spells out its text: where the text changed,
    // the chunks changed with it and say nothing more.
    const bool calculationSaid = calculationTextChanged(left, right);
    // Children pair by place; a repeated name carries its ordinal.
    auto childPath = [&](const XmlNodeList &siblings, qsizetype i) {
        // For siblings [Step, Field, Step] at i = 2, `same` is 2 and `ordinal` is 2, which gives
        // "Step[2]". At i = 1 it gives just "Field". The ordinals are counted over the filtered
        // children list.
        const QString name = siblings.at(i).name();
        qsizetype same = 0;
        qsizetype ordinal = 0;
        for (qsizetype k = 0; k < siblings.size(); ++k) {
            if (siblings.at(k).name() == name) {
                ++same;
                if (k <= i)
                    ++ordinal;
            }
        }
        const QString step = same > 1 ? name + u'[' + QString::number(ordinal) + u']' : name;
        return path.isEmpty() ? step : path + u'/' + step;
    };
    // Equal children at either end pair up and are passed over; the middle
    // pairs by place, so one child inserted or removed is that one child.
    qsizetype head = 0;
    // Equal leading children are skipped.
    while (head < left.size() && head < right.size() && m_contentDigests.equal(left.at(head), right.at(head)))
        ++head;
    qsizetype tail = 0;
    // The tail count is bounded by what the head left, so the two never overlap. For left [A, B,
    // C] and right [A, X, B, C], head is 1 and tail is 2. That leaves only X, reported as missing
    // from source.
    while (tail < left.size() - head && tail < right.size() - head
        && m_contentDigests.equal(left.at(left.size() - 1 - tail), right.at(right.size() - 1 - tail)))
        ++tail;
    const qsizetype leftEnd = left.size() - tail;
    const qsizetype rightEnd = right.size() - tail;
    for (qsizetype i = head; i < std::max(leftEnd, rightEnd); ++i) {
        if (i >= leftEnd) {
            sentences.append(childPath(right, i) + QStringLiteral(" missing from source"));
            continue;
        }
        if (i >= rightEnd) {
            sentences.append(childPath(left, i) + QStringLiteral(" missing from destination"));
            continue;
        }
        // Children with different names at the same place are not compared field by field. Each
        // one is reported as missing from the other side.
        if (left.at(i).name() != right.at(i).name()) {
            sentences.append(childPath(left, i) + QStringLiteral(" missing from destination"));
            sentences.append(childPath(right, i) + QStringLiteral(" missing from source"));
            continue;
        }
        if (m_contentDigests.equal(left.at(i), right.at(i)))
            continue;
        // The DisplayCalculation chunks are skipped only when the Calculation text change has
        // already been reported at this level.
        if (calculationSaid && left.at(i).name() == u"DisplayCalculation")
            continue;
        // The recursion compares the child's attributes too, because no caller has reported them.
        sentences += alikeDifferences(left.at(i), right.at(i), childPath(left, i), true);
    }
    return sentences;
}

// The message is chosen by mismatch type. Any type without a case, ChangedContent included, gets a
// placeholder text instead of a sentence.
void DiffProcessor::reportElementMismatch(const BrokenNodeMatchPtr &finding)
{
    const XmlNode &source = finding->sourceNode();
    const XmlNode &destination = finding->destinationNode();
    using T = XMLNodeMismatchType;
    switch (finding->mismatchType()) {
    case T::OriginalDeleted:
        finding->messageText
            = QStringLiteral("Original ") + source.name() + QStringLiteral(" was deleted: ") + displayName(source);
        break;
    case T::NewCreated:
        finding->messageText = QStringLiteral("Modified ") + destination.name() + QStringLiteral(" was created: ")
            + displayName(destination);
        break;
    case T::ChangedHierarchy:
        finding->messageText = QStringLiteral("Original ") + source.name()
            + QStringLiteral(" was MOVED relative to others in the hierarchy: ") + displayName(source);
        break;
    case T::ChangedOrder:
        finding->messageText = QStringLiteral("Original ") + source.name()
            + QStringLiteral(" was REORDERED relative to others: ") + displayName(source)
            + QStringLiteral("  [position ") + QString::number(elementPosition(source)) + QStringLiteral(" -> ")
            + QString::number(elementPosition(destination)) + u']';
        break;
    default:
        finding->messageText
            = QStringLiteral("  ----BEHAVIOR NOT DEFINED FOR ") + xmlNodeMismatchTypeName(finding->mismatchType());
        break;
    }
    append(finding);
}

// ---- shared shapes ---------------------------------------------------------

void DiffProcessor::forEachFinding(
    const BrokenNodeMatchList &findings, bool dropOrderChanges, bool traceEdits, const PairComparison &steps)
{
    // Findings are handled in the order matching produced them, so the reported order follows the
    // source list and then the unclaimed destinations.
    for (const BrokenNodeMatchPtr &finding : findings) {
        const XMLNodeMismatchType type = finding->mismatchType();
        if (type != XMLNodeMismatchType::ChangedContent) {
            // Order changes can be dropped on request. Every other non-content finding is reported
            // through reportElementMismatch.
            if (!(dropOrderChanges && type == XMLNodeMismatchType::ChangedOrder))
                reportElementMismatch(finding);
            continue;
        }
        const XmlNode &original = finding->sourceNode();
        const XmlNode &modified = finding->destinationNode();
        // A content finding that lacks one side cannot be compared pair-wise and is skipped.
        if (original.isNull() || modified.isNull())
            continue;
        if (traceEdits)
            qCDebug(lcDiff).noquote() << QStringLiteral("  Source ") + original.name() + QStringLiteral(" was EDITED: ")
                    + attributeValue(original, "name");
        // The count taken before the step shows whether the step appended anything. The fallback
        // below depends on this, and on every finding going through append.
        const qsizetype before = singleFileResultsArray.size();
        steps(original, modified);
        // The XML differs where no step looks: name what changed, one
        // finding a difference. Indentation is none, and neither is a change
        // inside a layout object that this one holds, which that object's own
        // comparison reports.
        if (singleFileResultsArray.size() == before && !m_contentDigests.equal(original, modified)) {
            const QString name = subjectName(original) + QStringLiteral(": ");
            for (const QString &difference : alikeDifferences(original, modified, QString(), true))
                append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent, name + difference));
        }
    }
}

// Returns true when exactly one side has the list, or when both have it and differ. When neither
// side has it, it returns false.
bool DiffProcessor::listChanged(const XmlNode &original, const XmlNode &modified, const QString &listXPath)
{
    const XmlNode a = xpathFirstNode(original, listXPath);
    const XmlNode b = xpathFirstNode(modified, listXPath);
    if (a.isNull() && b.isNull())
        return false;
    if (!a.isNull() && !b.isNull() && nodesEqual(a, b))
        return false;
    return true;
}

// The list is matched and handed to `next` only when its guard element changed. Otherwise `next`
// is never called.
void DiffProcessor::matchGuarded(const XmlNode &original, const XmlNode &modified, const QString &guardXPath,
    const QString &xpath, const std::function<void(const BrokenNodeMatchList &)> &next)
{
    if (listChanged(original, modified, guardXPath))
        next(checkTopLevelElements(original, modified, xpath));
}

// Order changes are kept, and edits are traced to the debug log.
void DiffProcessor::compareChangedElements(const BrokenNodeMatchList &findings, const PairComparison &comparison)
{
    forEachFinding(findings, false, true, comparison);
}

// The element's own attributes are compared before the member comparison runs on `xpath`. Both use
// the same pair, and both count toward forEachFinding's fallback check.
void DiffProcessor::compareChangedElementsAtSubNode(
    const BrokenNodeMatchList &findings, const QString &xpath, SubNodeComparison comparison)
{
    forEachFinding(findings, false, true, [&](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        (this->*comparison)(o, m, xpath);
    });
}

} // namespace vantrel
