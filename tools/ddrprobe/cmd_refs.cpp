#include "probe.h"

#include "headlessimport.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

using Q = XMLQueryType;

QJsonArray itemsJson(const BrowserItemList &items)
{
    QJsonArray list;
    for (const BrowserItemPtr &item : items)
        list.append(itemJson(*item));
    return list;
}

// A field definition is used through its reference lists; every other
// element through its "references" list.
bool isFieldDefinition(const XmlNode &node)
{
    return node.hasName("Field") && nearestAncestor(node).hasName("FieldCatalog");
}

// refs SUMMARY PATH [--timing]: where the element of the item at PATH is
// used; --timing adds the milliseconds of the load, of finding the item (the
// lists on its path) and of its references (with their identifiers, also
// on their own).
int refsCommand(const QStringList &args)
{
    const bool timing = args.size() == 3 && args.at(2) == QLatin1String("--timing");
    if (args.size() != 2 && !timing)
        return fail(QStringLiteral("usage: refs SUMMARY PATH [--timing]"));
    QElapsedTimer timer;
    timer.start();
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    const qint64 loadMs = timer.restart();
    const PathLookup lookup = itemAtPath(ddr->state->browserContent, args.at(1));
    const qint64 pathMs = timer.restart();
    if (!lookup.found || !lookup.item)
        return fail(QStringLiteral("no item at \"") + lookup.failedAt + QStringLiteral("\" of ") + args.at(1));
    const XmlNode node = lookup.item->xmlNode;
    if (node.isNull())
        return fail(QStringLiteral("the item at ") + args.at(1) + QStringLiteral(" has no element"));
    QueryController &controller = *ddr->state->myQueryController;
    const XMLQueryType kind = isFieldDefinition(node) ? Q::tableFields_AllReferences : Q::references;
    // The list and every item's identifier, as the window shows them; the
    // JSON is made after the clock stops.
    const BrowserItemList references = controller.childrenForBrowserItem(node, kind);
    const qint64 listMs = timer.elapsed();
    (void)identifiersOf(references);
    const qint64 refsMs = timer.elapsed();
    QJsonObject result { { QStringLiteral("item"), lookup.item->name },
        { QStringLiteral("code"), queryTypeName(lookup.item->code) }, { QStringLiteral("list"), queryTypeName(kind) },
        { QStringLiteral("references"), itemsJson(references) } };
    if (timing) {
        result.insert(QStringLiteral("milliseconds"),
            QJsonObject { { QStringLiteral("load"), loadMs }, { QStringLiteral("path"), pathMs },
                { QStringLiteral("refs"), refsMs }, { QStringLiteral("identifiers"), refsMs - listMs } });
    }
    printJson(result);
    return 0;
}

struct UnreferencedList {
    const char *title;
    Q single;
    Q allFiles;
};

constexpr UnreferencedList kUnreferencedLists[] = {
    { "Fields", Q::unreferencedObjects_Fields, Q::unreferencedObjects_Fields_AGGREGATE },
    { "Layouts", Q::unreferencedObjects_Layouts, Q::unreferencedObjects_Layouts_AGGREGATE },
    { "Custom Functions", Q::unreferencedObjects_CustomFunctions, Q::unreferencedObjects_CustomFunctions_AGGREGATE },
    { "Scripts", Q::unreferencedObjects_Scripts, Q::unreferencedObjects_Scripts_AGGREGATE },
    { "Value Lists", Q::unreferencedObjects_ValueLists, Q::unreferencedObjects_ValueLists_AGGREGATE },
    { "Table Occurrences", Q::unreferencedObjects_TOs, Q::unreferencedObjects_TOs_AGGREGATE },
};

// unreferenced SUMMARY [FILE]: each unreferenced-object list of one file,
// or of all files.
int unreferencedCommand(const QStringList &args)
{
    if (args.size() != 1 && args.size() != 2)
        return fail(QStringLiteral("usage: unreferenced SUMMARY [FILE]"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    QueryController &controller = *ddr->state->myQueryController;
    XmlNode fileNode;
    if (args.size() == 2) {
        const XMLFileDataPtr file = controller.fileDataForName(args.at(1));
        if (!file || !file->xmlDocument || file->xmlDocument->isNull())
            return fail(QStringLiteral("no loaded file named ") + args.at(1));
        fileNode = file->xmlDocument->node();
    }
    QJsonObject lists;
    for (const UnreferencedList &list : kUnreferencedLists) {
        const BrowserItemList items = fileNode.isNull() ? controller.childrenForBrowserItem(XmlNode(), list.allFiles)
                                                        : controller.childrenForBrowserItem(fileNode, list.single);
        lists.insert(QString::fromUtf8(list.title), itemsJson(items));
    }
    printJson(lists);
    return 0;
}

const CommandRegistration refsRegistration("refs", "SUMMARY PATH [--timing]", refsCommand);
const CommandRegistration unreferencedRegistration("unreferenced", "SUMMARY [FILE]", unreferencedCommand);

} // namespace

} // namespace vantrel::probe
