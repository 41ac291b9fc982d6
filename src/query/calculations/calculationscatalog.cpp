/*
 * Builds the calculation catalog. Each non-empty Calculation under the given roots becomes its
 * reference node's browser item, filled with CALC_ detail entries, and the items are grouped into
 * ten category items. buildBrowserItemListForCalculations first gathers each root's file name and
 * Calculation nodes concurrently. It then cuts them into slices of kSliceSize and has one shared
 * CalculationReader fill each slice's per-category lists concurrently. The reader drops
 * filtered-out calculations and derives the context, comment status, location label, option flags
 * and touched table occurrences, using the relationship crawler and the global field map. Finally,
 * slices are concatenated into the category items.
 */
#include "query/calculations/calculations.h"

#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "graph/relationshipcrawler.h"
#include "graph/tableoccurrenceindex.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/calculations/calculationlocationlabel.h"
#include "query/calculations/calculationsupport.h"

#include <array>

namespace vantrel {

namespace {

// The categories in the order of the returned list; "All Calculations" last.
enum CalculationCategory {
    TableField,
    Layout,
    ScriptStep,
    PrivilegeSet,
    CustomFunction,
    MenuItem,
    FileOption,
    ExternalDataSource,
    Other,
    // Collects every kept item, so each calculation appears both in its own category and here.
    All,
    // Sizes the title table and each slice's array of lists; it is not a category itself.
    CategoryCount
};

// Display name and manual id of one category item.
struct CategoryTitle {
    const char *name;
    const char *idManual;
};

// Indexed by category number in the final loop, so entries must follow the enum order.
const CategoryTitle kCategoryTitles[CategoryCount] = {
    { "Table Field Calculations", "Calc_TableField" },
    { "Layout Calculations", "Calc_Layout" },
    { "Script Step Calculations", "Calc_ScriptStep" },
    { "Privilege Set Calculations", "Calc_PrivilegeSet" },
    { "Custom Function Calculations", "Calc_CustomFunction" },
    { "Menu Item Calculations", "Calc_MenuItem" },
    { "File Option Calculations", "Calc_FileOption" },
    { "External Data Source Calculations", "Calc_ExternalDataSource" },
    { "Other Calculations", "Calc_Other" },
    { "All Calculations", "Calc_All" },
};

// The catalog element that files a calculation, tested in this order among
// its ancestors. File options count only as File/Options, not as any element
// named Options.
CalculationCategory categoryOfCalculation(const XmlNode &calculation)
{
    // Array order is precedence: when several catalogs sit above a calculation, the earliest
    // listed one wins, not the nearest ancestor.
    static const std::pair<const char *, CalculationCategory> kCatalogs[] = {
        { "BaseTableCatalog", TableField },
        { "ExternalDataSourcesCatalog", ExternalDataSource },
        { "LayoutCatalog", Layout },
        { "ScriptCatalog", ScriptStep },
        { "PrivilegesCatalog", PrivilegeSet },
        { "CustomFunctionCatalog", CustomFunction },
        { "CustomMenuCatalog", MenuItem },
    };
    // The walk runs all the way up before deciding, marking every catalog seen on the way.
    bool seen[std::size(kCatalogs)] = {};
    bool fileOptions = false;
    // Starts at the calculation itself and stops at the first null or non-element node.
    for (XmlNode node = calculation; !node.isNull() && node.isElement(); node = node.parent()) {
        for (std::size_t i = 0; i < std::size(kCatalogs); ++i) {
            if (node.hasName(kCatalogs[i].first))
                seen[i] = true;
        }
        if (node.hasName("Options")) {
            const XmlNode parent = node.parent();
            if (!parent.isNull() && parent.isElement() && parent.hasName("File"))
                fileOptions = true;
        }
    }
    // For example, a calculation below both LayoutCatalog and ScriptCatalog is filed as Layout,
    // because LayoutCatalog is listed first.
    for (std::size_t i = 0; i < std::size(kCatalogs); ++i) {
        if (seen[i])
            return kCatalogs[i].second;
    }
    // File options rank below every catalog and are used only when no catalog was seen.
    return fileOptions ? FileOption : Other;
}

// "Yellow" when the text is all comment, "Red" when it is one quoted text
// that begins with a comment marker, else empty.
QString commentStatus(const QString &text)
{
    // Block comments are removed first, then line comments. Blank remaining text means the whole
    // calculation is commented out.
    const QString uncommented
        = textWithoutLineComments(textOutsideMarkers(text, QStringLiteral("/*"), QStringLiteral("*/")));
    if (isBlankText(uncommented))
        return QStringLiteral("Yellow");
    const QString quote = QStringLiteral("\"");
    // Red additionally needs the text to start and end with a double quote.
    if (characterAt(0, text) != quote || characterAt(characterCount(text) - 1, text) != quote)
        return {};
    // The characters right after the opening quote must be one of the two comment openers.
    const std::optional<QString> opening = substringInRange(1, 2, text);
    if (!opening || (*opening != QLatin1String("//") && *opening != QLatin1String("/*")))
        return {};
    // Everything outside quoted runs must be spaces or tabs. For example, two quoted texts joined
    // by & leave " & " outside the quotes, so the result is empty rather than Red.
    const QString outsideQuotes = textOutsideMarkers(text, quote, quote);
    for (const QChar character : outsideQuotes) {
        if (character != QLatin1Char(' ') && character != QLatin1Char('\t'))
            return {};
    }
    return QStringLiteral("Red");
}

// Whether an Item grandparent's flags leave the calculation out: a decimal
// flags value with bit 0 clear. A flags value that is no number keeps it.
bool switchedOffMenuItem(const XmlNode &grandparent)
{
    // Only a grandparent named Item is tested; any other grandparent keeps the calculation.
    if (grandparent.isNull() || !grandparent.hasName("Item"))
        return false;
    const QString flags = attributeValue(grandparent, "flags");
    if (flags.isEmpty())
        return false;
    bool ok = false;
    // Parsed in base 10. Flags "4" has bit 0 clear, so the item is left out, while "5" keeps it. A
    // value that fails to parse, such as "0x1", keeps it.
    const qlonglong value = flags.toLongLong(&ok, 10);
    return ok && (value & 1) == 0;
}

// The context table occurrence: the calculation's table attribute, else the
// first named Table of its layout.
QString contextTableOccurrence(const XmlNode &calculation)
{
    const QString table = attributeValue(calculation, "table");
    if (!table.isEmpty())
        return table;
    // The loop keeps overwriting, so when Layout elements nest, the one nearest the root wins.
    XmlNode outermostLayout;
    for (XmlNode node = calculation; !node.isNull() && node.isElement(); node = node.parent()) {
        if (node.hasName("Layout"))
            outermostLayout = node;
    }
    if (outermostLayout.isNull())
        return {};
    for (const XmlNode &child : outermostLayout.elementChildren()) {
        // Only a Table child that has a name attribute counts; unnamed ones are passed over.
        if (child.hasName("Table") && !child.attributeForName(QStringLiteral("name")).isNull())
            return attributeValue(child, "name");
    }
    return {};
}

// Returns the first direct element child with the given name, or a null node. A null element
// returns null at once.
XmlNode firstChildNamed(const XmlNode &element, const char *name)
{
    if (element.isNull())
        return {};
    for (const XmlNode &child : element.elementChildren()) {
        if (child.hasName(name))
            return child;
    }
    return {};
}

// The work of one slice of one root's calculations; slices of a root run
// concurrently and each keeps its own memo.
struct CalculationSlice {
    // Index into the RootInput list, not a node.
    qsizetype root = 0;
    // With end, this forms the half-open range [first, end) over the root's candidates.
    qsizetype first = 0;
    qsizetype end = 0;
    // Each slice is written by exactly one task of the concurrent loop, and the lists are read
    // only after that loop ends.
    std::array<BrowserItemList, CategoryCount> items;
};

// Per-root data gathered once before slicing: the root, its file name and all of its Calculation
// descendants.
struct RootInput {
    XmlNode root;
    QString fileName;
    XmlNodeList candidates;
};

// One instance serves every slice task. read is const and keeps its memo local, while the crawler
// reference is shared by all tasks.
class CalculationReader
{
public:
    CalculationReader(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail,
        const Calculations::GlobalFieldMap &globals, RelationshipCrawler &crawler, bool aggregate)
        : m_controller(controller)
        , m_files(files)
        , m_detail(detail)
        , m_globals(globals)
        , m_crawler(crawler)
        , m_aggregate(aggregate)
    { }

    void read(const RootInput &input, CalculationSlice &slice) const
    {
        // Created fresh for each slice, so memo entries are never shared between tasks. Keys have
        // the form table//field.
        QHash<QString, bool> globalMemo;
        for (qsizetype i = slice.first; i < slice.end; ++i) {
            const XmlNode &calculation = input.candidates.at(i);
            BrowserItemPtr item = itemForCalculation(calculation, input.fileName, globalMemo);
            if (!item)
                continue;
            // Each kept item goes into its own category list and into All.
            slice.items[categoryOfCalculation(calculation)].append(item);
            slice.items[All].append(std::move(item));
        }
    }

private:
    BrowserItemPtr itemForCalculation(
        const XmlNode &calculation, const QString &fileName, QHash<QString, bool> &globalMemo) const
    {
        // A calculation with empty text, or one that lies in a disabled step, is dropped.
        const QString text = calculation.stringValue();
        if (text.isEmpty() || liesInDisabledStep(calculation))
            return nullptr;
        const XmlNode parent = nearestAncestor(calculation);
        // A missing parent, or a parent whose calculation attribute is "False", drops the
        // calculation.
        if (parent.isNull() || attributeValue(parent, "calculation") == QLatin1String("False"))
            return nullptr;
        const QString fieldType = attributeValue(parent, "fieldType");
        // An absent fieldType passes; any value other than Calculated drops the calculation.
        if (!fieldType.isEmpty() && fieldType != QLatin1String("Calculated"))
            return nullptr;
        const XmlNode grandparent = nearestAncestor(parent);
        if (switchedOffMenuItem(grandparent))
            return nullptr;
        // A null item drops the calculation.
        BrowserItemPtr item = m_controller.browserItemForReferenceNode(calculation);
        if (!item)
            return nullptr;

        // Works on a copy of the detail data, which setDetailData writes back at the end.
        DetailData data = item->detailData;
        const QString context = contextTableOccurrence(calculation);
        // Without a context table occurrence, one of two marker texts is stored, chosen by whether
        // the grandparent is an OdbcDataSource.
        if (!context.isEmpty())
            data.insert(QStringLiteral("CALC_TableOccurrence"), context);
        else if (!grandparent.isNull() && grandparent.hasName("OdbcDataSource"))
            data.insert(QStringLiteral("CALC_TableOccurrence"), QStringLiteral("[CONTEXT INDEPENDENT]"));
        else
            data.insert(QStringLiteral("CALC_TableOccurrence"), QStringLiteral("[DEFINED AT RUNTIME]"));
        data.insert(QStringLiteral("CALC_Display"), text);
        data.insert(QStringLiteral("CALC_Length"), QString::number(characterCount(text)));
        data.insert(QStringLiteral("CALC_AllComment"), commentStatus(text));

        // Field references are read from the parent's DisplayCalculation child, not from the
        // calculation text.
        const XmlNode display = firstChildNamed(parent, "DisplayCalculation");
        touchedTableOccurrences(display, context, fileName, globalMemo, data);

        const QString label = calculationLocationLabel(calculation);
        data.insert(QStringLiteral("CALC_CalculationType"), label);
        QString doNotReplace;
        QString doNotEvaluateIfEmpty;
        QString onlyIfModified;
        // These flags depend on the label just computed. Each is left empty unless its label
        // matches, and all three keys are always written.
        if (label == QLatin1String("Auto-Enter Calc Definition")) {
            doNotReplace = invertedBooleanText(attributeValue(parent, "overwriteExistingValue"));
            doNotEvaluateIfEmpty = invertedBooleanText(attributeValue(parent, "alwaysEvaluate"));
        } else if (label == QLatin1String("Calc Field Definition")) {
            doNotEvaluateIfEmpty
                = invertedBooleanText(xpathFirstStringValue(calculation, "./../AutoEnter/@alwaysEvaluate"));
        } else if (label == QLatin1String("Field Validation Calc")) {
            onlyIfModified = invertedBooleanText(xpathFirstStringValue(calculation, "./../@alwaysValidateCalculation"));
        }
        data.insert(QStringLiteral("CALC_AE_DoNotReplace"), doNotReplace);
        data.insert(QStringLiteral("CALC_DoNotEvaluateIfEmpty"), doNotEvaluateIfEmpty);
        data.insert(QStringLiteral("CALC_VAL_OnlyIfModified"), onlyIfModified);

        // Falls back to the calculation element when the parent has no DisplayCalculation child.
        mergeDictionary(data, m_detail.functionFlagDetailData(display.isNull() ? calculation : display));
        // Set only when more than one root was passed.
        if (m_aggregate)
            data.insert(QStringLiteral("AGGREGATE_FileName"), fileName);
        item->setDetailData(std::move(data));
        return item;
    }

    // The table occurrences the calculation's field references reach from its
    // context, and what the routes cost. A reference without a table is read
    // in the context table occurrence.
    void touchedTableOccurrences(const XmlNode &display, const QString &context, const QString &fileName,
        QHash<QString, bool> &globalMemo, DetailData &data) const
    {
        QStringList touched;
        bool busted = false;
        bool sorted = false;
        qint64 maxDepth = 0;
        // A null display gives no references, so the list is empty and the count is zero.
        const XmlNodeList references = display.isNull() ? XmlNodeList() : xpathNodes(display, ".//Field");
        // Without a context, the first reference's table becomes the base. For example, if the
        // first reference names Invoices, every reference that has no table is read as Invoices.
        const QString base
            = !context.isEmpty() || references.isEmpty() ? context : attributeValue(references.first(), "table");
        if (!base.isEmpty()) {
            for (const XmlNode &reference : references) {
                QString table = attributeValue(reference, "table");
                if (table.isEmpty())
                    table = base;
                // Global fields need no relationship, so they are listed without being crawled and
                // leave busted, sorted and depth unchanged.
                if (namesGlobalField(reference, table, attributeValue(reference, "name"), fileName, globalMemo)) {
                    touched.append(table);
                    continue;
                }
                // Route from the base to the reference's table; all of the route's toNames join
                // the touched list.
                const RelationshipPathResult path = m_crawler.crawl(fileName, base, table);
                touched.append(path.toNames);
                busted = busted || !path.success;
                maxDepth = std::max(maxDepth, path.stepDepth);
                sorted = sorted || path.sortCount != 0;
            }
        }
        // Duplicates are removed before counting.
        touched = removingDuplicates(touched);
        qsizetype count = touched.size();
        // The context itself is not counted. For example, a touched list of Orders and Lines with
        // context Orders gives a count of 1, while the list still shows both.
        if (!context.isEmpty() && touched.contains(context))
            --count;
        // Entries are separated by carriage returns.
        data.insert(QStringLiteral("CALC_TouchedTOsList"), touched.join(QLatin1Char('\r')));
        data.insert(QStringLiteral("CALC_TouchedTOsCount"), QString::number(count));
        data.insert(QStringLiteral("CALC_BustedReference"), busted ? QStringLiteral("True") : QStringLiteral("False"));
        data.insert(QStringLiteral("CALC_Sorted"), sorted ? QStringLiteral("True") : QStringLiteral("False"));
        data.insert(QStringLiteral("CALC_MaxLength"), QString::number(maxDepth));
    }

    bool namesGlobalField(const XmlNode &reference, const QString &table, const QString &field, const QString &fileName,
        QHash<QString, bool> &memo) const
    {
        // Both true and false results are memoized, so repeated references in the same slice skip
        // the lookup.
        const QString memoKey = table + QStringLiteral("//") + field;
        const auto known = memo.constFind(memoKey);
        if (known != memo.constEnd())
            return known.value();
        // The name set is a cheap first filter; the key check then confirms the field against its
        // file and base table.
        const bool global = m_globals.names.contains(field) && globalFieldKeyHeld(reference, table, field, fileName);
        memo.insert(memoKey, global);
        return global;
    }

    bool globalFieldKeyHeld(
        const XmlNode &reference, const QString &table, const QString &field, const QString &fileName) const
    {
        // Resolves the occurrence name to its element among the loaded files; an unknown
        // occurrence is not global.
        const XmlNode occurrence = TableOccurrenceLookup(m_files.xmlFileDataArray(), reference).tableOccurrence(table);
        if (occurrence.isNull())
            return false;
        const QString baseTable = attributeValue(occurrence, "baseTable");
        const XmlNode fileReferenceId = xpathFirstNode(occurrence, "./FileReference/@id");
        // Without a FileReference, the base table belongs to this file, so the key uses this
        // file's name.
        if (fileReferenceId.isNull())
            return m_globals.keys.contains(fileName + QStringLiteral("//") + baseTable + QStringLiteral("//") + field);
        // Otherwise the referenced file is looked up by id in the external data source catalog,
        // with the id quoted as an XPath literal.
        const XmlNode fileReference = xpathFirstNode(occurrence,
            QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=")
                + xpathLiteral(fileReferenceId.stringValue()) + QLatin1Char(']'));
        if (fileReference.isNull())
            return false;
        // Stored file links carry a ".//" prefix, so the reference's link gets the same prefix
        // before comparing.
        const QString link = QStringLiteral(".//") + attributeValue(fileReference, "link");
        // The first loaded file with a matching link decides. If no loaded file matches, the field
        // is treated as not global.
        for (const XMLFileDataPtr &file : m_files.xmlFileDataArray()) {
            if (file && file->fileLink == link)
                return m_globals.keys.contains(
                    file->fileName + QStringLiteral("//") + baseTable + QStringLiteral("//") + field);
        }
        return false;
    }

    QueryController &m_controller;
    const LoadedFiles &m_files;
    const DetailDataGenerator &m_detail;
    const Calculations::GlobalFieldMap &m_globals;
    RelationshipCrawler &m_crawler;
    bool m_aggregate;
};

// Calculations per slice: small enough that one large file spreads over the
// pool, large enough that a slice's memo pays off.
constexpr qsizetype kSliceSize = 256;

} // namespace

BrowserItemList Calculations::buildBrowserItemListForCalculations(const XmlNodeList &roots, bool byCategory)
{
    // With one root, the single-file query type is used and the categories hang on that root. With
    // several roots, the aggregate type and a null node are used.
    const bool single = roots.size() == 1;
    const XMLQueryType code = single ? XMLQueryType::calculation : XMLQueryType::calculation_AGGREGATE;
    const XmlNode categoryNode = single ? roots.first() : XmlNode();

    // One crawler and one global field map serve every slice of every root.
    auto crawler = RelationshipCrawler::create();
    crawler->xmlFileDataArray = m_files.xmlFileDataArray();
    const GlobalFieldMap globals = buildGlobalFieldMap();

    QList<RootInput> inputs(roots.size());
    // Each task writes only its own entry in inputs, which was sized beforehand.
    Dispatch::concurrentForEach(static_cast<std::size_t>(roots.size()), [&roots, &inputs](std::size_t i) {
        RootInput &input = inputs[static_cast<qsizetype>(i)];
        input.root = roots.at(static_cast<qsizetype>(i));
        input.fileName = xpathFirstStringValue(input.root, "/FMPReport/File/@name");
        input.candidates = xpathNodes(input.root, ".//Calculation");
    });

    QList<CalculationSlice> slices;
    for (qsizetype root = 0; root < inputs.size(); ++root) {
        const qsizetype count = inputs.at(root).candidates.size();
        // For example, 600 candidates give the slices [0,256), [256,512) and [512,600); a root
        // with no candidates gives no slice.
        for (qsizetype first = 0; first < count; first += kSliceSize) {
            CalculationSlice slice;
            slice.root = root;
            slice.first = first;
            slice.end = std::min(count, first + kSliceSize);
            slices.append(std::move(slice));
        }
    }
    const CalculationReader reader(m_controller, m_files, m_detail, globals, *crawler, roots.size() > 1);
    Dispatch::concurrentForEach(static_cast<std::size_t>(slices.size()), [&](std::size_t i) {
        CalculationSlice &slice = slices[static_cast<qsizetype>(i)];
        reader.read(inputs.at(slice.root), slice);
    });

    // Category items hold only a weak reference back to the controller.
    const std::weak_ptr<QueryController> self = m_controller.weak_from_this();
    BrowserItemList categories;
    for (int category = 0; category < CategoryCount; ++category) {
        BrowserItemList children;
        // Slices were appended root by root in range order, so concatenating them keeps document
        // order within each root.
        for (const CalculationSlice &slice : std::as_const(slices))
            children.append(slice.items[category]);
        auto item = BrowserItem::create(QString::fromUtf8(kCategoryTitles[category].name),
            QString::fromUtf8(kCategoryTitles[category].idManual), code, categoryNode, self, std::move(children));
        // The count of the category's children.
        item->detailData.insert(
            QStringLiteral("FIELDREFERENCES_ReferenceCount"), QString::number(item->children.size()));
        categories.append(std::move(item));
    }
    // Flat mode returns only the All list, and the other nine category items are discarded.
    if (!byCategory)
        return categories.at(All)->children;
    return categories;
}

} // namespace vantrel
