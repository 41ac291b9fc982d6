#include "probe.h"

#include "headlessimport.h"

#include <QtCore/QJsonArray>

namespace vantrel::probe {

namespace {

// children SUMMARY PATH: the children of the item reached by PATH (item
// names from the root joined by "/", as the browser shows them), in the
// order the window shows them; an empty PATH or "/" lists the roots.
int childrenCommand(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: children SUMMARY PATH"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);

    const BrowserItemList &roots = ddr->state->browserContent;
    const PathLookup lookup = itemAtPath(roots, args.at(1));
    if (!lookup.found)
        return fail(QStringLiteral("no item at \"") + lookup.failedAt + QStringLiteral("\" of ") + args.at(1));
    BrowserItemList children = roots;
    if (lookup.item) {
        pullChildrenLikeWindow(*lookup.item);
        children = lookup.item->children;
    }
    QJsonArray list;
    for (const BrowserItemPtr &child : std::as_const(children))
        list.append(itemJson(*child));
    printJson(list);
    return 0;
}

const CommandRegistration registration("children", "SUMMARY PATH", childrenCommand);

} // namespace

} // namespace vantrel::probe
