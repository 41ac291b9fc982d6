#include "diff/progressive/diffprocessor.h"

#include "model/elementkinds.h"
#include "model/elementnames.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "platform/decimal.h"
#include "platform/logging.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

const QString kIdMarker = QStringLiteral("___QEL_CRITERIA___");
const QString kNameMarker = QStringLiteral("___QEL_NAME_CRITERIA___");
const QString kKeyMarker = QStringLiteral("___QEL_KEY_CRITERIA___");

QString displayName(const XmlNode &element) { return buildBrowserItemNameForNode(element, queryTypeForNode(element)); }

bool isFlagSetAttribute(const QString &name)
{
    static const QSet<QString> names = { QStringLiteral("flags"), QStringLiteral("portalFlags"),
        QStringLiteral("buttonFlags"), QStringLiteral("triggerFlags"), QStringLiteral("externalFlagSet"),
        QStringLiteral("graphicFormat"), QStringLiteral("types") };
    return names.contains(name);
}

bool hasAttribute(const XmlNode &element, const char *name)
{
    return !element.attributeForName(QString::fromLatin1(name)).isNull();
}

QString signedText(const Decimal &difference)
{
    return (difference.isPositive() ? QStringLiteral("+") : QString()) + difference.toString();
}

} // namespace

void DiffProcessor::append(const BrokenNodeMatchPtr &finding)
{
    fillMessageContext(*finding);
    singleFileResultsArray.append(finding);
}

// ---- catalog walk ----------------------------------------------------------

BrokenNodeMatchList DiffProcessor::checkTOCElements(
    const XmlNode &original, const XmlNode &modified, const QString &catalogXPath, const QString &label)
{
    const XmlNode o = xpathFirstNode(original, catalogXPath);
    const XmlNode m = xpathFirstNode(modified, catalogXPath);
    using T = XMLNodeMismatchType;
    if (o.isNull() && !m.isNull())
        return { makeFinding(
            {}, m, T::MissingElement, QStringLiteral("Original does not contain DDR data for ") + label) };
    if (!o.isNull() && m.isNull())
        return { makeFinding(
            o, {}, T::MissingElement, QStringLiteral("Modified does not contain DDR data for ") + label) };
    if (o.isNull() && m.isNull())
        return { makeFinding(
            {}, {}, T::MissingElement, QStringLiteral("Neither Modified nor Original contain DDR data for ") + label) };
    if (nodesEqual(o, m))
        return {};
    qCDebug(lcDiff).noquote() << QStringLiteral("***** checkTOCElements() - ") + o.name()
            + QStringLiteral(" does not match");
    return { makeFinding(o, m, T::ChangedContent) };
}

void DiffProcessor::checkMatchingDocuments(const XmlDocument &originalReport, const XmlDocument &modifiedReport)
{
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
    auto both = [&](const QString &xpath) {
        return std::pair { xpathFirstNode(original, xpath), xpathFirstNode(modified, xpath) };
    };
    auto match = [&](const QString &xpath) { return checkTopLevelElements(original, modified, xpath); };
    auto folders = [&](const QString &xpath) {
        for (const BrokenNodeMatchPtr &finding : match(xpath)) {
            if (finding->mismatchType() == XMLNodeMismatchType::ChangedContent)
                compareAttributes(finding->sourceNode(), finding->destinationNode());
            else
                reportElementMismatch(finding);
        }
    };

    if (changed(QStringLiteral("/FMPReport"), QStringLiteral("DDR Reports")))
        compareAttributes(original, modified);
    if (changed(QStringLiteral("/FMPReport/File"), QStringLiteral("File Metadata"))) {
        const auto [o, m] = both(QStringLiteral("/FMPReport/File"));
        if (!o.isNull() && !m.isNull())
            compareAttributes(o, m);
    }
    const QString optionsXPath = QStringLiteral("/FMPReport/File/Options");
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
        compareLayouts(match(QStringLiteral("/FMPReport/File/LayoutCatalog/Layout___QEL_CRITERIA___ | "
                                            "/FMPReport/File/LayoutCatalog//Group/Layout___QEL_CRITERIA___")));
    }
    if (changed(QStringLiteral("/FMPReport/File/ScriptCatalog"), QStringLiteral("Scripts"))) {
        folders(QStringLiteral("/FMPReport/File/ScriptCatalog//Group"));
        compareScripts(match(QStringLiteral("/FMPReport/File/ScriptCatalog/Script___QEL_CRITERIA___ | "
                                            "/FMPReport/File/ScriptCatalog//Group/Script___QEL_CRITERIA___")));
    }
    const QString baseDirectoryXPath = QStringLiteral("/FMPReport/File/BaseDirectoryCatalog");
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
            if (listChanged(a, b, QStringLiteral("./Inbound")))
                compareAttributesOnly(checkTopLevelElements(a, b, QStringLiteral("./Inbound/InboundAuthorization")));
            if (listChanged(a, b, QStringLiteral("./Outbound")))
                compareAttributesOnly(checkTopLevelElements(a, b, QStringLiteral("./Outbound/OutboundAuthorization")));
        }
    }
    if (changed(optionsXPath, QStringLiteral("File Options"))) {
        const auto [p, q] = both(optionsXPath);
        if (!p.isNull() && !q.isNull()) {
            // The file options comparison above has already compared the
            // opening account, the default menu set and the encryption.
            if (listChanged(p, q, QStringLiteral("./OnOpen"))) {
                locateChangesInAttributesInSubNodeByXPath(p, q, QStringLiteral("./OnOpen/Script"));
                locateChangesInAttributesInSubNodeByXPath(p, q, QStringLiteral("./OnOpen/Layout"));
            }
            locateChangesInAttributesInSubNodeByXPath(p, q, QStringLiteral("./OnClose/Script"));
        }
    }
}

// ---- element matching ------------------------------------------------------

BrokenNodeMatchList DiffProcessor::checkTopLevelElements(
    const XmlNode &original, const XmlNode &modified, const QString &xpath)
{
    enum class Criterion { Id, Name, Key, IdOrName };
    const Criterion criterion = xpath.contains(kIdMarker) ? Criterion::Id
        : xpath.contains(kNameMarker)                     ? Criterion::Name
        : xpath.contains(kKeyMarker)                      ? Criterion::Key
                                                          : Criterion::IdOrName;
    QString listXPath = xpath;
    listXPath.remove(kIdMarker);
    listXPath.remove(kNameMarker);
    listXPath.replace(
        QStringLiteral("//Object") + kKeyMarker, QStringLiteral("//Object[not(parent::ParameterValues)]"));
    listXPath.remove(kKeyMarker);
    // The elements a per-element look-up chooses from: the list without the
    // parameter-value exclusion, which a key criterion does not carry.
    QString candidateXPath = xpath;
    candidateXPath.remove(kIdMarker);
    candidateXPath.remove(kNameMarker);
    candidateXPath.remove(kKeyMarker);

    const XmlNodeList originals = xpathNodes(original, listXPath);
    const XmlNodeList destinations = xpathNodes(modified, listXPath);
    const XmlNodeList candidates = candidateXPath == listXPath ? destinations : xpathNodes(modified, candidateXPath);

    // The first candidate, in document order, for each criterion value; an
    // attribute that is absent matches nothing, one that is empty matches an
    // empty value.
    QHash<QString, XmlNode> byId;
    QHash<QString, XmlNode> byName;
    QHash<QString, XmlNode> byKey;
    for (const XmlNode &candidate : candidates) {
        if ((criterion == Criterion::Id || criterion == Criterion::IdOrName) && hasAttribute(candidate, "id")
            && !byId.contains(attributeValue(candidate, "id")))
            byId.insert(attributeValue(candidate, "id"), candidate);
        if ((criterion == Criterion::Name || criterion == Criterion::IdOrName) && hasAttribute(candidate, "name")
            && !byName.contains(attributeValue(candidate, "name")))
            byName.insert(attributeValue(candidate, "name"), candidate);
        if (criterion == Criterion::Key && hasAttribute(candidate, "key") && hasAttribute(candidate, "type")) {
            const QString key = attributeValue(candidate, "key") + QChar(0) + attributeValue(candidate, "type");
            if (!byKey.contains(key))
                byKey.insert(key, candidate);
        }
    }
    const NodeOrdinals originalOrdinals(originals);
    const NodeOrdinals candidateOrdinals(candidates);
    QHash<XmlNode, qsizetype> destinationPositions;
    for (qsizetype i = 0; i < destinations.size(); ++i)
        destinationPositions.insert(destinations.at(i), i);

    using T = XMLNodeMismatchType;
    BrokenNodeMatchList results;
    QSet<qsizetype> matched;
    for (const XmlNode &element : originals) {
        const QString id = attributeValue(element, "id");
        XmlNode hit;
        switch (criterion) {
        case Criterion::Id:
            hit = byId.value(id);
            break;
        case Criterion::Name:
            hit = byName.value(attributeValue(element, "name"));
            break;
        case Criterion::Key:
            hit = byKey.value(attributeValue(element, "key") + QChar(0) + attributeValue(element, "type"));
            break;
        case Criterion::IdOrName:
            hit = id.isEmpty() ? byName.value(attributeValue(element, "name")) : byId.value(id);
            break;
        }
        if (hit.isNull()) {
            results.append(makeFinding(element, {}, T::OriginalDeleted));
            continue;
        }
        if (!nodesEqual(element, hit))
            results.append(makeFinding(element, hit, T::ChangedContent));
        if (ancestorPathForNode(element) != ancestorPathForNode(hit))
            results.append(makeFinding(element, hit, T::ChangedHierarchy));
        if (originalOrdinals.of(element) != candidateOrdinals.of(hit))
            results.append(makeFinding(element, hit, T::ChangedOrder));
        if (const auto it = destinationPositions.constFind(hit); it != destinationPositions.constEnd())
            matched.insert(it.value());
    }
    for (qsizetype i = 0; i < destinations.size(); ++i) {
        if (!matched.contains(i))
            results.append(makeFinding({}, destinations.at(i), T::NewCreated));
    }
    return results;
}

// ---- generic comparisons ---------------------------------------------------

void DiffProcessor::compareAttributes(const XmlNode &original, const XmlNode &modified)
{
    QStringList names;
    for (const XmlNode &attribute : modified.attributes())
        names.append(attribute.name());
    for (const XmlNode &attribute : original.attributes())
        names.append(attribute.name());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const QString &name : std::as_const(names)) {
        if (name == u"qelMatchFound")
            continue;
        const QString before = attributeValue(original, name);
        const QString after = attributeValue(modified, name);
        if (before == after)
            continue;
        if (isFlagSetAttribute(name)) {
            compareFlagSet(before, after, original, modified);
            continue;
        }
        append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
            displayName(original) + QStringLiteral(": attribute '") + name + QStringLiteral("' changed from '") + before
                + QStringLiteral("' to '") + after + u'\''));
    }
}

void DiffProcessor::compareFlagSet(
    const QString &originalValue, const QString &modifiedValue, const XmlNode &original, const XmlNode &modified)
{
    const std::optional<qint64> before = parseStrictInteger(originalValue);
    const std::optional<qint64> after = parseStrictInteger(modifiedValue);
    if (!before || !after) {
        append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
            displayName(original) + QStringLiteral(": attribute 'flags' changed from '") + originalValue
                + QStringLiteral("' to '") + modifiedValue + u'\''));
        return;
    }
    const quint64 a = static_cast<quint64>(*before);
    const quint64 b = static_cast<quint64>(*after);
    for (int shift = 0; shift < 64; ++shift) {
        const quint64 bit = quint64(1) << shift;
        const bool wasSet = (a & bit) != 0;
        const bool isSet = (b & bit) != 0;
        if (wasSet == isSet)
            continue;
        append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
            displayName(original) + QStringLiteral(": attribute 'flags' changed: '") + flagTextForNode(original, bit)
                + (wasSet ? QStringLiteral("' disabled.") : QStringLiteral("' enabled."))));
    }
}

void DiffProcessor::compareBounds(const XmlNode &originalBounds, const XmlNode &modifiedBounds)
{
    const XmlNode o = xpathFirstNode(originalBounds, "parent::Object");
    const XmlNode m = xpathFirstNode(modifiedBounds, "parent::Object");
    if (o.isNull() || m.isNull())
        return;
    struct Box {
        std::optional<Decimal> top, left, right, bottom;
        bool valid() const { return top && left && right && bottom; }
    };
    auto read = [](const XmlNode &bounds) {
        return Box { Decimal::parse(attributeValue(bounds, "top")), Decimal::parse(attributeValue(bounds, "left")),
            Decimal::parse(attributeValue(bounds, "right")), Decimal::parse(attributeValue(bounds, "bottom")) };
    };
    const Box a = read(originalBounds);
    const Box b = read(modifiedBounds);
    if (!a.valid() || !b.valid()) {
        // A coordinate that is not a number is compared as the text it is.
        for (const char *edge : { "top", "left", "bottom", "right" }) {
            const QString before = attributeValue(originalBounds, edge);
            const QString after = attributeValue(modifiedBounds, edge);
            if (before != after)
                append(makeFinding(o, m, XMLNodeMismatchType::ChangedContent,
                    displayName(o) + QStringLiteral(": attribute '") + QString::fromLatin1(edge)
                        + QStringLiteral("' changed from '") + before + QStringLiteral("' to '") + after + u'\''));
        }
        return;
    }
    const std::pair<Decimal, Decimal> quantities[] = {
        { *a.bottom - *a.top, *b.bottom - *b.top },
        { *a.right - *a.left, *b.right - *b.left },
        { *a.left, *b.left },
        { *a.top, *b.top },
    };
    const QString labels[] = { QStringLiteral("Height of object changed by "),
        QStringLiteral("Width of object changed by "), QStringLiteral("Left position of object changed by "),
        QStringLiteral("Top position of object changed by ") };
    for (int i = 0; i < 4; ++i) {
        if (quantities[i].first == quantities[i].second)
            continue;
        append(makeFinding(o, m, XMLNodeMismatchType::ChangedContent,
            labels[i] + signedText(quantities[i].second - quantities[i].first) + QStringLiteral(" pts")));
    }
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
        if (!singleFileResultsArray.isEmpty()) {
            const BrokenNodeMatch &last = *singleFileResultsArray.last();
            if (last.sourceNode() == finding->sourceNode() && last.destinationNode() == finding->destinationNode()
                && last.messageText == finding->messageText)
                return;
        }
        append(finding);
        return;
    }
    if (a == b)
        return;
    if (a.name() == u"Bounds")
        compareBounds(a, b);
    else
        compareAttributes(a, b);
}

void DiffProcessor::compareChildValues(const XmlNode &original, const XmlNode &modified, const QString &xpath)
{
    const XmlNode a = xpathFirstNode(original, xpath);
    const XmlNode b = xpathFirstNode(modified, xpath);
    using T = XMLNodeMismatchType;
    if (!a.isNull() && !b.isNull()) {
        if (nodesEqual(a, b))
            return;
        append(makeFinding(original, modified, T::ChangedContent,
            a.name() + QStringLiteral(" changed from '") + valueTextForNode(a) + QStringLiteral("' to '")
                + valueTextForNode(b) + u'\''));
    } else if (!a.isNull()) {
        append(makeFinding(a, {}, T::ChangedContent, a.name() + QStringLiteral(" missing from destination")));
    } else if (!b.isNull()) {
        append(makeFinding({}, b, T::ChangedContent, b.name() + QStringLiteral(" missing from source")));
    }
}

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
    for (const BrokenNodeMatchPtr &finding : findings) {
        const XMLNodeMismatchType type = finding->mismatchType();
        if (type != XMLNodeMismatchType::ChangedContent) {
            if (!(dropOrderChanges && type == XMLNodeMismatchType::ChangedOrder))
                reportElementMismatch(finding);
            continue;
        }
        const XmlNode &original = finding->sourceNode();
        const XmlNode &modified = finding->destinationNode();
        if (original.isNull() || modified.isNull())
            continue;
        if (traceEdits)
            qCDebug(lcDiff).noquote() << QStringLiteral("  Source ") + original.name() + QStringLiteral(" was EDITED: ")
                    + attributeValue(original, "name");
        const qsizetype before = singleFileResultsArray.size();
        steps(original, modified);
        // The XML differs: where no step looks at the difference, and it is
        // more than indentation, say so rather than nothing.
        if (singleFileResultsArray.size() == before && !m_contentDigests.equal(original, modified))
            append(makeFinding(original, modified, XMLNodeMismatchType::ChangedContent,
                displayName(original) + QStringLiteral(": content changed")));
    }
}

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

void DiffProcessor::matchGuarded(const XmlNode &original, const XmlNode &modified, const QString &guardXPath,
    const QString &xpath, const std::function<void(const BrokenNodeMatchList &)> &next)
{
    if (listChanged(original, modified, guardXPath))
        next(checkTopLevelElements(original, modified, xpath));
}

void DiffProcessor::compareChangedElements(const BrokenNodeMatchList &findings, const PairComparison &comparison)
{
    forEachFinding(findings, false, true, comparison);
}

void DiffProcessor::compareChangedElementsAtSubNode(
    const BrokenNodeMatchList &findings, const QString &xpath, SubNodeComparison comparison)
{
    forEachFinding(findings, false, true, [&](const XmlNode &o, const XmlNode &m) {
        compareAttributes(o, m);
        (this->*comparison)(o, m, xpath);
    });
}

} // namespace vantrel
