// The Privilege Sets block: sets with and without active accounts, and the
// sets in use (and their active accounts) that may edit records, layouts,
// scripts or value lists.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

using namespace reportcard;

namespace {

QString valueOf(const XmlNode &set, const char *xpath) { return xpathFirstStringValue(set, xpath); }
bool selects(const XmlNode &set, const char *xpath) { return !xpathFirstNode(set, xpath).isNull(); }

// Edit or delete limited by a calculation counts as granted: it is assumed
// to hold at least some of the time.
bool mayEditRecords(const XmlNode &set)
{
    const QString access = valueOf(set, "./Records/@value");
    if (access == u"CreateEdit" || access == u"CreateEditDelete")
        return true;
    return access == u"Custom"
        && selects(set,
            "./Records/TableList/Table/Edit[@value='True' or @value='Limited'] | "
            "./Records/TableList/Table/Delete[@value='True' or @value='Limited'] | "
            "./Records/TableList/Table/Create[@value='True']");
}

bool mayEditLayouts(const XmlNode &set)
{
    if (valueOf(set, "./Layouts/@allowCreation") == u"True")
        return true;
    const QString access = valueOf(set, "./Layouts/@value");
    return access == u"Modifiable"
        || (access == u"Custom" && selects(set, "./Layouts/LayoutList/Layout/LayoutAccess[@value='Modifiable']"));
}

bool mayEditScripts(const XmlNode &set)
{
    if (valueOf(set, "./Scripts/@allowCreation") == u"True")
        return true;
    const QString access = valueOf(set, "./Scripts/@value");
    return access == u"Modifiable"
        || (access == u"Custom" && selects(set, "./Scripts/ScriptList/Script/Access[@value='Modifiable']"));
}

bool mayEditValueLists(const XmlNode &set)
{
    if (valueOf(set, "./ValueLists/@allowCreation") == u"True")
        return true;
    const QString access = valueOf(set, "./ValueLists/@value");
    return access == u"Modifiable"
        || (access == u"Custom" && selects(set, "./ValueLists/ValueListList/ValueList/Access[@value='Modifiable']"));
}

struct EditArea {
    const char *setsKey;
    const char *accountsKey;
    bool (*admits)(const XmlNode &set);
};

const EditArea kAreas[] = {
    { "psaRecordEditPriv", "psaRecordEditAcct", mayEditRecords },
    { "psaLayoutEditPriv", "psaLayoutEditAcct", mayEditLayouts },
    { "psaScriptEditPriv", "psaScriptEditAcct", mayEditScripts },
    { "psaValueListEditPriv", "psaValueListEditAcct", mayEditValueLists },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generatePrivilegeSetsBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList sets = resultsFor(K::privilegeSets, datum);
        const BrowserItemList activeAccounts = itemsWhere(resultsFor(K::accounts, datum), isActiveAccount);
        auto withoutActiveAccounts = [](const BrowserItem &set) {
            return detailIs(set, QStringLiteral("PRIVILEGESET_ActiveAccountsCount"), QLatin1StringView("0"));
        };
        const BrowserItemList inUse
            = itemsWhere(sets, [&](const BrowserItem &set) { return !withoutActiveAccounts(set); });
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("privilegeSets"), sets);
        store.insert(QStringLiteral("activeAccounts"), activeAccounts);
        store.insert(QStringLiteral("privilegeSetsInactive"), itemsWhere(sets, withoutActiveAccounts));
        store.insert(QStringLiteral("privilegeSetsActive"), inUse);
        for (const EditArea &area : kAreas) {
            const BrowserItemList admitted = itemsWhere(
                inUse, [&area](const BrowserItem &set) { return set.xmlNode && area.admits(set.xmlNode); });
            QSet<QString> names;
            for (const BrowserItemPtr &set : admitted)
                names.insert(set->name);
            store.insert(QString::fromLatin1(area.setsKey), admitted);
            store.insert(
                QString::fromLatin1(area.accountsKey), itemsWhere(activeAccounts, [&names](const BrowserItem &account) {
                    const auto found = account.detailData.constFind(QStringLiteral("ACCOUNT_PrivilegeSet"));
                    return found != account.detailData.cend() && names.contains(*found);
                }));
        }
        tagDatumItems(datum);
    });

    const QString editHelp = QStringLiteral(
        "These %1 have the ability to edit some %2 somewhere, even if it is limited by a calculation.  Any "
        "calculation-limited editing is assumed to be true at least some of the time.");
    const QString countHelp = QStringLiteral("While there is often no remedy for it, large numbers of privilege sets "
                                             "may pose a maintenance challenge as the system grow with time.");
    const QString one = indentSpaces;
    auto block = std::make_shared<Block>(QStringLiteral("Privilege Sets"));
    block->rows.append(frame.countRow(QStringLiteral("Privilege Set Count"), QStringLiteral("privilegeSets"),
        QStringLiteral("Privilege Set Count"), K::privilegeSets, countHelp,
        QStringLiteral("privilege sets per file average")));
    block->rows.append(
        frame.percentRow(one + QStringLiteral("With Zero Active Accounts"), QStringLiteral("privilegeSetsInactive"),
            QStringLiteral("Privilege Sets Without Active Accounts"), K::privilegeSets, QStringLiteral("privilegeSets"),
            QStringLiteral("Privilege Sets without active accounts may indicate the presence of deprecated privilege "
                           "schemes."),
            QStringLiteral("of privilege sets have zero active accounts")));
    block->rows.append(frame.percentRow(one + QStringLiteral("With Active Accounts"),
        QStringLiteral("privilegeSetsActive"), QStringLiteral("Privilege Sets With Active Accounts"), K::privilegeSets,
        QStringLiteral("privilegeSets"), countHelp, QStringLiteral("of privilege sets contain active accounts")));

    struct AreaRows {
        const char *title; // "Record", "Layout" ...
        const char *thing; // "record", "layout" ...
        const EditArea &area;
    };
    const AreaRows areaRows[] = { { "Record", "record", kAreas[0] }, { "Layout", "layout", kAreas[1] },
        { "Script", "script", kAreas[2] }, { "Value List", "value list", kAreas[3] } };
    for (const AreaRows &rows : areaRows) {
        const QString title = QString::fromLatin1(rows.title);
        const QString thing = QString::fromLatin1(rows.thing);
        block->rows.append(frame.percentRow(one + one + title + QStringLiteral(" Edit Access"),
            QString::fromLatin1(rows.area.setsKey),
            QStringLiteral("Privilege Sets With ") + title + QStringLiteral(" Edit"), K::privilegeSets,
            QStringLiteral("privilegeSetsActive"), editHelp.arg(QStringLiteral("privilege sets"), thing),
            QStringLiteral("of privilege sets (with active accounts) permit ") + thing + QStringLiteral(" editing")));
        block->rows.append(frame.percentRow(one + one + one + title + QStringLiteral(" Edit Access - Accounts"),
            QString::fromLatin1(rows.area.accountsKey),
            QStringLiteral("Accounts With ") + title + QStringLiteral(" Edit"), K::accounts,
            QStringLiteral("activeAccounts"), editHelp.arg(QStringLiteral("accounts"), thing),
            QStringLiteral("of active accounts permit ") + thing + QStringLiteral(" editing")));
    }
    return block;
}

} // namespace vantrel
