// The Accounts block: active and inactive accounts, how the active ones sign
// in and which privilege sets they use, the guest account, account
// management steps and files that open with a default account.
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <optional>

namespace vantrel {

using namespace reportcard;

namespace {

const QLatin1StringView kTrue("True");

// The names of the three privilege sets FileMaker creates with every file
// (ids 1 to 3; 1 is full access). A set the file lacks has no name at all, so
// an account whose set name is empty never counts as using it.
std::array<std::optional<QString>, 3> standardPrivilegeSetNames(const XmlNode &file)
{
    std::array<std::optional<QString>, 3> names;
    const char *const paths[] = { "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='1']/@name",
        "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='2']/@name",
        "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='3']/@name" };
    for (size_t i = 0; i < names.size(); ++i) {
        if (const XmlNode name = xpathFirstNode(file, paths[i]))
            names[i] = name.stringValue();
    }
    return names;
}

bool usesSet(const BrowserItem &account, const std::optional<QString> &name)
{
    const auto found = account.detailData.constFind(QStringLiteral("ACCOUNT_PrivilegeSet"));
    return name && found != account.detailData.cend() && *found == *name;
}

QString managedBy(const BrowserItem &account) { return xpathFirstStringValue(account.xmlNode, "./@managedBy"); }

bool isAccountManagementStep(const BrowserItem &step)
{
    const QString kind = step.detailData.value(QStringLiteral("COMMON_FMPID"));
    return kind == u"134" || kind == u"135" || kind == u"136" || kind == u"137";
}

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateAccountsBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    // Read once before the steps fan out; nothing changes it meanwhile.
    const BrowserItemList fileItems = myQueryController ? myQueryController->browserItemFileList : BrowserItemList();
    const BlockFrame frame = runBlockFrame(nodes, [this, &fileItems](DatumCommon &datum) {
        const auto standard = standardPrivilegeSetNames(datum.node);
        const BrowserItemList accounts = resultsFor(K::accounts, datum);
        const BrowserItemList inactive = itemsWhere(accounts, [](const BrowserItem &account) {
            return detailIs(account, QStringLiteral("ACCOUNT_Active"), QLatin1StringView("False"));
        });
        const BrowserItemList active = itemsWhere(accounts, isActiveAccount);
        const BrowserItemList standardUsers = itemsWhere(active, [&standard](const BrowserItem &account) {
            return usesSet(account, standard[0]) || usesSet(account, standard[1]) || usesSet(account, standard[2]);
        });
        const BrowserItemList guests = itemsWhere(accounts, [](const BrowserItem &account) {
            return detailIs(account, QStringLiteral("COMMON_FMPID"), QLatin1StringView("1"));
        });

        // The file's own item of the window's file list, told by its report.
        BrowserItemList defaultAccountFiles;
        if (!xpathFirstStringValue(datum.node, "/FMPReport/File/Options/OnOpen/Account/@name").isEmpty()) {
            const BrowserItemList own = itemsWhere(fileItems, [&datum](const BrowserItem &file) {
                return file.xmlNode && file.xmlNode.documentIdentity() == datum.node.documentIdentity();
            });
            if (own.size() == 1)
                defaultAccountFiles = own;
        }

        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("accounts"), accounts);
        store.insert(QStringLiteral("accountsDisabled"), inactive);
        store.insert(QStringLiteral("accountsEnabled"), active);
        store.insert(QStringLiteral("accountsEnabledExternal"), itemsWhere(active, [](const BrowserItem &account) {
            return account.xmlNode && managedBy(account) == u"External";
        }));
        store.insert(QStringLiteral("accountsEnabledOAuth"), itemsWhere(active, [](const BrowserItem &account) {
            if (!account.xmlNode)
                return false;
            const QString manager = managedBy(account);
            return manager != u"External" && manager != u"FileMaker";
        }));
        store.insert(QStringLiteral("accountsEnabledFullAccess"),
            itemsWhere(active, [&standard](const BrowserItem &account) { return usesSet(account, standard[0]); }));
        store.insert(QStringLiteral("accountsEnabledBlankPassword"), itemsWhere(active, [](const BrowserItem &account) {
            return detailIs(account, QStringLiteral("ACCOUNT_EmptyPassword"), kTrue);
        }));
        store.insert(
            QStringLiteral("accountsEnabledOverridePassword"), itemsWhere(active, [](const BrowserItem &account) {
                return detailIs(account, QStringLiteral("ACCOUNT_ChangePassword"), kTrue);
            }));
        store.insert(QStringLiteral("accountsEnabledStandardPrivilegeSets"), standardUsers);
        QSet<const BrowserItem *> standardSet;
        for (const BrowserItemPtr &user : standardUsers)
            standardSet.insert(user.get());
        store.insert(QStringLiteral("accountsEnabledCustomPrivilegeSets"),
            itemsWhere(active, [&standardSet](const BrowserItem &account) { return !standardSet.contains(&account); }));
        store.insert(QStringLiteral("accountsGuest"), guests);
        store.insert(QStringLiteral("accountsGuestActive"), itemsWhere(guests, isActiveAccount));
        store.insert(
            QStringLiteral("accountSteps"), itemsWhere(resultsFor(K::stepsFlat, datum), isAccountManagementStep));
        store.insert(QStringLiteral("onOpenAccountFiles"), defaultAccountFiles);
        tagDatumItems(datum);
    });

    const QString all = QStringLiteral("accounts");
    const QString active = QStringLiteral("accountsEnabled");
    const QString once = indentSpaces;
    const QString twice = indentSpaces + indentSpaces;
    auto block = std::make_shared<Block>(QStringLiteral("Accounts"));
    block->rows.append(frame.countRow(QStringLiteral("Account Count"), all, QStringLiteral("Accounts"), K::accounts,
        QStringLiteral("Watch for shared accounts (where the number of accounts does not match the number of users)."),
        QStringLiteral("accounts per file average")));
    block->rows.append(frame.percentRow(once + QStringLiteral("Inactive Accounts"), QStringLiteral("accountsDisabled"),
        QStringLiteral("Inactive Accounts"), K::accounts, all,
        QStringLiteral(
            "A high number of inactive accounts suggests that the account list may not be actively maintained."),
        QStringLiteral("of accounts are inactive")));
    block->rows.append(frame.percentRow(once + QStringLiteral("Active Accounts"), active,
        QStringLiteral("Active Accounts"), K::accounts, all,
        QStringLiteral("Watch for shared accounts (where the number of active accounts does not match the number of "
                       "users)."),
        QStringLiteral("of accounts are active")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Externally Authenticated"),
        QStringLiteral("accountsEnabledExternal"), QStringLiteral("External Accounts"), K::accounts, active,
        QStringLiteral(
            "External Authentication is generally a plus, but it is definitely something you need to be aware of."),
        QStringLiteral("of active accounts are externally authenticated")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("OAuth Authenticated"),
        QStringLiteral("accountsEnabledOAuth"), QStringLiteral("OAuth Accounts"), K::accounts, active,
        QStringLiteral("OAuth Authentication is new to FileMaker 16, and carries specific technical requirements and "
                       "integration issues."),
        QStringLiteral("of active accounts are authenticated via OAuth")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Full Access"),
        QStringLiteral("accountsEnabledFullAccess"), QStringLiteral("Full Access Accounts"), K::accounts, active,
        QStringLiteral("Too many full access accounts suggests too many users with unrestricted access."),
        QStringLiteral("of active accounts have full access")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Guest Access?"), QStringLiteral("accountsGuestActive"),
        QStringLiteral("Active Guest Accounts"), K::accounts, QStringLiteral("accountsGuest"),
        QStringLiteral("Guest access is a potential vector for compromise of the system.  While there are valid uses "
                       "for guest access, it should generally be avoided."),
        QStringLiteral("of guest accounts are active")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Blank/No Password"),
        QStringLiteral("accountsEnabledBlankPassword"), QStringLiteral("Accounts With No Password"), K::accounts,
        active, QStringLiteral("Accounts with no password are easily compromised.  Avoid if at all possible."),
        QStringLiteral("of active accounts have no password")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Override Password on Next Login"),
        QStringLiteral("accountsEnabledOverridePassword"), QStringLiteral("Accounts With Temporary Password"),
        K::accounts, active,
        QStringLiteral("Accounts set to override password password on next login generally have default or aged "
                       "passwords."),
        QStringLiteral("of active accounts will override password on next login")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Standard Privileges"),
        QStringLiteral("accountsEnabledStandardPrivilegeSets"), QStringLiteral("Accounts With Standard Privileges"),
        K::accounts, active,
        QStringLiteral("High use of standard privilege sets suggests that privileges are not very granular.  It is "
                       "likely that some users have more (or less) access than is optimal."),
        QStringLiteral("of active accounts use FileMaker-standard privilege sets")));
    block->rows.append(frame.percentRow(twice + QStringLiteral("Custom Privileges"),
        QStringLiteral("accountsEnabledCustomPrivilegeSets"), QStringLiteral("Accounts With Custom Privileges"),
        K::accounts, active,
        QStringLiteral("As a system grows, it is easy for custom privileges to organically develop too much (or too "
                       "little) access."),
        QStringLiteral("of active accounts use custom privilege sets")));
    block->rows.append(frame.filePercentRow(QStringLiteral("Account Management Script Steps"),
        QStringLiteral("accountSteps"), QStringLiteral("Account Management Script Steps"), K::steps,
        QStringLiteral("It can helpful to have automated systems to manage account access, particularly in multi-file "
                       "systems.  However, caution must be exercised to ensure that these features do not become a "
                       "vector for attack."),
        QStringLiteral("of files have account management script steps")));
    block->rows.append(frame.filePercentRow(QStringLiteral("Files with Default Accounts"),
        QStringLiteral("onOpenAccountFiles"), QStringLiteral("Files with Default Accounts"), K::files,
        QStringLiteral("Default accounts provide a malicious user with the ability to accces your file.  This can be "
                       "a powerful vector for attack.  Whenever possible, remove default access in File Options."),
        QStringLiteral("of files have default accounts")));
    return block;
}

} // namespace vantrel
