// The Extended Privileges block: the extended privileges, and the active
// accounts that hold each of nine built-in ones through their privilege set.
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

using namespace reportcard;

namespace {

struct BuiltInPrivilege {
    const char *keyword;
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
    XmlNodeList accounts;
    if (!privilege.xmlNode)
        return accounts;
    for (const XmlNode &set : xpathNodes(privilege.xmlNode, "./PrivilegeSetList/PrivilegeSet")) {
        accounts += xpathNodes(privilege.xmlNode,
            QStringLiteral("/FMPReport/File/AccountCatalog/Account[@privilegeSet=")
                + xpathLiteral(attributeValue(set, "name")) + QStringLiteral(" and @status='Active']"));
    }
    return accounts;
}

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateExtendedPrivilegesBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList privileges = resultsFor(K::extendedPrivileges, datum);
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("extendedPrivileges"), privileges);
        for (const BuiltInPrivilege &builtIn : kBuiltIn) {
            const QString keyword = QString::fromLatin1(builtIn.keyword);
            XmlNodeList accounts;
            for (const BrowserItemPtr &privilege : privileges) {
                if (privilege->name == keyword)
                    accounts += activeAccountNodesForExtendedPrivilege(*privilege);
            }
            store.insert(QString::fromLatin1(builtIn.key),
                myQueryController && !accounts.isEmpty() ? myQueryController->browserItemsForReferenceNodes(accounts)
                                                         : BrowserItemList());
        }
        store.insert(QStringLiteral("activeAccounts"), itemsWhere(resultsFor(K::accounts, datum), isActiveAccount));
        tagDatumItems(datum);
    });

    struct PercentRow {
        const char *title;
        const char *key;
        const char *itemName;
        const char *label;
        const char *help;
    };
    const PercentRow rows[] = {
        { "Active WebDirect Accounts", "extendedPrivsWebDirectAccounts", "Active WebDirect Accounts",
            "of active accounts have WebDirect access",
            "Watch for number of WebDirect users conflicting with the available server licensing" },
        { "Active FileMaker Remote Accounts", "extendedPrivsFMPRemoteAccounts", "Active FileMaker Remote Accounts",
            "of active accounts have FileMaker Remote access",
            "Watch for number of FileMaker Remote users (particularly iOS users) conflicting with the available server "
            "licensing" },
        { "Active PHP Accounts", "extendedPrivsPHPAccounts", "Active PHP Accounts",
            "of active accounts have PHP access", "Indicative of advanced web serving integration" },
        { "Active ODBC/JDBC Accounts", "extendedPrivsODBCJDBCAccounts", "Active ODBC/JDBC Accounts",
            "of active accounts have ODBC/JDBC access",
            "Indicative of integration with remote systems. Depending upon the nature of the integration, these "
            "connections may be brittle if affected by system changes" },
        { "Active XML Accounts", "extendedPrivsXMLWebPubAccounts", "Active XML Accounts",
            "of active accounts have XML access",
            "Indicative of integration with remote systems or web serving. Depending upon the nature of the "
            "integration, these connections may be brittle if affected by system changes." },
        { "Active REST Accounts", "extendedPrivsEnableRestAccounts", "Active REST Accounts",
            "of active accounts have REST API access",
            "Indicative of integration with remote systems via REST API. Depending upon the nature of the "
            "integration, these connections may be brittle if affected by system changes." },
        { "Active Accounts with AppleScript and ActiveX <i>Disabled</i> (FMP15 only)",
            "extendedPrivsDisableApplescriptActiveXAccounts", "Active Accounts with AppleScript or ActiveX Disabled",
            "of active accounts have AppleScript and ActiveX <i>Disabled</i> (when using FMP15 only)",
            "Active Accounts with AppleScript or ActiveX <i>Disabled</i>.  Based off of the extended privilege "
            "'fmscriptdisabled', which is respected only by FileMaker Pro 15.  FileMaker Pro 16 replaced this with "
            "the extended privilege 'fmextscriptaccess' (i.e. FMP15 privilege sets opt <i>out</i> of allowing "
            "AppleScript/ActiveX access, while FMP16 privilege sets opt <i>in</i>)." },
        { "Active Accounts with AppleScript and ActiveX <i>Enabled</i> (FMP16+)",
            "extendedPrivsEnableApplescriptActiveXAccounts", "Active Accounts with AppleScript or ActiveX Enabled",
            "of active accounts have AppleScript and ActiveX <i>Enabled</i> (when using FMP16 and higher)",
            "Active Accounts with AppleScript or ActiveX <i>Enabled</i>.  Based off of the extended privilege "
            "'fmextscriptaccess', which is respected by FileMaker Pro 16 and higher only.  Previously FileMaker Pro "
            "15 used the extended privilege 'fmscriptdisabled' (i.e. FMP15 privilege sets opt <i>out</i> of "
            "allowing AppleScript/ActiveX access, while FMP16 privilege sets opt <i>in</i>)." },
        { "Active URL Script Accounts", "extendedPrivsEnableURLScriptsAccounts", "Active URL Scripts Accounts",
            "of active accounts can run scripts via URL",
            "Indicative of integration with external systems via URL (ex: mobile apps via URL callback). Depending "
            "upon the nature of the integration, these connections may be brittle if affected by system "
            "changes.<br><br>Opening a remote shared database via fmp URL and http(s) URL is NOT affected. The new "
            "extended privilege only controls remote performing of FileMaker scripts." },
    };

    auto block = std::make_shared<Block>(QStringLiteral("Extended Privileges"));
    block->rows.append(frame.countRow(QStringLiteral("Extended Privilege Count"), QStringLiteral("extendedPrivileges"),
        QStringLiteral("Extended Privilege Count"), K::extendedPrivileges,
        QStringLiteral("Larger numbers of extended privileges suggest a granular feature control system based upon "
                       "extended privileges."),
        QStringLiteral("extended privileges per file")));
    for (const PercentRow &row : rows) {
        block->rows.append(frame.percentRow(indentSpaces + QString::fromUtf8(row.title), QString::fromLatin1(row.key),
            QString::fromUtf8(row.itemName), K::accounts, QStringLiteral("activeAccounts"), QString::fromUtf8(row.help),
            QString::fromUtf8(row.label)));
    }
    return block;
}

} // namespace vantrel
