// The Extended Privileges block: the extended privileges, and the active
// accounts that hold each of nine built-in ones through their privilege set.
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Pairs an extended privilege name with the store key its accounts go under.
struct BuiltInPrivilege {
    // Compared with the privilege item's name exactly, so case matters.
    const char *keyword;
    // Also the id of the kRows row that shows the share. Rows appear in kRows order, not in the
    // order of this table.
    const char *key;
};

// In the order the per-file step treats them.
const BuiltInPrivilege kBuiltIn[] = {
    { "fmwebdirect", "extendedPrivsWebDirectAccounts" },
    { "fmxdbc", "extendedPrivsODBCJDBCAccounts" },
    { "fmapp", "extendedPrivsFMPRemoteAccounts" },
    { "fmxml", "extendedPrivsXMLWebPubAccounts" },
    { "fmphp", "extendedPrivsPHPAccounts" },
    { "fmscriptdisabled", "extendedPrivsDisableApplescriptActiveXAccounts" },
    { "fmextscriptaccess", "extendedPrivsEnableApplescriptActiveXAccounts" },
    { "fmurlscript", "extendedPrivsEnableURLScriptsAccounts" },
    { "fmrest", "extendedPrivsEnableRestAccounts" },
};

// The active accounts of every privilege set that holds the privilege, set
// by set; a set name goes into the path as a literal, whatever it holds.
XmlNodeList activeAccountNodesForExtendedPrivilege(const BrowserItem &privilege)
{
    // Empty for a privilege item without a node.
    XmlNodeList accounts;
    if (!privilege.xmlNode)
        return accounts;
    // Each privilege set that lists this privilege. The accounts of each set are appended in turn.
    for (const XmlNode &set : xpathNodes(privilege.xmlNode, "./PrivilegeSetList/PrivilegeSet")) {
        // The path is absolute, so it searches the account catalog of the privilege's whole
        // report. xpathLiteral quotes the set name, so a name with quotes still forms a valid
        // path. Activity here is read from the status attribute, not from the ACCOUNT_Active
        // detail that activeAccounts uses.
        accounts += xpathNodes(privilege.xmlNode,
            QStringLiteral("/FMPReport/File/AccountCatalog/Account[@privilegeSet=")
                + xpathLiteral(attributeValue(set, "name")) + QStringLiteral(" and @status='Active']"));
    }
    return accounts;
}

void collectExtendedPrivileges(const Card &card, Card::DatumCommon &datum)
{
    const BrowserItemList privileges = card.resultsFor(K::extendedPrivileges, datum);
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"extendedPrivileges"_s, privileges);
    // Every key of kBuiltIn is inserted, even with an empty list, so each percent row finds its
    // id.
    for (const BuiltInPrivilege &builtIn : kBuiltIn) {
        const QString keyword = QString::fromLatin1(builtIn.keyword);
        XmlNodeList accounts;
        for (const BrowserItemPtr &privilege : privileges) {
            // More than one privilege item may carry the same name. Their accounts are then
            // concatenated.
            if (privilege->name == keyword)
                accounts += activeAccountNodesForExtendedPrivilege(*privilege);
        }
        // Account nodes become items only through the query controller. With no controller, or no
        // accounts found, the list is empty.
        store.insert(QString::fromLatin1(builtIn.key),
            card.myQueryController && !accounts.isEmpty()
                ? card.myQueryController->browserItemsForReferenceNodes(accounts)
                : BrowserItemList());
    }
    // The base of every percent row. It holds every active account, whether or not it holds any
    // extended privilege. For example, 3 WebDirect accounts out of 12 active accounts show as 25%.
    store.insert(u"activeAccounts"_s, itemsWhere(card.resultsFor(K::accounts, datum), isActiveAccount));
    // Runs after all eleven keys are stored, so it reaches every list.
    Card::tagDatumItems(datum);
}

// The count, then the share of active accounts holding each built-in
// privilege.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Extended Privilege Count"_s,
        .id = u"extendedPrivileges"_s,
        .itemName = u"Extended Privilege Count"_s,
        .query = K::extendedPrivileges,
        .help = u"Larger numbers of extended privileges suggest a granular feature control system based upon "
                u"extended privileges."_s,
        .label = u"extended privileges per file"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active WebDirect Accounts"_s,
        .id = u"extendedPrivsWebDirectAccounts"_s,
        .itemName = u"Active WebDirect Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Watch for number of WebDirect users conflicting with the available server licensing"_s,
        .label = u"of active accounts have WebDirect access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active FileMaker Remote Accounts"_s,
        .id = u"extendedPrivsFMPRemoteAccounts"_s,
        .itemName = u"Active FileMaker Remote Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Watch for number of FileMaker Remote users (particularly iOS users) conflicting with the "
                u"available server licensing"_s,
        .label = u"of active accounts have FileMaker Remote access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active PHP Accounts"_s,
        .id = u"extendedPrivsPHPAccounts"_s,
        .itemName = u"Active PHP Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Indicative of advanced web serving integration"_s,
        .label = u"of active accounts have PHP access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active ODBC/JDBC Accounts"_s,
        .id = u"extendedPrivsODBCJDBCAccounts"_s,
        .itemName = u"Active ODBC/JDBC Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Indicative of integration with remote systems. Depending upon the nature of the integration, "
                u"these connections may be brittle if affected by system changes"_s,
        .label = u"of active accounts have ODBC/JDBC access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active XML Accounts"_s,
        .id = u"extendedPrivsXMLWebPubAccounts"_s,
        .itemName = u"Active XML Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Indicative of integration with remote systems or web serving. Depending upon the nature of the "
                u"integration, these connections may be brittle if affected by system changes."_s,
        .label = u"of active accounts have XML access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active REST Accounts"_s,
        .id = u"extendedPrivsEnableRestAccounts"_s,
        .itemName = u"Active REST Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Indicative of integration with remote systems via REST API. Depending upon the nature of the "
                u"integration, these connections may be brittle if affected by system changes."_s,
        .label = u"of active accounts have REST API access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active Accounts with AppleScript and ActiveX <i>Disabled</i> (FMP15 only)"_s,
        .id = u"extendedPrivsDisableApplescriptActiveXAccounts"_s,
        .itemName = u"Active Accounts with AppleScript or ActiveX Disabled"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Active Accounts with AppleScript or ActiveX <i>Disabled</i>.  Based off of the extended "
                u"privilege 'fmscriptdisabled', which is respected only by FileMaker Pro 15.  FileMaker Pro 16 "
                u"replaced this with the extended privilege 'fmextscriptaccess' (i.e. FMP15 privilege sets opt "
                u"<i>out</i> of allowing AppleScript/ActiveX access, while FMP16 privilege sets opt <i>in</i>)."_s,
        .label = u"of active accounts have AppleScript and ActiveX <i>Disabled</i> (when using FMP15 only)"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active Accounts with AppleScript and ActiveX <i>Enabled</i> (FMP16+)"_s,
        .id = u"extendedPrivsEnableApplescriptActiveXAccounts"_s,
        .itemName = u"Active Accounts with AppleScript or ActiveX Enabled"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Active Accounts with AppleScript or ActiveX <i>Enabled</i>.  Based off of the extended "
                u"privilege 'fmextscriptaccess', which is respected by FileMaker Pro 16 and higher only.  "
                u"Previously FileMaker Pro 15 used the extended privilege 'fmscriptdisabled' (i.e. FMP15 "
                u"privilege sets opt <i>out</i> of allowing AppleScript/ActiveX access, while FMP16 privilege "
                u"sets opt <i>in</i>)."_s,
        .label = u"of active accounts have AppleScript and ActiveX <i>Enabled</i> (when using FMP16 and higher)"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active URL Script Accounts"_s,
        .id = u"extendedPrivsEnableURLScriptsAccounts"_s,
        .itemName = u"Active URL Scripts Accounts"_s,
        .query = K::accounts,
        .base = u"activeAccounts"_s,
        .help = u"Indicative of integration with external systems via URL (ex: mobile apps via URL callback). "
                u"Depending upon the nature of the integration, these connections may be brittle if affected by "
                u"system changes.<br><br>Opening a remote shared database via fmp URL and http(s) URL is NOT "
                u"affected. The new extended privilege only controls remote performing of FileMaker scripts."_s,
        .label = u"of active accounts can run scripts via URL"_s },
};

} // namespace

// Collects per file through collectExtendedPrivileges, then builds the rows of kRows under the
// title "Extended Privileges".
ReportCardAggregator::BlockPtr ReportCardAggregator::generateExtendedPrivilegesBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectExtendedPrivileges(*this, datum);
    }).block(u"Extended Privileges"_s, kRows);
}

} // namespace vantrel
