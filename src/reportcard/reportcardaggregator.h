#pragma once

#include "model/browseritem.h"
#include "model/xmlquerytype.h"
#include "reportcard/numberformatter.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QVariantMap>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vantrel {

class QueryController;

// Builds the report card of one or more loaded files: a summary of 26 counts
// per file and nineteen blocks of best-practice rows, as a JSON document for
// the ReportCard page, plus one item behind every figure so that the page's
// links open the elements a figure counts.
//
// Threads: generateReportCardData runs on the caller's thread (never the
// main one in the window); per-file work fans out with concurrentForEach. A
// task writes only its own file's record and the detail data of its own
// file's items. Items of two files are never shared, so no lock is needed.
class ReportCardAggregator
{
public:
    // ---- the model ------------------------------------------------------
    struct DetailRow {
        QString title;
        QString value;
        QString detail;
        QVariantMap toDictionary() const;
    };

    struct Row {
        QString title;
        QString id;
        QString value;
        QString detail;
        QString tooltipHelpText;
        QList<DetailRow> tooltipRows;
        BrowserItemPtr browserItem;
        QVariantMap toDictionary() const;
    };

    class Block
    {
    public:
        explicit Block(QString blockTitle)
            : title(std::move(blockTitle))
        { }
        virtual ~Block() = default;
        QString title;
        QList<Row> rows;
        virtual QVariantMap toDictionary() const;
    };
    using BlockPtr = std::shared_ptr<Block>;

    struct SummaryRow {
        explicit SummaryRow(XmlNode fileNode)
            : node(std::move(fileNode))
        { }
        XmlNode node;
        QString fileName;
        // The 26 counts, in column order (kSummaryColumns).
        std::array<double, 26> counts {};
        QString tooltipHelpText;
        QList<DetailRow> tooltipRows;
        QString kind = QStringLiteral("Integer");
        BrowserItemList browserItems;
        QString idSuffix;
        QVariantMap toDictionary() const;
    };

    class BlockSummary : public Block
    {
    public:
        BlockSummary()
            : Block(QStringLiteral("Summary"))
        { }
        QList<std::shared_ptr<SummaryRow>> summaryRows;
        QVariantMap toDictionary() const override;
    };

    struct HeaderMetadata {
        QString title;
        QString line1;
        QString line2;
        QVariantMap toDictionary() const;
    };

    struct AllData {
        QList<BlockPtr> documentData;
        HeaderMetadata headerData;
        QVariantMap toDictionary() const;
    };

    // One stored list: a file's answer to one basic query. The file is told
    // by its report (document identity), not by its name, so two files of
    // one name keep their own lists.
    struct QueryMemoryNode {
        QString fileName;
        XmlNode file;
        XMLQueryType query = XMLQueryType::nothingfoundindicator;
        BrowserItemList results;
    };

    class QueryMemory
    {
    public:
        // The stored list of one kind for the file whose report holds
        // `file`, without the "No Found Items" placeholder; empty when none.
        BrowserItemList resultsForQuery(XMLQueryType query, const XmlNode &file) const;
        void clear();
        void append(QueryMemoryNode node);
        const QList<QueryMemoryNode> &memory() const { return m_memory; }

    private:
        QList<QueryMemoryNode> m_memory;
        QHash<std::pair<const void *, int>, qsizetype> m_index;
    };

    struct BasicCountStatNode {
        XMLQueryType query;
        QString key;
        QString label;
    };

    using KeyValueStore = QMap<QString, BrowserItemList>;

    // One file's lists during one block.
    struct DatumCommon {
        XmlNode node;
        QString fileName;
        KeyValueStore keyValueStore;
    };

    enum class DatabaseSection {
        field,
        script,
        customFunction,
        layout,
        layoutObject,
        menu,
        accessPrivilege,
        undefined
    };

    struct BlockFrame;

    // How a row's figure comes from its list (`id`) and its second list
    // (`base`), counted over all files and, in the tooltip, per file.
    enum class Figure {
        count, // the items per file
        percent, // the items as a share of the second list
        ratio, // the items per item of the second list
        inverseRatio, // the items of the second list per item
        filePercent, // the share of the files whose items are listed
        custom, // made by `make`
    };

    // One row of a block as data: what it shows and how its figure is made.
    struct RowSpec {
        Figure figure = Figure::count;
        int indent = 0; // indentSpaces before the title, this many times
        QString title {};
        QString id {}; // the key of the row's list in the block's store
        QString itemName {}; // the name of the item behind the figure
        XMLQueryType query = XMLQueryType::nothingfoundindicator;
        QString base {}; // the second list's key: a denominator, or an inverse ratio's numerator
        QString help {};
        QString label {}; // follows the figure in the detail text
        Row (*make)(const BlockFrame &frame, const RowSpec &spec) = nullptr;
    };

    // What the frame hands a block once its per-file steps have run: the
    // files sorted by name, the merged lists, and the one-file values.
    struct BlockFrame {
        ReportCardAggregator *aggregator = nullptr;
        QList<DatumCommon> datums;
        KeyValueStore mergedStore;
        XmlNode singleFileNode; // null with several files
        std::optional<QString> singleFileName;

        // The block of the given title with one row per RowSpec, in order.
        BlockPtr block(const QString &blockTitle, const QList<RowSpec> &specs) const;
        Row row(const RowSpec &spec) const;
        // The row's title after its indentation.
        QString title(const RowSpec &spec) const;
        // The merged list of a key (empty when the key is absent).
        BrowserItemList merged(const QString &key) const { return mergedStore.value(key); }
        bool severalFiles() const { return !singleFileName.has_value(); }
        // A pulled item behind a row built in place.
        BrowserItemPtr aggregateItem(
            const QString &itemName, const QString &id, XMLQueryType query, const BrowserItemList &children) const;
    };

    // Without a controller the card counts nothing; the controller that owns
    // the aggregator hands itself over here, never later.
    explicit ReportCardAggregator(QueryController *controller = nullptr);

    QueryController *const myQueryController;
    const QString indentSpaces = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    const NumberFormatter &basicNumberFormatter0;
    const NumberFormatter &basicNumberFormatter1;
    const NumberFormatter &basicNumberFormatter2;
    const NumberFormatter &percentNumberFormatter2;
    QueryMemory currentQueryMemory;
    const QList<BasicCountStatNode> basicCountStatsNodes;
    const QList<DatabaseSection> databaseSectionArray;

    // ---- generation -------------------------------------------------------
    // Progress: called on the generating thread with the steps done so far,
    // the number of steps, and what is being built.
    using ProgressFunction = std::function<void(int done, int total, const QString &stage)>;

    // The items behind every figure (summary cells first, then one per row
    // that has one) and the document. Empty items and an empty map when
    // cancelled.
    std::pair<BrowserItemList, QVariantMap> generateReportCardData(
        const XmlNodeList &nodes, const ProgressFunction &progress = {});
    // Asks a running generation to stop at its next step; the next
    // generation starts afresh.
    void cancel() { m_cancelled = true; }
    bool wasCancelled() const { return m_cancelled; }

    QList<QueryMemoryNode> generateBasicCountStats(const XmlNode &node);
    QueryMemoryNode generateBasicCountStat(
        const XmlNode &node, const QString &fileName, const BasicCountStatNode &stat);
    // The basic lists of every file into the query memory, in file order,
    // and with several files the all-files lists some blocks read, made
    // side by side with them.
    void generateAllBasicCountStats(const XmlNodeList &nodes);
    // One of those all-files lists (globalVariables: over `nodes`;
    // pluginFunctions_AGGREGATE, pluginScriptSteps_AGGREGATE: over every
    // loaded file), made now when the basic lists did not make it.
    BrowserItemList allFilesList(XMLQueryType kind, const XmlNodeList &nodes) const;
    std::shared_ptr<BlockSummary> generateSummaryBlock(const XmlNodeList &nodes);
    HeaderMetadata buildHeaderMetadata(const XmlNodeList &nodes) const;

    // One standards block: its title and the operation that builds it. The
    // list holds the blocks in their fixed order of the document.
    struct StandardsBlock {
        QString title;
        BlockPtr (ReportCardAggregator::*generate)(const XmlNodeList &);
    };
    static const QList<StandardsBlock> &standardsBlocks();

    // The nineteen standards blocks, each in its own file of
    // reportcard/blocks/: a collector of each file's lists and a table of
    // rows over them.
    BlockPtr generateTablesBlock(const XmlNodeList &nodes);
    BlockPtr generateFieldsBlock(const XmlNodeList &nodes);
    BlockPtr generateLayoutsBlock(const XmlNodeList &nodes);
    BlockPtr generateScriptsBlock(const XmlNodeList &nodes);
    BlockPtr generateCustomFunctionsBlock(const XmlNodeList &nodes);
    BlockPtr generatePluginsBlock(const XmlNodeList &nodes);
    BlockPtr generateGlobalVariablesBlock(const XmlNodeList &nodes);
    BlockPtr generateRelationshipGraphBlock(const XmlNodeList &nodes);
    BlockPtr generateExternalDataSourcesBlock(const XmlNodeList &nodes);
    BlockPtr generateAccountsBlock(const XmlNodeList &nodes);
    BlockPtr generatePrivilegeSetsBlock(const XmlNodeList &nodes);
    BlockPtr generateExtendedPrivilegesBlock(const XmlNodeList &nodes);
    BlockPtr generateCustomMenusBlock(const XmlNodeList &nodes);
    BlockPtr generateValueListsBlock(const XmlNodeList &nodes);
    BlockPtr generateFileAccessBlock(const XmlNodeList &nodes);
    BlockPtr generateThemesBlock(const XmlNodeList &nodes);
    BlockPtr generateUnreferencedObjectsBlock(const XmlNodeList &nodes);
    BlockPtr generateBrokenReferencesBlock(const XmlNodeList &nodes);
    BlockPtr generateIndirectionSourcesBlock(const XmlNodeList &nodes);

    // ---- the frame (blockframe.cpp) ----------------------------------------
    // Runs perFileStep for every file at once (each step first gets its
    // fileName), then sorts, merges and computes the one-file values.
    BlockFrame runBlockFrame(const XmlNodeList &nodes, const std::function<void(DatumCommon &)> &perFileStep);
    // The common opening of a per-file step: the file's name.
    static QString fileNameOfNode(const XmlNode &node);
    // The common closing: every listed item gets "AGGREGATE_FileName".
    static void tagDatumItems(DatumCommon &datum);
    static KeyValueStore mergeKeyValueStores(const QList<DatumCommon> &datums);
    static void tagWithFileName(const BrowserItemPtr &item, const QString &fileName);
    static void sortBrowserItemsByDetailValueDescending(BrowserItemList &items, const QString &key);
    // The query memory's list for the datum's file.
    BrowserItemList resultsFor(XMLQueryType query, const DatumCommon &datum) const
    {
        return currentQueryMemory.resultsForQuery(query, datum.node);
    }

    // A pulled item over the given children, as every row's item is made.
    BrowserItemPtr makeAggregateItem(const QString &itemName, const QString &id, XMLQueryType query,
        const XmlNode &singleFileNode, const BrowserItemList &children) const;

    // ---- database section (databasesection.cpp) ---------------------------
    // The part of the database a node lies in, and its owning element (the
    // node itself when none).
    static std::pair<DatabaseSection, XmlNode> databaseSectionForNode(const XmlNode &node);
    // The items of `items` whose element is one of the owners collected for
    // the section.
    static BrowserItemList contactItemsForSection(
        const BrowserItemList &items, DatabaseSection section, const QMap<DatabaseSection, XmlNodeList> &contactOwners);

private:
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    QHash<int, BrowserItemList> m_allFilesLists;
    std::atomic<bool> m_cancelled { false };
};

// The 26 summary columns: count key, item name, id prefix, per-file kind and
// all-files kind, in column order.
struct SummaryColumn {
    const char *countKey;
    const char *itemName;
    const char *idPrefix;
    XMLQueryType perFileKind;
    XMLQueryType allFilesKind;
};
extern const std::array<SummaryColumn, 26> kSummaryColumns;

// The length of a list, 0 for the single "No Found Items" placeholder.
qsizetype reportCardCount(const BrowserItemList &items);
// The list without the placeholder.
BrowserItemList withoutPlaceholder(const BrowserItemList &items);

// Texts compared by their Unicode scalar values after canonical composition:
// no locale, case-sensitive ("Zeta" before "alpha").
int compareComposedScalars(const QString &a, const QString &b);

} // namespace vantrel
