/*
 * Lines up the script catalogs of an original and a modified report side by side. Each side's
 * Scripts and Groups are listed in document order with their folder depth. Each line then gets a
 * comparison string of id, name and kind; a line the section comparison paired uses its modified
 * partner's id and name, read from the comparator's database. organizationRows aligns the two
 * string lists with sequenceDiff. It then turns each deleted line whose string reappears on the
 * modified side into an edit linked to that row.
 */
#include "diff/organizationdiff.h"

#include "diff/diffcomparator.h"
#include "diff/sequencediff.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

// Joins the four fields of a comparison string.
const QString kMarker = QStringLiteral("_XYZQELZYX_");

// The partner of a line, looked up from the line's own side.
QString partnerStatement(DiffSide side)
{
    if (side == DiffSide::Original)
        return QStringLiteral(
            "SELECT Original.P_ID as pid1, Original.Name as name1, Original.FMP_ID as id1, Original.SourceFile as "
            "file1, Original.EntireXML as xml1, Modified.Name as name2, Modified.FMP_ID as id2, Modified.SourceFile as "
            "file2, Modified.EntireXML as xml2 FROM Original,Modified WHERE Original.K_ID = Modified.P_ID AND "
            "Original.Category = ? AND Original.FMP_ID = ? AND Original.SourceFile = ?;");
    return QStringLiteral(
        "SELECT Original.P_ID as pid1, Original.Name as name1, Original.FMP_ID as id1, Original.SourceFile as file1, "
        "Original.EntireXML as xml1, Modified.Name as name2, Modified.FMP_ID as id2, Modified.SourceFile as file2, "
        "Modified.EntireXML as xml2 FROM Original,Modified WHERE Original.K_ID = Modified.P_ID AND Modified.Category "
        "= ? AND Modified.FMP_ID = ? AND Modified.SourceFile = ?;");
}

// A null or numeric partner column is not a QString, so the line keeps its own id and name.
bool isText(const QVariant &value) { return value.typeId() == QMetaType::QString; }

void takeOriginal(DiffDisplayItem &row, const DiffDisplayDatum &line, const QString &comparison)
{
    row.origName = line.name;
    row.origIndent = line.indent;
    row.origCode = line.code;
    row.origComparisonString = comparison;
}

void takeModified(DiffDisplayItem &row, const DiffDisplayDatum &line, const QString &comparison)
{
    row.modName = line.name;
    row.modIndent = line.indent;
    row.modCode = line.code;
    row.modComparisonString = comparison;
}

} // namespace

QString organizationFileName(const XmlNode &document)
{
    if (document.isNull())
        return QStringLiteral("UNIDENTIFIABLE_FILE");
    return xpathFirstStringValue(document, "/FMPReport/File/@name");
}

DiffDisplayDatum displayDatumForScriptNode(qint64 line, const XmlNode &element, const QString &fileName)
{
    DiffDisplayDatum datum;
    datum.line = line;
    datum.id = attributeValue(element, "id");
    datum.name = attributeValue(element, "name");
    // Counts every enclosing Group: a script in a folder inside another folder gets indent 2.
    datum.indent = xpathNodes(element, "ancestor::Group").size();
    datum.code = diffDisplayCodeForElementName(element.name());
    if (datum.code == XMLQueryType::undefined)
        qCDebug(lcDiff) << "UNKNOWN node type found when parsing scripts";
    datum.fileName = fileName;
    return datum;
}

QList<DiffDisplayDatum> scriptOrganizationListing(const XmlNode &document)
{
    QList<DiffDisplayDatum> listing;
    if (document.isNull())
        return listing;
    const QString fileName = organizationFileName(document);
    // The union covers top-level and nested Scripts and Groups. Each node's index in the result
    // becomes its zero-based line number.
    const XmlNodeList nodes = xpathNodes(document,
        "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog/Group | "
        "/FMPReport/File/ScriptCatalog//Group/Script | /FMPReport/File/ScriptCatalog//Group/Group");
    listing.reserve(nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i)
        listing.append(displayDatumForScriptNode(i, nodes.at(i), fileName));
    return listing;
}

QString organizationComparisonString(
    const DiffDisplayDatum &line, DiffComparator &comparator, const QString &fileName, DiffSide side)
{
    QString category;
    if (line.code == XMLQueryType::script) {
        category = QStringLiteral("Script");
    } else if (line.code == XMLQueryType::scriptGroup) {
        category = QStringLiteral("ScriptGroup");
    } else {
        category = QStringLiteral("ERROR");
        qCDebug(lcDiff).noquote() << "ERROR - Bad code for scripts -" << queryTypeName(line.code);
    }
    QString id = line.id;
    QString name = line.name;
    // Only the first partner row is used.
    const QList<SqlRow> rows = comparator.recordDump(partnerStatement(side), { category, line.id, fileName });
    if (!rows.isEmpty()) {
        const QVariant partnerName = rows.first().value(QStringLiteral("name2"));
        const QVariant partnerId = rows.first().value(QStringLiteral("id2"));
        if (isText(partnerName) && isText(partnerId)) {
            name = partnerName.toString();
            id = partnerId.toString();
        }
    }
    // Example: original script id 7 "Old" paired with modified id 7 "New" takes name "New". Both
    // sides then build the same string and align as a common line despite the rename.
    return id + kMarker + name + kMarker + QLatin1Char('0') + kMarker + queryTypeName(line.code);
}

QList<DiffDisplayItem> organizationRows(const QList<DiffDisplayDatum> &originalData, const QStringList &originalStrings,
    const QList<DiffDisplayDatum> &modifiedData, const QStringList &modifiedStrings)
{
    // A deletion's index counts into the original list, an insertion's into the modified list.
    const Diff<QString> diff = sequenceDiff(originalStrings, modifiedStrings);
    QSet<qsizetype> deleted;
    QSet<qsizetype> inserted;
    for (const DiffStep<QString> &step : diff.results)
        (step.insertion ? inserted : deleted).insert(step.index);
    qCDebug(lcDiff).noquote() << "Target Counts -> Old:" << originalData.size() << "   New:" << modifiedData.size();

    QList<DiffDisplayItem> rows;
    const qsizetype originalCount = originalData.size();
    const qsizetype modifiedCount = modifiedData.size();
    qsizetype o = 0;
    qsizetype m = 0;
    // A row takes a deleted original line, an inserted modified line, or both together. Otherwise
    // it takes the next line of each side that has one. Example: [A,B,C] against [A,X,C], with B
    // deleted and X inserted, gives rows (A,A), (B,X), (C,C), numbered from 1.
    do {
        DiffDisplayItem row;
        row.line = rows.size() + 1;
        const bool isDeletion = deleted.contains(o);
        const bool isInsertion = inserted.contains(m);
        if (isDeletion) {
            takeOriginal(row, originalData.at(o), originalStrings.at(o));
            row.origChangeType = ChangeType::Delete;
            ++o;
        }
        if (isInsertion) {
            takeModified(row, modifiedData.at(m), modifiedStrings.at(m));
            row.modChangeType = ChangeType::Add;
            ++m;
        }
        if (!isDeletion && !isInsertion) {
            if (o < originalCount) {
                takeOriginal(row, originalData.at(o), originalStrings.at(o));
                ++o;
            }
            if (m < modifiedCount) {
                takeModified(row, modifiedData.at(m), modifiedStrings.at(m));
                ++m;
            }
        }
        rows.append(row);
    } while (o < originalCount || m < modifiedCount);

    // A deleted line whose text turns up again on the modified side moved:
    // both ends point at each other.
    QHash<QString, qsizetype> firstModifiedRow;
    // Walking backwards lets the earliest row win when a string occurs more than once on the
    // modified side.
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        firstModifiedRow.insert(rows.at(i).modComparisonString, i);
    // The target row may be an added line or a common one. Both ends become Edit and record each
    // other's 1-based row number.
    for (DiffDisplayItem &row : rows) {
        if (row.origChangeType != ChangeType::Delete)
            continue;
        const auto it = firstModifiedRow.constFind(row.origComparisonString);
        if (it == firstModifiedRow.constEnd())
            continue;
        DiffDisplayItem &target = rows[it.value()];
        row.origNewLine = target.line;
        target.modOldLine = row.line;
        row.origChangeType = ChangeType::Edit;
        target.modChangeType = ChangeType::Edit;
    }
    return rows;
}

OrganizationDiff organizationDiff(DiffComparator &comparator, const XmlNode &original, const XmlNode &modified)
{
    OrganizationDiff result;
    const QString originalFile = organizationFileName(original);
    const QString modifiedFile = organizationFileName(modified);
    result.originalData = scriptOrganizationListing(original);
    result.modifiedData = scriptOrganizationListing(modified);
    QStringList originalStrings;
    QStringList modifiedStrings;
    // Each line costs one database query, run against its own side's file name.
    for (const DiffDisplayDatum &line : std::as_const(result.originalData))
        originalStrings.append(organizationComparisonString(line, comparator, originalFile, DiffSide::Original));
    for (const DiffDisplayDatum &line : std::as_const(result.modifiedData))
        modifiedStrings.append(organizationComparisonString(line, comparator, modifiedFile, DiffSide::Modified));
    result.rows = organizationRows(result.originalData, originalStrings, result.modifiedData, modifiedStrings);
    return result;
}

} // namespace vantrel
