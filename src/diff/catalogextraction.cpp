#include "diff/diffcomparator.h"

#include "diff/catalogpaths.h"
#include "diff/progressive/nodedigests.h"
#include "loading/reportfile.h"
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMutex>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantrel {

namespace {

enum class Builder {
    Catalog,
    Relationship,
    Scripts,
    Field,
};

// A category of the extraction and how its rows are made; where its
// elements lie is the comparisons' one table (catalogPath).
struct ExtractedCategory {
    const char *category;
    Builder builder;
};

// The categories in the order of extraction. Layout folders, layout objects,
// steps, menu items and the like have no rows: they are part of the text of
// the element that holds them. Script folders come with the scripts.
constexpr ExtractedCategory kCatalogs[] = {
    { "Relationship", Builder::Relationship },
    { "Table", Builder::Catalog },
    { "Script", Builder::Scripts },
    { "Layout", Builder::Catalog },
    { "CustomFunction", Builder::Catalog },
    { "TableOccurrence", Builder::Catalog },
    { "Account", Builder::Catalog },
    { "PrivilegeSet", Builder::Catalog },
    { "ExtendedPrivilege", Builder::Catalog },
    { "CustomMenuSet", Builder::Catalog },
    { "CustomMenu", Builder::Catalog },
    { "ValueList", Builder::Catalog },
    { "InboundAuthorization", Builder::Catalog },
    { "OutboundAuthorization", Builder::Catalog },
    { "ExternalDataSource", Builder::Catalog },
    { "Theme", Builder::Catalog },
    { "Field", Builder::Field },
};

// The elements of a category in one report. Scripts and their folders come
// together, in document order, as they are numbered through the catalog.
XmlNodeList extractedElements(const XmlNode &document, const ExtractedCategory &catalog)
{
    const CatalogPath &path = *catalogPath(catalog.category);
    if (catalog.builder != Builder::Scripts)
        return catalogPathElements(document, path);
    return catalogDescendants(document, path.folderedCatalog, { path.member, catalogPath("ScriptGroup")->member }, true);
}

struct ElementRow {
    XmlNode node;
    const char *category = ""; // one of the category names above, or "ScriptGroup"
    QString id;
    QString parentId;
    QString name;
    std::optional<QString> name2;
    qint64 ordinal = 0;
    std::size_t file = 0; // index into the side's file names
    // Made in parallel before the insert: the element's text and its digest,
    // and each text column as the UTF-8 the database stores.
    QByteArray xml;
    QByteArray hash;
    QByteArray id8;
    QByteArray parentId8;
    QByteArray name8;
    std::optional<QByteArray> name2_8;
    QByteArray category8;
    // What the exact pass compares instead of the texts: equal digests, equal
    // texts.
    NodeDigests::Digest digest;
    // The position of the element's exact partner in the other side's rows.
    qint64 partner = -1;
};

ElementRow rowFor(const XmlNode &node, const ExtractedCategory &catalog, qint64 scriptPosition, const NodeOrdinals &ordinals)
{
    ElementRow row;
    row.node = node;
    row.category = catalog.category;
    row.id = attributeValue(node, "id");
    row.parentId = QStringLiteral("-1");
    row.name = attributeValue(node, "name");
    row.ordinal = ordinals.of(node);
    switch (catalog.builder) {
    case Builder::Catalog:
        break;
    case Builder::Relationship:
        row.name = xpathFirstStringValue(node, "./LeftTable/@name");
        row.name2 = xpathFirstStringValue(node, "./RightTable/@name");
        break;
    case Builder::Scripts:
        // Scripts and folders are numbered through the whole catalog in
        // document order.
        if (node.hasName("Group"))
            row.category = "ScriptGroup";
        row.ordinal = scriptPosition;
        break;
    case Builder::Field:
        // The field's table: Field < FieldCatalog < BaseTable.
        row.parentId = attributeValue(node.parent().parent(), "id");
        break;
    }
    return row;
}

} // namespace

// The elements of the reports of one side, in extraction order, with the
// file names they are stamped with.
struct DiffComparator::ExtractedSide {
    std::vector<ElementRow> rows;
    QList<QByteArray> fileNames;
};

namespace {

using SideRows = DiffComparator::ExtractedSide;

// The elements of each catalog of each report, all of them in parallel,
// each list into its own slot; then the rows of each side in report order,
// each slot's made in parallel in its place among them.
std::pair<SideRows, SideRows> collectRows(const QList<XmlDocument> &originals, const QList<XmlDocument> &modified)
{
    const QList<XmlDocument> documents = originals + modified;
    constexpr std::size_t catalogs = std::size(kCatalogs);
    std::vector<XmlNodeList> nodes(std::size_t(documents.size()) * catalogs);
    Dispatch::concurrentForEach(nodes.size(), [&](std::size_t slot) {
        const XmlNode document = documents.at(qsizetype(slot / catalogs)).node();
        nodes[slot] = extractedElements(document, kCatalogs[slot % catalogs]);
    });
    std::pair<SideRows, SideRows> sides;
    struct Place {
        SideRows *side;
        std::size_t first; // the slot's first row in its side
        std::size_t file;
    };
    std::vector<Place> places(nodes.size());
    std::pair<std::size_t, std::size_t> counts;
    for (qsizetype d = 0; d < documents.size(); ++d) {
        const bool first = d < originals.size();
        SideRows &side = first ? sides.first : sides.second;
        std::size_t &count = first ? counts.first : counts.second;
        const std::size_t file = std::size_t(side.fileNames.size());
        side.fileNames.append(xpathFirstStringValue(documents.at(d).node(), "/FMPReport/File/@name").toUtf8());
        for (std::size_t c = 0; c < catalogs; ++c) {
            const std::size_t slot = std::size_t(d) * catalogs + c;
            places[slot] = { &side, count, file };
            count += std::size_t(nodes[slot].size());
        }
    }
    sides.first.rows.resize(counts.first);
    sides.second.rows.resize(counts.second);
    Dispatch::concurrentForEach(nodes.size(), [&](std::size_t slot) {
        const ExtractedCategory &catalog = kCatalogs[slot % catalogs];
        const NodeOrdinals ordinals(nodes[slot]);
        const Place &place = places[slot];
        qint64 position = 0;
        for (const XmlNode &node : std::as_const(nodes[slot])) {
            ElementRow &row = place.side->rows[place.first + std::size_t(position)];
            row = rowFor(node, catalog, ++position, ordinals);
            row.file = place.file;
        }
    });
    return sides;
}

// Text buffers for the threads that serialise, each taken by one element at
// a time and kept for the next, so that the text of every element is not
// written into fresh memory; all released when the pool goes.
class TextBuffers
{
public:
    std::string take()
    {
        const QMutexLocker locker(&m_lock);
        if (m_free.empty())
            return {};
        std::string buffer = std::move(m_free.back());
        m_free.pop_back();
        return buffer;
    }
    void give(std::string buffer)
    {
        buffer.clear();
        const QMutexLocker locker(&m_lock);
        m_free.push_back(std::move(buffer));
    }

private:
    QMutex m_lock;
    std::vector<std::string> m_free;
};

using RowRef = std::pair<std::vector<ElementRow> *, std::size_t>;

// The rows of the given sides, the large kinds first so that none is left
// for the end when they are worked on in parallel.
std::vector<RowRef> largeKindsFirst(std::initializer_list<SideRows *> sides, bool (*wanted)(const ElementRow &))
{
    std::vector<RowRef> order;
    for (SideRows *side : sides) {
        for (std::size_t i = 0; i < side->rows.size(); ++i) {
            if (wanted(side->rows[i]))
                order.emplace_back(&side->rows, i);
        }
    }
    std::stable_partition(order.begin(), order.end(), [](const RowRef &entry) {
        const QByteArrayView c((*entry.first)[entry.second].category);
        return c == "Theme" || c == "Layout" || c == "Table";
    });
    return order;
}

// The text and its MD5 digest (as EntireXML and EntireHash store them) of
// the given rows, all at once. Each thread writes into a buffer kept from
// element to element, and the row keeps a copy of just the text's size.
void writeTexts(const std::vector<RowRef> &order)
{
    TextBuffers buffers;
    Dispatch::concurrentForEach(order.size(), [&](std::size_t k) {
        ElementRow &row = (*order[k].first)[order[k].second];
        std::string text = buffers.take();
        row.node.appendXmlUtf8(text);
        const QByteArrayView view(text.data(), qsizetype(text.size()));
        row.xml = view.toByteArray();
        row.hash = QCryptographicHash::hash(view, QCryptographicHash::Md5).toHex();
        buffers.give(std::move(text));
    });
}

// The texts each column stores as UTF-8, of every row of the given sides.
void encodeRows(std::initializer_list<SideRows *> sides)
{
    for (SideRows *side : sides) {
        Dispatch::concurrentForEach(side->rows.size(), [side](std::size_t i) {
            ElementRow &row = side->rows[i];
            row.id8 = row.id.toUtf8();
            row.parentId8 = row.parentId.toUtf8();
            row.name8 = row.name.toUtf8();
            if (row.name2)
                row.name2_8 = row.name2->toUtf8();
            row.category8 = QByteArray::fromRawData(row.category, qsizetype(std::strlen(row.category)));
        });
    }
}

// Every row's text and digest, for a side stored without pairing.
void prepareRows(SideRows &side)
{
    encodeRows({ &side });
    writeTexts(largeKindsFirst({ &side }, [](const ElementRow &) { return true; }));
}

// Whether an element holds other elements that are rows of their own.
bool holdsRows(const ElementRow &row)
{
    return std::strcmp(row.category, "Table") == 0 || std::strcmp(row.category, "ScriptGroup") == 0;
}

// Serialising the elements is most of the work, and nearly every element
// has an equal partner, whose text nobody reads. So a run first takes a
// digest of each element's content, which tells whether two texts are
// equal without writing them, pairs equal elements by it, and then writes
// the texts of the others only (writeTexts).
void digestRows(std::initializer_list<SideRows *> sides)
{
    encodeRows(sides);
    // Tables hold their fields and folders their scripts, which are rows of
    // their own: those are digested first and taken as known in the second
    // round, instead of being walked twice.
    const std::vector<RowRef> inner = largeKindsFirst(sides, [](const ElementRow &row) { return !holdsRows(row); });
    const std::vector<RowRef> outer = largeKindsFirst(sides, holdsRows);
    const NodeDigests digests;
    Dispatch::concurrentForEach(inner.size(), [&](std::size_t k) {
        ElementRow &row = (*inner[k].first)[inner[k].second];
        row.digest = digests.digestOnce(row.node);
    });
    QHash<const void *, NodeDigests::Digest> known;
    for (const auto &[rows, i] : inner) {
        const ElementRow &row = (*rows)[i];
        if (std::strcmp(row.category, "Field") == 0 || std::strcmp(row.category, "Script") == 0)
            known.insert(row.node.raw(), row.digest);
    }
    Dispatch::concurrentForEach(outer.size(), [&](std::size_t k) {
        ElementRow &row = (*outer[k].first)[outer[k].second];
        row.digest = digests.digestOnce(row.node, &known);
    });
}

// What the exact rule compares: the file, category, parent, id, content and
// name; a relationship's two table occurrences in either order instead of
// its name. Views into the rows' own values.
struct ExactKey {
    QByteArrayView file;
    QByteArrayView category;
    QByteArrayView parent;
    QByteArrayView id;
    NodeDigests::Digest digest;
    QByteArrayView name;
    QByteArrayView name2;

    ExactKey(const ElementRow &row, const QByteArray &fileName)
        : file(fileName)
        , category(row.category8)
        , parent(row.parentId8)
        , id(row.id8)
        , digest(row.digest)
        , name(row.name8)
    {
        if (row.category8 == "Relationship") {
            // Relationships always carry both.
            name2 = row.name2_8 ? QByteArrayView(*row.name2_8) : QByteArrayView("");
            if (name2 < name)
                std::swap(name, name2);
        }
    }
    friend bool operator==(const ExactKey &a, const ExactKey &b)
    {
        return a.digest == b.digest && a.id == b.id && a.name == b.name && a.name2 == b.name2 && a.parent == b.parent
            && a.category == b.category && a.file == b.file;
    }
};

struct ExactKeyHash {
    std::size_t operator()(const ExactKey &k) const
    {
        return qHashMulti(0, k.digest.a, k.digest.b, k.id, k.name, k.name2, k.parent, k.category, k.file);
    }
};

// Row positions in the order the passes take them: lowest Ordinal first,
// then the order of extraction (which is the rows' order in their table).
std::vector<std::size_t> catalogOrder(const std::vector<ElementRow> &rows)
{
    std::vector<std::pair<qint64, std::size_t>> keyed(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keyed[i] = { rows[i].ordinal, i };
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order[i] = keyed[i].second;
    return order;
}

} // namespace

// The exact pass, made before the rows are stored so that each row goes in
// with its partner instead of being rewritten, text and all, afterwards. It
// pairs as the pass's look-up statement does (see lookupStatement): each
// original, in catalog order, claims the unclaimed modified element of a
// file paired with its own whose key is its own, the lowest Ordinal of them
// first, then the one stored first.
void DiffComparator::pairExactly(ExtractedSide &originals, ExtractedSide &modified)
{
    QHash<QByteArray, QList<QByteArray>> pairedFiles; // an original file's modified files
    m_db.forEachRow(QStringLiteral("SELECT OriginalFile, ModifiedFile FROM FileMap WHERE OriginalFile IS NOT NULL AND "
                                   "ModifiedFile IS NOT NULL ORDER BY rowid;"),
        {}, [&pairedFiles](sqlite3_stmt *s) {
            QList<QByteArray> &files = pairedFiles[DiffDatabase::columnUtf8(s, 0)];
            const QByteArray file = DiffDatabase::columnUtf8(s, 1);
            if (!files.contains(file))
                files.append(file);
            return true;
        });
    // The unclaimed candidates of a key in one modified file, in the order
    // they are claimed; the ones before `next` are taken.
    struct Candidates {
        std::vector<std::size_t> rows;
        std::size_t next = 0;
    };
    std::unordered_map<ExactKey, Candidates, ExactKeyHash> candidates;
    candidates.reserve(modified.rows.size());
    for (std::size_t j : catalogOrder(modified.rows)) {
        const ElementRow &row = modified.rows[j];
        candidates[ExactKey(row, modified.fileNames.at(qsizetype(row.file)))].rows.push_back(j);
    }
    for (std::size_t i : catalogOrder(originals.rows)) {
        ElementRow &original = originals.rows[i];
        const auto files = pairedFiles.constFind(originals.fileNames.at(qsizetype(original.file)));
        if (files == pairedFiles.constEnd())
            continue;
        Candidates *best = nullptr;
        std::size_t bestRow = 0;
        for (const QByteArray &file : *files) {
            const auto it = candidates.find(ExactKey(original, file));
            if (it == candidates.end() || it->second.next >= it->second.rows.size())
                continue;
            const std::size_t head = it->second.rows[it->second.next];
            const ElementRow &row = modified.rows[head];
            if (!best || std::pair(row.ordinal, head) < std::pair(modified.rows[bestRow].ordinal, bestRow)) {
                best = &it->second;
                bestRow = head;
            }
        }
        if (best) {
            ++best->next;
            original.partner = qint64(bestRow);
            modified.rows[bestRow].partner = qint64(i);
        }
    }
}

namespace {

// Row keys only link partners to each other. Rising, equally long keys are
// appended to the key index instead of landing at random.
QByteArray rowKey(qint64 number) { return QByteArray::number(number).rightJustified(12, '0'); }

} // namespace

void DiffComparator::insertElementRows(ExtractedSide &side, DiffTable table, qint64 partnerKeys)
{
    const QString tableName = diffTableName(table);
    const QString insertElement = QStringLiteral("INSERT INTO ") + tableName
        + QStringLiteral(" (P_ID, FMP_ID, FMP_ID_Parent, Name, Name2, Ordinal, Hierarchy, Category, SourceFile, "
                         "EntireHash, EntireXML, K_ID, Resolution) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    const SqlValue hierarchy = QByteArray("");
    // Only the original of a pair carries the pass that made it.
    const SqlValue exactPair
        = table == DiffTable::Original ? SqlValue(matchTypeLabel(MatchType::ExactMatch).toUtf8()) : SqlValue();
    SqlValues values(13);
    values[6] = hierarchy;
    for (ElementRow &row : side.rows) {
        values[0] = rowKey(++m_lastRowKey);
        values[1] = row.id8;
        values[2] = row.parentId8;
        values[3] = row.name8;
        values[4] = row.name2_8 ? SqlValue(*row.name2_8) : SqlValue();
        values[5] = row.ordinal;
        values[7] = row.category8;
        values[8] = side.fileNames.at(qsizetype(row.file));
        values[9] = row.partner < 0 ? SqlValue(row.hash) : SqlValue();
        values[10] = row.partner < 0 ? SqlValue(row.xml) : SqlValue();
        values[11] = row.partner < 0 ? SqlValue() : SqlValue(rowKey(partnerKeys + row.partner + 1));
        values[12] = row.partner < 0 ? SqlValue() : exactPair;
        if (!m_db.execute(insertElement, values) && m_storeFailure.isEmpty()) {
            // The run fails on it: a missing row would read as a deleted or
            // created element.
            m_storeFailure = QString::fromLatin1(row.category) + QStringLiteral(" '") + issueQuote(row.name)
                + QStringLiteral("' of file '") + issueQuote(QString::fromUtf8(side.fileNames.at(qsizetype(row.file))))
                + QStringLiteral("' could not be stored in table ") + tableName + QStringLiteral(" (") + m_db.failure()
                + u')';
            qCWarning(lcDiff).noquote() << m_storeFailure;
        }
        row.xml = QByteArray(); // the database holds it now
    }
}

void DiffComparator::extractElements(const XmlDocument &document, DiffTable table)
{
    extractElements(QList<XmlDocument> { document }, table);
}

void DiffComparator::extractElements(const QList<XmlDocument> &documents, DiffTable table)
{
    if (table != DiffTable::Original && table != DiffTable::Modified)
        return;
    SideRows side = collectRows(documents, {}).first;
    prepareRows(side);
    insertElementRows(side, table, 0);
}

bool DiffComparator::extractBothSides(
    const QList<XmlDocument> &originals, const QList<XmlDocument> &modified, const std::function<bool()> &cancelled)
{
    // Both sides are digested at once and paired exactly before a row is
    // stored; the rows then go in one after another on this thread, keyed
    // originals first. An exactly paired element's text equals its
    // partner's and is never read, so only the others are written and stored
    // with their MD5 digests.
    auto [first, second] = collectRows(originals, modified);
    digestRows({ &first, &second });
    if (cancelled())
        return false;
    pairExactly(first, second);
    m_exactPairsStored = true;
    writeTexts(largeKindsFirst({ &first, &second }, [](const ElementRow &row) { return row.partner < 0; }));
    const qint64 firstKeys = m_lastRowKey;
    const qint64 secondKeys = firstKeys + qint64(first.rows.size());
    insertElementRows(first, DiffTable::Original, secondKeys);
    first = SideRows();
    m_stepsDone += int(arrayOriginalFiles.size()) - 1;
    progress(QStringLiteral("Reading ") + diffTableName(DiffTable::Original));
    if (cancelled())
        return false;
    insertElementRows(second, DiffTable::Modified, firstKeys);
    m_stepsDone += int(arrayModifiedFiles.size()) - 1;
    progress(QStringLiteral("Reading ") + diffTableName(DiffTable::Modified));
    return true;
}

} // namespace vantrel
