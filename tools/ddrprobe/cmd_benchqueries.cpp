#include "probe.h"

#include "benchtiming.h"

#include "detail/detaildatagenerator.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>

#include <algorithm>
#include <cmath>

namespace vantrel::probe {

namespace {

using K = XMLQueryType;

// The number of items a list shows: "No Found Items" and the placeholders
// of lists not built yet count as none.
int itemCount(const BrowserItemList &list)
{
    return int(std::count_if(list.cbegin(), list.cend(), [](const BrowserItemPtr &item) {
        return item->code != K::nothingfoundindicator && item->code != K::tobeimplemented;
    }));
}

bool allUnimplemented(const BrowserItemList &list)
{
    return !list.isEmpty() && std::all_of(list.cbegin(), list.cend(), [](const BrowserItemPtr &item) {
        return item->code == K::tobeimplemented;
    });
}

bool startsWith(const QString &text, const char *prefix) { return text.startsWith(QLatin1String(prefix)); }

// The items of a list that are themselves lists, which the browser opens
// one level further to reach the results: the sub-categories of unreferenced
// objects, broken references and the TopCallStats log.
bool isCategoryItem(const BrowserItem &item)
{
    const QString kind = queryTypeName(item.code);
    if (startsWith(kind, "unreferencedObjects_"))
        return true;
    if (startsWith(kind, "brokenReferences") && kind != QLatin1String("brokenReferences"))
        return true;
    return startsWith(kind, "topCallStatsLogCollection");
}

struct Options {
    bool slow = true;
    bool detail = true;
    QString only; // when set, only the lists of that name (for profiling one)
};

struct Timed {
    BrowserItemList list;
    double ms = 0;
};

Timed timedChildren(QueryController &controller, const BrowserItem &item)
{
    QElapsedTimer timer;
    timer.start();
    Timed timed;
    timed.list = controller.childrenForBrowserItem(item.xmlNode, item.code);
    timed.ms = msSince(timer);
    return timed;
}

// The results of the whole-solution analyses, whose items are categories
// that come with their children: the children of the closing "All ..."
// category, or of all categories when there is none. -1 for other lists.
int resultCount(K code, const BrowserItemList &list)
{
    switch (code) {
    case K::calculations:
    case K::calculations_AGGREGATE:
    case K::indirectionSources:
    case K::indirectionSources_AGGREGATE:
    case K::brokenReferences:
    case K::brokenReferences_AGGREGATE:
        break;
    default:
        return -1;
    }
    if (list.isEmpty())
        return 0;
    if (list.last()->name.startsWith(QLatin1String("All ")))
        return itemCount(list.last()->children);
    int count = 0;
    for (const BrowserItemPtr &item : list)
        count += itemCount(item->children);
    return count;
}

QJsonObject listJson(const QString &name, K code, const Timed &timed)
{
    QJsonObject entry { { QStringLiteral("name"), name }, { QStringLiteral("code"), queryTypeName(code) },
        { QStringLiteral("items"), itemCount(timed.list) }, { QStringLiteral("ms"), rounded(timed.ms) } };
    if (const int results = resultCount(code, timed.list); results >= 0)
        entry.insert(QStringLiteral("results"), results);
    if (allUnimplemented(timed.list))
        entry.insert(QStringLiteral("unimplemented"), true);
    return entry;
}

// Times every list below a parent item (the children of each of its rows),
// and one level further for rows whose results are sub-categories. The lists
// are kept under their row names so that later stages can reuse them.
QJsonArray timeListsOf(QueryController &controller, const BrowserItemList &rows, const Options &options,
    QMap<QString, BrowserItemList> &kept)
{
    QJsonArray out;
    bool pastSeparator = false;
    for (const BrowserItemPtr &row : rows) {
        if (row->code == K::comment) {
            pastSeparator = true;
            continue;
        }
        if ((pastSeparator && !options.slow) || (!options.only.isEmpty() && row->name != options.only))
            continue;
        const Timed timed = timedChildren(controller, *row);
        QJsonObject entry = listJson(row->name, row->code, timed);
        QJsonArray subLists;
        for (const BrowserItemPtr &child : timed.list) {
            if (!isCategoryItem(*child))
                continue;
            const Timed sub = timedChildren(controller, *child);
            subLists.append(listJson(child->name, child->code, sub));
        }
        if (!subLists.isEmpty())
            entry.insert(QStringLiteral("subLists"), subLists);
        out.append(entry);
        kept.insert(row->name, timed.list);
    }
    return out;
}

BrowserItemPtr rootNamed(const BrowserItemList &roots, const QString &name)
{
    for (const BrowserItemPtr &root : roots) {
        if (root->name == name)
            return root;
        if (const BrowserItemPtr inner = rootNamed(root->children, name))
            return inner;
    }
    return nullptr;
}

enum class DetailGroup { Field, Step, LayoutObject, Other };

DetailGroup detailGroup(K code)
{
    const QString kind = queryTypeName(code);
    if (startsWith(kind, "tableField"))
        return DetailGroup::Field;
    if (code == K::step)
        return DetailGroup::Step;
    if (startsWith(kind, "layoutObject") && code != K::layoutObjectTrigger && code != K::layoutObjectFlat
        && code != K::layoutObject_Hierarchy)
        return DetailGroup::LayoutObject;
    return DetailGroup::Other;
}

struct GroupFigures {
    const char *key;
    const char *list; // the flat list the items come from
    const char *xpath; // the same elements counted straight from the reports
    int count = 0;
    double ms = 0;
    QMap<QString, int> byCode;
};

QJsonObject groupJson(const GroupFigures &group, int xpathCount)
{
    QJsonObject byCode;
    for (auto it = group.byCode.cbegin(); it != group.byCode.cend(); ++it)
        byCode.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("list"), QString::fromUtf8(group.list) },
        { QStringLiteral("count"), group.count }, { QStringLiteral("xpathCount"), xpathCount },
        { QStringLiteral("xpath"), QString::fromUtf8(group.xpath) }, { QStringLiteral("ms"), rounded(group.ms) },
        { QStringLiteral("usPerItem"), group.count ? rounded(group.ms * 1000.0 / group.count) : 0.0 },
        { QStringLiteral("byCode"), byCode } };
}

// Fills the detail data of every field, step and layout object, taking the
// items from the flat lists (the All Files ones, or each file's own when the
// DDR has a single file) and timing each detailDataForBrowserItem call.
QJsonObject timeDetailData(QueryController &controller, const QList<QMap<QString, BrowserItemList>> &sources)
{
    GroupFigures groups[] = {
        { "fields", "Fields (flat)", "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field", 0, 0, {} },
        { "steps", "Steps (flat)", "/FMPReport/File/ScriptCatalog//Script/StepList/Step", 0, 0, {} },
        { "layoutObjects", "Layout Objects (flat)(Slow)", "/FMPReport/File/LayoutCatalog//Layout//Object", 0, 0, {} },
    };
    int skipped = 0;
    QElapsedTimer timer;
    for (GroupFigures &group : groups) {
        const QString listName = QString::fromUtf8(group.list);
        for (const QMap<QString, BrowserItemList> &source : sources) {
            for (const BrowserItemPtr &item : source.value(listName)) {
                const DetailGroup kind = detailGroup(item->code);
                const bool wanted = (kind == DetailGroup::Field && qstrcmp(group.key, "fields") == 0)
                    || (kind == DetailGroup::Step && qstrcmp(group.key, "steps") == 0)
                    || (kind == DetailGroup::LayoutObject && qstrcmp(group.key, "layoutObjects") == 0);
                if (!wanted) {
                    if (item->code != K::nothingfoundindicator)
                        ++skipped;
                    continue;
                }
                if (kind == DetailGroup::LayoutObject) {
                    // A layout object's facts are not made by
                    // detailDataForBrowserItem but filled in place by the
                    // generator, as the layout object lists do.
                    const BrowserItemList one { item };
                    timer.start();
                    controller.detailDataGenerator().populateLayoutObjectDetailData(one);
                    group.ms += msSince(timer);
                } else {
                    timer.start();
                    DetailData data = controller.detailDataForBrowserItem(*item);
                    group.ms += msSince(timer);
                    item->detailData = std::move(data);
                }
                ++group.count;
                ++group.byCode[queryTypeName(item->code)];
            }
        }
    }

    QJsonObject out { { QStringLiteral("source"),
                          QStringLiteral(
                              "items of the flat lists above (All Files, or the file's own for a single file); "
                              "fields and steps through QueryController::detailDataForBrowserItem, layout "
                              "objects through DetailDataGenerator::populateLayoutObjectDetailData; "
                              "xpathCount counts the same elements in the reports") },
        { QStringLiteral("skippedItems"), skipped } };
    int total = 0;
    double totalMs = 0;
    for (const GroupFigures &group : groups) {
        int xpathCount = 0;
        for (const XMLFileDataPtr &file : controller.filesLargestFirst())
            xpathCount += int(xpathNodes(file->xmlDocument->node(), group.xpath).size());
        out.insert(QString::fromUtf8(group.key), groupJson(group, xpathCount));
        total += group.count;
        totalMs += group.ms;
    }
    out.insert(QStringLiteral("total"),
        QJsonObject { { QStringLiteral("count"), total }, { QStringLiteral("ms"), rounded(totalMs) },
            { QStringLiteral("usPerItem"), total ? rounded(totalMs * 1000.0 / total) : 0.0 } });
    return out;
}

// Times "where is it used" for a sample of the largest file's fields (all
// their references), scripts and layouts (their references lists): up to
// `perKind` elements spread evenly over each catalog.
QJsonObject timeElementReferences(QueryController &controller, const XmlNode &root, int perKind)
{
    struct Kind {
        const char *key;
        const char *xpath;
        K list;
    };
    const Kind kinds[] = {
        { "field", "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field", K::tableFields_AllReferences },
        { "script", "/FMPReport/File/ScriptCatalog//Script[not(parent::ScriptList)]", K::references },
        { "layout", "/FMPReport/File/LayoutCatalog//Layout", K::references },
    };
    QJsonObject out;
    QElapsedTimer timer;
    for (const Kind &kind : kinds) {
        const XmlNodeList elements = xpathNodes(root, kind.xpath);
        const qsizetype step = std::max<qsizetype>(1, elements.size() / std::max(1, perKind));
        int count = 0;
        int found = 0;
        double total = 0;
        double worst = 0;
        for (qsizetype i = 0; i < elements.size() && count < perKind; i += step) {
            timer.start();
            const BrowserItemList items = controller.childrenForBrowserItem(elements[i], kind.list);
            const double ms = msSince(timer);
            total += ms;
            worst = std::max(worst, ms);
            found += itemCount(items);
            ++count;
        }
        out.insert(QString::fromUtf8(kind.key),
            QJsonObject { { QStringLiteral("list"), queryTypeName(kind.list) }, { QStringLiteral("elements"), count },
                { QStringLiteral("items"), found }, { QStringLiteral("meanMs"), count ? rounded(total / count) : 0.0 },
                { QStringLiteral("maxMs"), rounded(worst) } });
    }
    return out;
}

// bench-queries SUMMARY [--no-slow] [--no-detail] [--only LIST]: loads the DDR as the
// window does and times, in one process: every list of the largest file,
// every All Files list, and the detail data of every field, step and layout
// object. Prints the figures as JSON.
int benchQueriesCommand(const QStringList &args)
{
    Options options;
    QString summary;
    const QString usage = QStringLiteral("usage: bench-queries SUMMARY [--no-slow] [--no-detail] [--only LIST]");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--only") && i + 1 < args.size())
            options.only = args.at(++i);
        else if (arg == QLatin1String("--no-slow"))
            options.slow = false;
        else if (arg == QLatin1String("--no-detail"))
            options.detail = false;
        else if (summary.isEmpty() && !arg.startsWith(QLatin1String("--")))
            summary = arg;
        else
            return fail(usage);
    }
    if (summary.isEmpty())
        return fail(usage);

    QString error;
    TimedImport load = importTimed(summary, error);
    if (!load.ddr)
        return fail(QStringLiteral("refused: ") + error);
    std::optional<HeadlessDDR> &ddr = load.ddr;
    const QueryControllerPtr controller = ddr->state->myQueryController;
    const double loadMs = load.ms;

    const XMLFileDataList files = controller->filesLargestFirst();
    if (files.isEmpty())
        return fail(QStringLiteral("no report was loaded"));
    const XMLFileDataPtr largest = files.first();

    BrowserItemPtr fileItem;
    for (const BrowserItemPtr &item : std::as_const(controller->browserItemFileList())) {
        if (item->name == largest->fileName)
            fileItem = item;
    }
    if (!fileItem)
        return fail(QStringLiteral("no file item for ") + largest->fileName);

    // (a) the fixed sub-categories of the largest file and each one's list.
    const Timed fileRows = timedChildren(*controller, *fileItem);
    QMap<QString, BrowserItemList> fileLists;
    const QJsonArray fileJson = timeListsOf(*controller, fileRows.list, options, fileLists);

    // (b) every All Files list (only a DDR of several files has that item).
    QMap<QString, BrowserItemList> allFilesLists;
    QJsonArray allFilesJson;
    const BrowserItemPtr allFiles = rootNamed(ddr->state->browserContent, QStringLiteral("All Files"));
    if (allFiles)
        allFilesJson = timeListsOf(*controller, allFiles->children, options, allFilesLists);

    QJsonObject out {
        { QStringLiteral("summary"), summary },
        { QStringLiteral("loadMs"), rounded(loadMs, 1) },
        { QStringLiteral("fileCount"), int(files.size()) },
        { QStringLiteral("largestFile"),
            QJsonObject { { QStringLiteral("name"), largest->fileName },
                { QStringLiteral("bytes"), double(largest->byteSize) },
                { QStringLiteral("rowsMs"), rounded(fileRows.ms) }, { QStringLiteral("lists"), fileJson } } },
        { QStringLiteral("allFiles"), allFilesJson },
    };

    // (c) where one field, script and layout are used.
    out.insert(
        QStringLiteral("elementReferences"), timeElementReferences(*controller, largest->xmlDocument->node(), 20));

    // (d) detail data of every field, step and layout object.
    if (options.detail) {
        QList<QMap<QString, BrowserItemList>> sources;
        if (allFiles) {
            sources.append(allFilesLists);
        } else {
            sources.append(fileLists);
        }
        if (!options.slow && allFiles) {
            // Layout Objects (flat) is a slow list; build it for the detail
            // figures all the same.
            for (const BrowserItemPtr &row : std::as_const(allFiles->children)) {
                if (row->code == K::layoutObjectsFlat_AGGREGATE)
                    sources.first().insert(row->name, controller->childrenForBrowserItem(row->xmlNode, row->code));
            }
        } else if (!options.slow) {
            for (const BrowserItemPtr &row : fileRows.list) {
                if (row->code == K::layoutObjectsFlat)
                    sources.first().insert(row->name, controller->childrenForBrowserItem(row->xmlNode, row->code));
            }
        }
        out.insert(QStringLiteral("detailData"), timeDetailData(*controller, sources));
    }
    printJson(out);
    return 0;
}

const CommandRegistration registration(
    "bench-queries", "SUMMARY [--no-slow] [--no-detail] [--only LIST]", benchQueriesCommand);

} // namespace

} // namespace vantrel::probe
