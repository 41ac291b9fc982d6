// The Accounts block: active and inactive accounts, how the active ones sign
// in and which privilege sets they use, the guest account, account
// management steps and files that open with a default account.
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <optional>

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Compared through detailIs, which needs the detail text to match exactly, so "true" or "TRUE"
// does not count as set.
const QLatin1StringView kTrue("True");

// The names of the three privilege sets FileMaker creates with every file
// (ids 1 to 3; 1 is full access). A set the file lacks has no name at all, so
// an account whose set name is empty never counts as using it.
std::array<std::optional<QString>, 3> standardPrivilegeSetNames(const XmlNode &file)
{
    // Each slot starts empty and stays empty when the file has no privilege set with that id;
    // usesSet then rejects every account for that slot.
    std::array<std::optional<QString>, 3> names;
    // The paths are absolute, so they are read from the root of the report that holds the given
    // node. Index i of this array fills slot i of names, which makes slot 0 the set with id 1.
    const char *const paths[] = { "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='1']/@name",
        "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='2']/@name",
        "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='3']/@name" };
    for (size_t i = 0; i < names.size(); ++i) {
        // Only the first match is taken if a report lists the same id more than once.
        if (const XmlNode name = xpathFirstNode(file, paths[i]))
            names[i] = name.stringValue();
    }
    return names;
}

// True when the account's ACCOUNT_PrivilegeSet detail equals the given name exactly. A missing
// name and a missing detail key both give false.
bool usesSet(const BrowserItem &account, const std::optional<QString> &name)
{
    const auto found = account.detailData.constFind(u"ACCOUNT_PrivilegeSet"_s);
    // The name is tested first, so *name is never read from an empty optional.
    return name && found != account.detailData.cend() && *found == *name;
}

// Reads the managedBy attribute from the account's own node. Callers check xmlNode before calling
// this.
QString managedBy(const BrowserItem &account) { return xpathFirstStringValue(account.xmlNode, "./@managedBy"); }

// A script step counts when its COMMON_FMPID detail is one of four codes. A step without that
// detail yields an empty string and fails every comparison.
bool isAccountManagementStep(const BrowserItem &step)
{
    const QString kind = step.detailData.value(u"COMMON_FMPID"_s);
    return kind == u"134" || kind == u"135" || kind == u"136" || kind == u"137";
}

// `fileItems`: the window's file list, read once before the steps fan out.
void collectAccounts(const Card &card, const BrowserItemList &fileItems, Card::DatumCommon &datum)
{
    // Read once from this file's report and shared by the standard-set test and the full-access
    // test below.
    const auto standard = standardPrivilegeSetNames(datum.node);
    const BrowserItemList accounts = card.resultsFor(K::accounts, datum);
    // Inactive means ACCOUNT_Active is exactly "False", and active (next line) means exactly
    // "True". An account with any other value, or with no such detail, falls in neither list, so
    // the two lists need not add up to all accounts.
    const BrowserItemList inactive = itemsWhere(accounts,
        [](const BrowserItem &account) { return detailIs(account, u"ACCOUNT_Active"_s, QLatin1StringView("False")); });
    const BrowserItemList active = itemsWhere(accounts, isActiveAccount);
    // An active account that uses any of the three standard sets. The custom-set list further down
    // is the rest of the active accounts.
    const BrowserItemList standardUsers = itemsWhere(active, [&standard](const BrowserItem &account) {
        return usesSet(account, standard[0]) || usesSet(account, standard[1]) || usesSet(account, standard[2]);
    });
    // Guests are picked from all accounts, active or not, by COMMON_FMPID "1". accountsGuestActive
    // narrows them later.
    const BrowserItemList guests = itemsWhere(accounts,
        [](const BrowserItem &account) { return detailIs(account, u"COMMON_FMPID"_s, QLatin1StringView("1")); });

    // The file's own item of the window's file list, told by its report.
    BrowserItemList defaultAccountFiles;
    // The file list is searched only when the report names an on-open account. An empty name
    // leaves defaultAccountFiles empty.
    if (!xpathFirstStringValue(datum.node, "/FMPReport/File/Options/OnOpen/Account/@name").isEmpty()) {
        // Matches the window's file items to this report by document identity. An item without a
        // node never matches.
        const BrowserItemList own = itemsWhere(fileItems, [&datum](const BrowserItem &file) {
            return file.xmlNode && file.xmlNode.documentIdentity() == datum.node.documentIdentity();
        });
        // Zero matches or several matches leave the list empty. A file therefore counts at most
        // once, and it does not count when its item cannot be singled out.
        if (own.size() == 1)
            defaultAccountFiles = own;
    }

    // Every key below is inserted even when its list is empty. The row specs in kRows name these
    // keys as their id and base.
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"accounts"_s, accounts);
    store.insert(u"accountsDisabled"_s, inactive);
    store.insert(u"accountsEnabled"_s, active);
    // An account is external when managedBy is exactly "External". An account without a node is
    // left out.
    store.insert(u"accountsEnabledExternal"_s, itemsWhere(active, [](const BrowserItem &account) {
        return account.xmlNode && managedBy(account) == u"External";
    }));
    // Every active account with a node whose managedBy value is neither "External" nor "FileMaker"
    // counts here.
    store.insert(u"accountsEnabledOAuth"_s, itemsWhere(active, [](const BrowserItem &account) {
        if (!account.xmlNode)
            return false;
        const QString manager = managedBy(account);
        return manager != u"External" && manager != u"FileMaker";
    }));
    // Full access is tested against the set with id 1 only.
    store.insert(u"accountsEnabledFullAccess"_s,
        itemsWhere(active, [&standard](const BrowserItem &account) { return usesSet(account, standard[0]); }));
    store.insert(u"accountsEnabledBlankPassword"_s, itemsWhere(active, [](const BrowserItem &account) {
        return detailIs(account, u"ACCOUNT_EmptyPassword"_s, kTrue);
    }));
    store.insert(u"accountsEnabledOverridePassword"_s, itemsWhere(active, [](const BrowserItem &account) {
        return detailIs(account, u"ACCOUNT_ChangePassword"_s, kTrue);
    }));
    store.insert(u"accountsEnabledStandardPrivilegeSets"_s, standardUsers);
    // Items are identified by address. itemsWhere keeps the same pointers, so standardUsers holds
    // the very objects found in active. Membership by address then splits active in two without
    // comparing names. For example, 10 active accounts with 3 standard users give 7 custom users.
    QSet<const BrowserItem *> standardSet;
    for (const BrowserItemPtr &user : standardUsers)
        standardSet.insert(user.get());
    store.insert(u"accountsEnabledCustomPrivilegeSets"_s,
        itemsWhere(active, [&standardSet](const BrowserItem &account) { return !standardSet.contains(&account); }));
    store.insert(u"accountsGuest"_s, guests);
    store.insert(u"accountsGuestActive"_s, itemsWhere(guests, isActiveAccount));
    // Steps come from this datum's flat step list and are kept only when they are account
    // management steps.
    store.insert(u"accountSteps"_s, itemsWhere(card.resultsFor(K::stepsFlat, datum), isAccountManagementStep));
    store.insert(u"onOpenAccountFiles"_s, defaultAccountFiles);
    // Called after the last insert, so it is applied to every list already in the store.
    Card::tagDatumItems(datum);
}

// A share of the active accounts.
Card::RowSpec activeShare(Card::RowSpec spec)
{
    // These four fields are overwritten whatever the caller passed, so every row built with
    // activeShare is a percent of accountsEnabled at indent 2.
    spec.figure = Figure::percent;
    spec.indent = 2;
    spec.query = K::accounts;
    spec.base = u"accountsEnabled"_s;
    return spec;
}

// Each id and base here names a key that collectAccounts stores. The guest row is written out in
// full because its base is accountsGuest rather than the active accounts.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Account Count"_s,
        .id = u"accounts"_s,
        .itemName = u"Accounts"_s,
        .query = K::accounts,
        .help = u"Watch for shared accounts (where the number of accounts does not match the number of users)."_s,
        .label = u"accounts per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Inactive Accounts"_s,
        .id = u"accountsDisabled"_s,
        .itemName = u"Inactive Accounts"_s,
        .query = K::accounts,
        .base = u"accounts"_s,
        .help = u"A high number of inactive accounts suggests that the account list may not be actively maintained."_s,
        .label = u"of accounts are inactive"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Active Accounts"_s,
        .id = u"accountsEnabled"_s,
        .itemName = u"Active Accounts"_s,
        .query = K::accounts,
        .base = u"accounts"_s,
        .help = u"Watch for shared accounts (where the number of active accounts does not match the number of "
                u"users)."_s,
        .label = u"of accounts are active"_s },
    activeShare({ .title = u"Externally Authenticated"_s,
        .id = u"accountsEnabledExternal"_s,
        .itemName = u"External Accounts"_s,
        .help
        = u"External Authentication is generally a plus, but it is definitely something you need to be aware of."_s,
        .label = u"of active accounts are externally authenticated"_s }),
    activeShare({ .title = u"OAuth Authenticated"_s,
        .id = u"accountsEnabledOAuth"_s,
        .itemName = u"OAuth Accounts"_s,
        .help
        = u"OAuth Authentication is new to FileMaker 16, and carries specific technical requirements and integration "
          u"issues."_s,
        .label = u"of active accounts are authenticated via OAuth"_s }),
    activeShare({ .title = u"Full Access"_s,
        .id = u"accountsEnabledFullAccess"_s,
        .itemName = u"Full Access Accounts"_s,
        .help = u"Too many full access accounts suggests too many users with unrestricted access."_s,
        .label = u"of active accounts have full access"_s }),
    { .figure = Figure::percent,
        .indent = 2,
        .title = u"Guest Access?"_s,
        .id = u"accountsGuestActive"_s,
        .itemName = u"Active Guest Accounts"_s,
        .query = K::accounts,
        .base = u"accountsGuest"_s,
        .help = u"Guest access is a potential vector for compromise of the system.  While there are valid uses for "
                u"guest access, it should generally be avoided."_s,
        .label = u"of guest accounts are active"_s },
    activeShare({ .title = u"Blank/No Password"_s,
        .id = u"accountsEnabledBlankPassword"_s,
        .itemName = u"Accounts With No Password"_s,
        .help = u"Accounts with no password are easily compromised.  Avoid if at all possible."_s,
        .label = u"of active accounts have no password"_s }),
    activeShare({ .title = u"Override Password on Next Login"_s,
        .id = u"accountsEnabledOverridePassword"_s,
        .itemName = u"Accounts With Temporary Password"_s,
        .help = u"Accounts set to override password password on next login generally have default or aged passwords."_s,
        .label = u"of active accounts will override password on next login"_s }),
    activeShare({ .title = u"Standard Privileges"_s,
        .id = u"accountsEnabledStandardPrivilegeSets"_s,
        .itemName = u"Accounts With Standard Privileges"_s,
        .help
        = u"High use of standard privilege sets suggests that privileges are not very granular.  It is likely that "
          u"some users have more (or less) access than is optimal."_s,
        .label = u"of active accounts use FileMaker-standard privilege sets"_s }),
    activeShare({ .title = u"Custom Privileges"_s,
        .id = u"accountsEnabledCustomPrivilegeSets"_s,
        .itemName = u"Accounts With Custom Privileges"_s,
        .help = u"As a system grows, it is easy for custom privileges to organically develop too much (or too little) "
                u"access."_s,
        .label = u"of active accounts use custom privilege sets"_s }),
    { .figure = Figure::filePercent,
        .title = u"Account Management Script Steps"_s,
        .id = u"accountSteps"_s,
        .itemName = u"Account Management Script Steps"_s,
        .query = K::steps,
        .help = u"It can helpful to have automated systems to manage account access, particularly in multi-file "
                u"systems.  However, caution must be exercised to ensure that these features do not become a vector "
                u"for attack."_s,
        .label = u"of files have account management script steps"_s },
    { .figure = Figure::filePercent,
        .title = u"Files with Default Accounts"_s,
        .id = u"onOpenAccountFiles"_s,
        .itemName = u"Files with Default Accounts"_s,
        .query = K::files,
        .help = u"Default accounts provide a malicious user with the ability to accces your file.  This can be a "
                u"powerful vector for attack.  Whenever possible, remove default access in File Options."_s,
        .label = u"of files have default accounts"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateAccountsBlock(const XmlNodeList &nodes)
{
    // Read once for the whole block, before any file is processed. With no query controller the
    // list is empty, and then no file counts as having a default account.
    const BrowserItemList fileItems = myQueryController ? myQueryController->browserItemFileList() : BrowserItemList();
    // fileItems is captured by reference. It is a local of this function and stays valid while
    // this statement runs.
    return runBlockFrame(nodes, [this, &fileItems](DatumCommon &datum) {
        collectAccounts(*this, fileItems, datum);
    }).block(u"Accounts"_s, kRows);
}

} // namespace vantrel
