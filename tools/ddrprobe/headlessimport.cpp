#include "headlessimport.h"

#include "loading/importprocess.h"
#include "loading/recordingimporthost.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "platform/alerts.h"
#include "query/querycontroller.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

namespace vantrel::probe {

std::optional<HeadlessDDR> importHeadless(const QString &summaryPath, QString &error)
{
    RecordingAlerts alerts;
    Alerts *previousAlerts = Alerts::instance();
    Alerts::setInstance(&alerts);
    HeadlessDDR ddr;
    bool finished = false;
    bool refused = false;
    {
        RecordingImportHost host(*ddr.state);
        ImportProcess process(*ddr.state, host);
        QObject::connect(&process, &ImportProcess::importDone, [&] { finished = true; });
        QObject::connect(&process, &ImportProcess::summaryRefused, [&] { refused = true; });
        process.readFromPath(summaryPath);
        while (!finished && !refused)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Alerts::setInstance(previousAlerts);
    if (refused) {
        error = alerts.shown().isEmpty() ? QStringLiteral("summary refused") : alerts.shown().last().informative;
        return std::nullopt;
    }
    return ddr;
}

namespace {

using K = XMLQueryType;

// The kinds whose children the window shows exactly as the engine returns
// them: neither numbered nor sorted.
bool isFixedOrderKind(K code)
{
    const int v = queryTypeValue(code);
    // tableFieldText..tableFieldContainer, the shadow fields, the layout
    // objects, and the TopCallStats lists through calculations_AGGREGATE.
    if ((v >= 56 && v <= 63) || (v >= 65 && v <= 73) || (v >= 80 && v <= 101) || (v >= 271 && v <= 296))
        return true;
    switch (code) {
    case K::aggregates:
    case K::file:
    case K::table:
    case K::tableField:
    case K::layout:
    case K::layoutSeparator:
    case K::layoutTrigger:
    case K::layoutObjectTrigger:
    case K::themeDefaultStyle:
    case K::themeCustomStyle:
    case K::script:
    case K::scriptSeparator:
    case K::step:
    case K::customFunction:
    case K::account:
    case K::privilegeSet:
    case K::extendedPrivilege:
    case K::customMenuSet:
    case K::customMenu:
    case K::valueList:
    case K::valueListField:
    case K::valueListRemote:
    case K::relationship:
    case K::relationshipA:
    case K::relationshipB:
    case K::tableOccurrence:
    case K::layoutObjectFlat:
    case K::layoutObject_Hierarchy:
    case K::unreferencedObjects:
        return true;
    default:
        return false;
    }
}

const QString kImportOrdinal = QStringLiteral("COMMON_ImportOrdinal");

} // namespace

void pullChildrenLikeWindow(BrowserItem &item)
{
    if (item.detailsPulled || item.code == K::aggregates || item.code == K::files)
        return;
    const auto controller = item.queryController.lock();
    if (!controller)
        return;
    BrowserItemList children = controller->childrenForBrowserItem(item.xmlNode, item.code);
    if (!isFixedOrderKind(item.code)) {
        for (qsizetype j = 0; j < children.size(); ++j)
            children[j]->detailData.insert(kImportOrdinal, QString::number(j + 1));
        if (!preservesDDROrder(item.code))
            stableSortByLocalizedName(children, [](const BrowserItemPtr &child) { return child->name; });
    }
    for (const BrowserItemPtr &child : std::as_const(children)) {
        const DetailData &data = child->detailData;
        if (data.isEmpty() || (data.size() == 1 && data.contains(kImportOrdinal))) {
            DetailData merged = data;
            mergeDictionary(merged, controller->detailDataForBrowserItem(*child));
            child->setDetailData(std::move(merged));
        }
    }
    item.setChildren(std::move(children));
    item.detailsPulled = true;
}

namespace {

// The child whose name is the longest prefix of rest ending at a "/" or at
// the end; rest is cut after it.
BrowserItemPtr matchChild(const BrowserItemList &items, QString &rest)
{
    BrowserItemPtr best;
    qsizetype bestLength = -1;
    for (const BrowserItemPtr &item : items) {
        const qsizetype length = item->name.size();
        if (length <= bestLength || !rest.startsWith(item->name))
            continue;
        if (rest.size() == length || rest.at(length) == QLatin1Char('/')) {
            best = item;
            bestLength = length;
        }
    }
    if (best)
        rest = rest.mid(bestLength + 1);
    return best;
}

} // namespace

PathLookup itemAtPath(const BrowserItemList &roots, const QString &path)
{
    PathLookup lookup;
    QString rest = path;
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (rest.isEmpty()) {
        lookup.found = true;
        return lookup;
    }
    BrowserItemList level = roots;
    BrowserItemPtr current = matchChild(level, rest);
    // Several files put "Single Files" and "All Files" under one "Results".
    if (!current && roots.size() == 1 && roots.first()->name == QLatin1String("Results"))
        current = matchChild(roots.first()->children, rest);
    while (current) {
        if (rest.isEmpty()) {
            lookup.found = true;
            lookup.item = current;
            return lookup;
        }
        pullChildrenLikeWindow(*current);
        current = matchChild(current->children, rest);
    }
    lookup.failedAt = rest;
    return lookup;
}

} // namespace vantrel::probe
