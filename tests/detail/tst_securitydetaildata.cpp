/*
 * Checks the detail data for accounts, privilege sets, extended privileges, custom menu sets,
 * custom menus and menu items, read from the families fixture by XPath and item type. It also
 * tests the shortcut text helper on its own. Values are compared as exact UTF-8 text, and list
 * values are expected as names joined by a comma and a space. The last test runs the query
 * controller over every element of those six kinds in the Orders.fmp12 sample.
 */
#include "familiesfixture.h"

#include "detail/securitydetaildata.h"
#include "model/elementlocations.h"

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::test::detail;

namespace {

using Expected = std::initializer_list<std::pair<const char *, const char *>>;

// Compares values only, with no separate presence check, so a test that needs the exact key set
// also compares sortedKeys or the size.
void expectValues(const DetailData &data, Expected expected)
{
    for (const auto &[key, value] : expected)
        EXPECT_EQ(utf8(data.value(QString::fromLatin1(key))), value) << key;
}

// An account is active only with status Active, so Guest and Cy give False. Cy also gives empty
// description and empty-password values rather than False.
TEST(SecurityDetailData, AccountsAreActiveOnlyWithStatusActive)
{
    const DetailData ada = familiesDetailData(QStringLiteral("//Account[@name='Ada']"), XMLQueryType::account);
    // Exactly seven keys; the remaining account cases check values only.
    EXPECT_EQ(sortedKeys(ada), sortedList({"COMMON_FMPID", "ACCOUNT_Active", "ACCOUNT_Type", "ACCOUNT_PrivilegeSet",
                                           "ACCOUNT_Description", "ACCOUNT_EmptyPassword", "ACCOUNT_ChangePassword"}));
    expectValues(ada, {{"COMMON_FMPID", "2"},
                       {"ACCOUNT_Active", "True"},
                       {"ACCOUNT_Type", "FileMaker"},
                       {"ACCOUNT_PrivilegeSet", "Owner's Set"},
                       {"ACCOUNT_Description", "Bookkeeper"},
                       {"ACCOUNT_EmptyPassword", "False"},
                       {"ACCOUNT_ChangePassword", "True"}});
    expectValues(familiesDetailData(QStringLiteral("//Account[@name='[Guest]']"), XMLQueryType::account),
                 {{"ACCOUNT_Active", "False"}, {"ACCOUNT_EmptyPassword", "True"}});
    expectValues(familiesDetailData(QStringLiteral("//Account[@name='Cy']"), XMLQueryType::account),
                 {{"ACCOUNT_Active", "False"}, {"ACCOUNT_Description", ""}, {"ACCOUNT_EmptyPassword", ""}});
}

TEST(SecurityDetailData, PrivilegeSetFindsItsActiveAccountsDespiteAnApostrophe)
{
    // The @comment predicate narrows the id match to PrivilegeSet elements that carry a comment
    // attribute.
    const DetailData set = familiesDetailData(QStringLiteral("//PrivilegeSet[@id='4' and @comment]"),
                                              XMLQueryType::privilegeSet);
    // All 21 keys are listed below, so together the size check and the value checks fix the whole
    // map, including the leading blank in values such as " Editing".
    EXPECT_EQ(set.size(), 21);
    expectValues(set, {{"COMMON_FMPID", "4"},
                       {"PRIVILEGESET_Description", "owners only"},
                       // Cy has no status: not active, not listed.
                       {"PRIVILEGESET_ActiveAccounts", "Ada, Ben"},
                       {"PRIVILEGESET_ActiveAccountsCount", "2"},
                       {"PRIVILEGESET_AllowModifyPassword", "True"},
                       {"PRIVILEGESET_ManageExtended", "False"},
                       {"PRIVILEGESET_IdleDisconnect", "True"},
                       {"PRIVILEGESET_OverrideValidation", "False"},
                       {"PRIVILEGESET_Exporting", "True"},
                       {"PRIVILEGESET_Printing", "False"},
                       {"PRIVILEGESET_Menu", " Editing"},
                       {"PRIVILEGESET_RecordValue", " Create Edit Delete"},
                       {"PRIVILEGESET_ScriptValue", " Executable Only"},
                       {"PRIVILEGESET_ScriptCreation", "False"},
                       {"PRIVILEGESET_LayoutValue", " View Only"},
                       {"PRIVILEGESET_LayoutCreation", "False"},
                       {"PRIVILEGESET_ValueListValue", " Modifiable"},
                       {"PRIVILEGESET_ValueListCreation", "True"},
                       {"PRIVILEGESET_DaysToPasswordExpire", "30"},
                       {"PRIVILEGESET_PasswordMinLength", "8"},
                       {"PRIVILEGESET_ExtendedPrivileges", "fmwebdirect, fmurlscript"}});

    // Set 5 has no active account, so the list is empty while the count is "0" rather than empty.
    expectValues(familiesDetailData(QStringLiteral("//PrivilegeSet[@id='5' and @comment]"), XMLQueryType::privilegeSet),
                 {{"PRIVILEGESET_ActiveAccounts", ""},
                  {"PRIVILEGESET_ActiveAccountsCount", "0"},
                  {"PRIVILEGESET_RecordValue", ""},
                  {"PRIVILEGESET_ExtendedPrivileges", "fmwebdirect"}});
}

TEST(SecurityDetailData, ExtendedPrivilegeDescriptionAndSets)
{
    // The description is the one for the privilege's name, and the sets that hold the privilege
    // are listed by name, joined with ", ".
    expectValues(familiesDetailData(QStringLiteral("//ExtendedPrivilege[@name='fmwebdirect']"),
                                    XMLQueryType::extendedPrivilege),
                 {{"COMMON_FMPID", "1"},
                  {"EXTENDEDPRIVILEGE_Description", "Access via FileMaker WebDirect"},
                  {"EXTENDEDPRIVILEGE_PrivilegeSets", "Owner's Set, Empty Set"}});
    expectValues(familiesDetailData(QStringLiteral("//ExtendedPrivilege[@name='fmurlscript']"),
                                    XMLQueryType::extendedPrivilege),
                 {{"EXTENDEDPRIVILEGE_Description", "Allow URLs to perform FileMaker scripts (FMP16+ only)"}});
}

TEST(CustomMenuDetailData, MenuSetsAndTheFilesDefault)
{
    // The predicates pick the Orders Menus entry that has an id and a menu list. All five of its
    // keys are checked, and the set is the file's default. Plain Menus, with no menus, gives the
    // count "0", an empty list and False.
    const DetailData orders =
        familiesDetailData(QStringLiteral("//CustomMenuSet[@name='Orders Menus' and @id and CustomMenuList]"),
                           XMLQueryType::customMenuSet);
    EXPECT_EQ(orders.size(), 5);
    expectValues(orders, {{"COMMON_FMPID", "2"},
                          {"CUSTOMMENUSET_Comment", "Installed at start"},
                          {"CUSTOMMENUSET_MenuCount", "2"},
                          {"CUSTOMMENUSET_Menus", "Orders, [Go to Layout]"},
                          {"CUSTOMMENUSET_Default", "True"}});
    expectValues(familiesDetailData(QStringLiteral("//CustomMenuSet[@name='Plain Menus']"), XMLQueryType::customMenuSet),
                 {{"CUSTOMMENUSET_MenuCount", "0"}, {"CUSTOMMENUSET_Menus", ""}, {"CUSTOMMENUSET_Default", "False"}});
}

TEST(CustomMenuDetailData, MenusWithModesPlatformsAndSets)
{
    const DetailData orders =
        familiesDetailData(QStringLiteral("//CustomMenuCatalog/CustomMenu[@id='25']"), XMLQueryType::customMenu);
    // Ten keys: nine are compared as text, and CUSTOMMENU_MenuItems is only required to be
    // non-empty.
    EXPECT_EQ(orders.size(), 10);
    expectValues(orders, {{"COMMON_FMPID", "25"},
                          {"CUSTOMMENU_Comment", "Order commands"},
                          {"CUSTOMMENU_BaseMenuName", "Records"},
                          {"CUSTOMMENU_DisplayTitle", "\"Orders\""},
                          {"CUSTOMMENU_MenuSets", "Orders Menus"},
                          {"CUSTOMMENU_MenuItemCount", "2"},
                          {"CUSTOMMENU_Modes", "Browse, Find, Preview"},
                          {"CUSTOMMENU_Platforms", "Windows"},
                          {"CUSTOMMENU_InstallCalc", "True"}});
    EXPECT_FALSE(orders.value(QStringLiteral("CUSTOMMENU_MenuItems")).isEmpty());

    // Menu 7 shows a single mode and both platforms joined with ", ". Menu 26 belongs to no set
    // and has no items and no mode, so those values are empty and the count is "0".
    expectValues(familiesDetailData(QStringLiteral("//CustomMenuCatalog/CustomMenu[@id='7']"), XMLQueryType::customMenu),
                 {{"CUSTOMMENU_Modes", "Browse"}, {"CUSTOMMENU_Platforms", "Mac, Windows"}});
    expectValues(familiesDetailData(QStringLiteral("//CustomMenuCatalog/CustomMenu[@id='26']"), XMLQueryType::customMenu),
                 {{"CUSTOMMENU_MenuSets", ""}, {"CUSTOMMENU_MenuItemCount", "0"}, {"CUSTOMMENU_Modes", ""}});
}

TEST(CustomMenuDetailData, MenuItemTypesShortcutsAndSubmenus)
{
    const DetailData command = familiesDetailData(
        QStringLiteral("//CustomMenu[@id='25']/MenuItemList/MenuItem[1]"), XMLQueryType::menuItem);
    // A menu item has five keys and, unlike the other kinds here, no COMMON_FMPID, which is why
    // the sample-wide test skips the id check for menu items.
    EXPECT_EQ(sortedKeys(command), sortedList({"CUSTOMMENUITEM_Type", "CUSTOMMENUITEM_InstallWhen",
                                               "CUSTOMMENUITEM_SubMenuItems", "CUSTOMMENUITEM_Shortcut",
                                               "CUSTOMMENUITEM_Step"}));
    // The command item's shortcut has the same text as the ShiftCommand case of the shortcut suite
    // below.
    expectValues(command, {{"CUSTOMMENUITEM_Type", "Command"},
                           {"CUSTOMMENUITEM_InstallWhen", "Get ( AccountName ) ≠ \"Guest\""},
                           {"CUSTOMMENUITEM_SubMenuItems", ""},
                           {"CUSTOMMENUITEM_Shortcut", "Shift+Command + N"},
                           {"CUSTOMMENUITEM_Step", "Perform Script [ “New Order” ]"}});

    const DetailData submenu = familiesDetailData(
        QStringLiteral("//CustomMenu[@id='25']/MenuItemList/MenuItem[2]"), XMLQueryType::menuItem);
    EXPECT_EQ(utf8(submenu.value(QStringLiteral("CUSTOMMENUITEM_Type"))), "Submenu");
    // The submenu's one item, a separator, described as the menu list describes it.
    const XmlNode separator = familiesNode(QStringLiteral("//CustomMenu[@id='7']/MenuItemList/MenuItem"));
    // Compared as the raw QString against customMenuItemDescription of menu 7's separator; the
    // non-empty check that follows keeps two empty texts from passing.
    EXPECT_EQ(submenu.value(QStringLiteral("CUSTOMMENUITEM_SubMenuItems")), customMenuItemDescription(separator));
    EXPECT_FALSE(submenu.value(QStringLiteral("CUSTOMMENUITEM_SubMenuItems")).isEmpty());

    // A separator stays a separator even when it claims to be a submenu.
    EXPECT_EQ(utf8(familiesDetailData(QStringLiteral("//CustomMenu[@id='7']/MenuItemList/MenuItem"), XMLQueryType::menuItem)
                       .value(QStringLiteral("CUSTOMMENUITEM_Type"))),
              "Separator");
}

// key and modifier are the raw attribute texts passed to menuItemShortcutText, and text is the
// expected result.
struct ShortcutCase {
    const char *name;
    const char *key;
    const char *modifier;
    const char *text;
};

class MenuItemShortcut : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(MenuItemShortcut, Text)
{
    const ShortcutCase &c = GetParam();
    // The key is read as a decimal character code, e.g. 78 gives "N", 120 "x" and 128512 a
    // character beyond the basic plane. A missing or non-numeric key gives empty text even with
    // modifier 17. Key 0 and a negative key keep the modifier prefix and its " + " but add no
    // character.
    EXPECT_EQ(utf8(vantrel::detail::menuItemShortcutText(QString::fromUtf8(c.key), QString::fromUtf8(c.modifier))),
              c.text);
}

// The cases pair modifier bits with names: 1 Shift, 2 Caps Lock, 4 Ctrl, 8 Alt/Option and 16
// Command, written in that order and joined by '+'. For example, 17 = 16 + 1 gives
// "Shift+Command", and 12 = 8 + 4 gives "Ctrl+Alt/Option". A modifier of 0, 32, empty or
// non-numeric adds no prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuItemShortcut,
    ::testing::Values(ShortcutCase{"ShiftCommand", "78", "17", "Shift+Command + N"},
                      ShortcutCase{"EveryModifier", "49", "31", "Shift+Caps Lock+Ctrl+Alt/Option+Command + 1"},
                      ShortcutCase{"CtrlAlt", "120", "12", "Ctrl+Alt/Option + x"},
                      // No modifier bit: the bare character, without a dangling " + ".
                      ShortcutCase{"ModifierZero", "78", "0", "N"},
                      ShortcutCase{"BitsBeyondTheFive", "78", "32", "N"},
                      ShortcutCase{"NoModifier", "78", "", "N"},
                      ShortcutCase{"ModifierNotANumber", "78", "shift", "N"},
                      ShortcutCase{"NoKey", "", "17", ""}, ShortcutCase{"KeyNotANumber", "N", "17", ""},
                      ShortcutCase{"KeyWithBlank", " 78", "", ""},
                      ShortcutCase{"BeyondTheBasicPlane", "128512", "16", "Command + 😀"},
                      // Codes no XML character reference may name add nothing.
                      ShortcutCase{"KeyZero", "0", "16", "Command + "}, ShortcutCase{"Surrogate", "55357", "", ""},
                      ShortcutCase{"BeyondUnicode", "1114112", "", ""}, ShortcutCase{"Negative", "-78", "1", "Shift + "}),
    [](const ::testing::TestParamInfo<ShortcutCase> &info) { return std::string(info.param.name); });

TEST(SecurityDetailData, EverySecurityAndMenuElementOfTheSampleGetsItsKeys)
{
    // The six catalogs and the item type each is queried with; every XPath must match at least one
    // sample element, so an empty catalog fails instead of passing with nothing checked.
    const std::pair<const char *, XMLQueryType> catalogs[] = {
        {"//AccountCatalog/Account", XMLQueryType::account},
        {"//PrivilegesCatalog/PrivilegeSet", XMLQueryType::privilegeSet},
        {"//ExtendedPrivilegeCatalog/ExtendedPrivilege", XMLQueryType::extendedPrivilege},
        {"//CustomMenuSetCatalog/CustomMenuSet", XMLQueryType::customMenuSet},
        {"//CustomMenuCatalog/CustomMenu", XMLQueryType::customMenu},
        {"//CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem", XMLQueryType::menuItem},
    };
    const QueryControllerPtr &controller = sampleController();
    for (const auto &[xpath, code] : catalogs) {
        const XmlNodeList nodes = sampleNodes(QStringLiteral("Orders.fmp12"), QString::fromLatin1(xpath));
        EXPECT_FALSE(nodes.isEmpty()) << xpath;
        for (const XmlNode &node : nodes) {
            // Goes through the sample's query controller rather than a fresh DetailDataGenerator,
            // and every element must get non-empty data.
            const DetailData data = controller->detailDataForBrowserItem(*itemFor(node, code));
            EXPECT_FALSE(data.isEmpty()) << xpath;
            // Menu items have no COMMON_FMPID key, so only the other kinds are checked against
            // their id attribute.
            if (code != XMLQueryType::menuItem) {
                EXPECT_EQ(data.value(QStringLiteral("COMMON_FMPID")), attributeValue(node, "id")) << xpath;
            }
        }
    }
    // The sample's options name "Orders Menus" as the default set.
    const XmlNode orderMenus =
        sampleNodes(QStringLiteral("Orders.fmp12"), QStringLiteral("//CustomMenuSetCatalog/CustomMenuSet[@name='Orders Menus']"))
            .value(0);
    // value(0) takes the first match, and the set named as default in the sample's options must
    // report "True".
    EXPECT_EQ(utf8(controller->detailDataForBrowserItem(*itemFor(orderMenus, XMLQueryType::customMenuSet))
                       .value(QStringLiteral("CUSTOMMENUSET_Default"))),
              "True");
}

} // namespace
