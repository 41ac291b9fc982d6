#include "probe.h"

#include "headlessimport.h"
#include "query/querycontroller.h"

#include <cstdio>

namespace vantrel::probe {

namespace {

// page SUMMARY PATH: the whole HTML detail page of the item reached by PATH
// (item names from the root joined by "/"), as the window would show it
// after choosing the item. Prints the page itself, not JSON.
int pageCommand(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: page SUMMARY PATH"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);

    const PathLookup lookup = itemAtPath(ddr->state->browserContent, args.at(1));
    if (!lookup.found || !lookup.item)
        return fail(QStringLiteral("no item at \"") + lookup.failedAt + QStringLiteral("\" of ") + args.at(1));
    pullChildrenLikeWindow(*lookup.item);
    const QString page = ddr->state->myQueryController->sidebarHTMLForBrowserItem(*lookup.item);
    const QByteArray bytes = page.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

const CommandRegistration registration("page", "SUMMARY PATH   the HTML detail page of the item at PATH", pageCommand);

} // namespace

} // namespace vantrel::probe
