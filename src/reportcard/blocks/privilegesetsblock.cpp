// The Privilege Sets block: sets with and without active accounts, and the
// sets in use (and their active accounts) that may edit records, layouts,
// scripts or value lists.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// The first string value the XPath gives on the set's node.
QString valueOf(const XmlNode &set, const char *xpath) { return xpathFirstStringValue(set, xpath); }
// True when the XPath selects at least one node.
bool selects(const XmlNode &set, const char *xpath) { return !xpathFirstNode(set, xpath).isNull(); }

// Edit or delete limited by a calculation counts as granted: it is assumed
// to hold at least some of the time.
bool mayEditRecords(const XmlNode &set)
{
    // CreateEdit and CreateEditDelete grant editing outright. Custom grants it when any table
    // allows Edit or Delete as True or Limited, or Create as True. Any other access value gives
    // false.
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
    // Permission to create layouts counts as editing, whatever the access value.
    if (valueOf(set, "./Layouts/@allowCreation") == u"True")
        return true;
    const QString access = valueOf(set, "./Layouts/@value");
    // Modifiable grants editing outright; Custom needs at least one layout whose LayoutAccess is
    // Modifiable. mayEditScripts and mayEditValueLists follow the same pattern on their own
    // elements.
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

// One edit area: the store keys for its sets and for the active accounts that use them, and the
// test a set's XML node must pass.
struct EditArea {
    const char *setsKey;
    const char *accountsKey;
    bool (*admits)(const XmlNode &set);
};

// kRows takes these entries by index, so the order here is the order of the Record, Layout, Script
// and Value List rows.
const EditArea kAreas[] = {
    { "psaRecordEditPriv", "psaRecordEditAcct", mayEditRecords },
    { "psaLayoutEditPriv", "psaLayoutEditAcct", mayEditLayouts },
    { "psaScriptEditPriv", "psaScriptEditAcct", mayEditScripts },
    { "psaValueListEditPriv", "psaValueListEditAcct", mayEditValueLists },
};

void collectPrivilegeSets(const Card &card, Card::DatumCommon &datum)
{
    const BrowserItemList sets = card.resultsFor(K::privilegeSets, datum);
    // Only the accounts that isActiveAccount admits; every account row measures against this list.
    const BrowserItemList activeAccounts = itemsWhere(card.resultsFor(K::accounts, datum), isActiveAccount);
    auto withoutActiveAccounts = [](const BrowserItem &set) {
        return detailIs(set, u"PRIVILEGESET_ActiveAccountsCount"_s, QLatin1StringView("0"));
    };
    // inUse is the complement of the zero-count test, so each set lands in exactly one of
    // privilegeSetsInactive and privilegeSetsActive. A set whose count detail does not match "0"
    // counts as in use.
    const BrowserItemList inUse = itemsWhere(sets, [&](const BrowserItem &set) { return !withoutActiveAccounts(set); });
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"privilegeSets"_s, sets);
    store.insert(u"activeAccounts"_s, activeAccounts);
    store.insert(u"privilegeSetsInactive"_s, itemsWhere(sets, withoutActiveAccounts));
    store.insert(u"privilegeSetsActive"_s, inUse);
    for (const EditArea &area : kAreas) {
        // Only sets with active accounts and an XML node are tested.
        const BrowserItemList admitted
            = itemsWhere(inUse, [&area](const BrowserItem &set) { return set.xmlNode && area.admits(set.xmlNode); });
        // Accounts are matched to admitted sets by name through their ACCOUNT_PrivilegeSet detail.
        // An account without that detail never matches, and if two sets share a name, accounts
        // naming either one match.
        QSet<QString> names;
        for (const BrowserItemPtr &set : admitted)
            names.insert(set->name);
        store.insert(QString::fromLatin1(area.setsKey), admitted);
        store.insert(
            QString::fromLatin1(area.accountsKey), itemsWhere(activeAccounts, [&names](const BrowserItem &account) {
                const auto found = account.detailData.constFind(u"ACCOUNT_PrivilegeSet"_s);
                return found != account.detailData.cend() && names.contains(*found);
            }));
    }
    // Called once every key of this file is stored.
    Card::tagDatumItems(datum);
}

// Shared by the count row and the With Active Accounts row.
const QString kCountHelp = u"While there is often no remedy for it, large numbers of privilege sets may pose a "
                           u"maintenance challenge as the system grow with time."_s;

QString editHelp(const QString &holders, const QString &thing)
{
    // For example, holders "accounts" and thing "layout" read "These accounts have the ability to
    // edit some layout somewhere, ...".
    return u"These "_s + holders + u" have the ability to edit some "_s + thing
        + u" somewhere, even if it is limited by a calculation.  Any calculation-limited editing is assumed to be "
          u"true at least some of the time."_s;
}

// The two rows of an edit area: the sets in use that permit editing, and
// the active accounts that use them.
struct EditRows {
    // Refers to an entry of kAreas, which lives for the whole program.
    const EditArea &area;
    QString title; // "Record", "Layout" ...
    QString thing; // "record", "layout" ...
};

QList<Card::RowSpec> editRows(const EditRows &rows)
{
    const EditArea &area = rows.area;
    const QString &title = rows.title;
    const QString &thing = rows.thing;
    // The sets row is a percent of privilegeSetsActive at indent 2 and the accounts row a percent
    // of activeAccounts at indent 3, so each area shows its sets and then their accounts.
    return {
        { .figure = Figure::percent,
            .indent = 2,
            .title = title + u" Edit Access"_s,
            .id = QString::fromLatin1(area.setsKey),
            .itemName = u"Privilege Sets With "_s + title + u" Edit"_s,
            .query = K::privilegeSets,
            .base = u"privilegeSetsActive"_s,
            .help = editHelp(u"privilege sets"_s, thing),
            .label = u"of privilege sets (with active accounts) permit "_s + thing + u" editing"_s },
        { .figure = Figure::percent,
            .indent = 3,
            .title = title + u" Edit Access - Accounts"_s,
            .id = QString::fromLatin1(area.accountsKey),
            .itemName = u"Accounts With "_s + title + u" Edit"_s,
            .query = K::accounts,
            .base = u"activeAccounts"_s,
            .help = editHelp(u"accounts"_s, thing),
            .label = u"of active accounts permit "_s + thing + u" editing"_s },
    };
}

// Three base rows, then two rows per edit area in kAreas order: eleven rows in all.
const QList<Card::RowSpec> kRows = QList<Card::RowSpec> {
    { .figure = Figure::count, .title = u"Privilege Set Count"_s, .id = u"privilegeSets"_s,
        .itemName = u"Privilege Set Count"_s, .query = K::privilegeSets, .help = kCountHelp,
        .label = u"privilege sets per file average"_s },
    { .figure = Figure::percent, .indent = 1, .title = u"With Zero Active Accounts"_s,
        .id = u"privilegeSetsInactive"_s, .itemName = u"Privilege Sets Without Active Accounts"_s,
        .query = K::privilegeSets, .base = u"privilegeSets"_s,
        .help = u"Privilege Sets without active accounts may indicate the presence of deprecated privilege schemes."_s,
        .label = u"of privilege sets have zero active accounts"_s },
    { .figure = Figure::percent, .indent = 1, .title = u"With Active Accounts"_s, .id = u"privilegeSetsActive"_s,
        .itemName = u"Privilege Sets With Active Accounts"_s, .query = K::privilegeSets, .base = u"privilegeSets"_s,
        .help = kCountHelp, .label = u"of privilege sets contain active accounts"_s },
} + editRows({ .area = kAreas[0], .title = u"Record"_s, .thing = u"record"_s }) + editRows({ .area = kAreas[1], .title = u"Layout"_s, .thing = u"layout"_s })
    + editRows({ .area = kAreas[2], .title = u"Script"_s, .thing = u"script"_s }) + editRows({ .area = kAreas[3], .title = u"Value List"_s, .thing = u"value list"_s });

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generatePrivilegeSetsBlock(const XmlNodeList &nodes)
{
    // collectPrivilegeSets fills each datum it is handed; block() then builds kRows from the
    // stores.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectPrivilegeSets(*this, datum);
    }).block(u"Privilege Sets"_s, kRows);
}

} // namespace vantrel
