/*
 * Builds the detail data, a set of keyed display texts, for the security and menu elements of a
 * report: accounts, privilege sets, extended privileges, custom menu sets, custom menus and menu
 * items. Each method reads attributes and XPath values of the given node. Several also query the
 * whole report through absolute paths to find related elements by id or name, and join their names
 * with kListSeparator. The methods share no state and can be called in any order.
 * menuItemShortcutText turns a stored key and modifier into readable shortcut text.
 */
#include "detail/securitydetaildata.h"

#include "detail/detaildatagenerator.h"
#include "detail/detailsupport.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "detail/predicatetexts.h"

#include <QtCore/QStringList>

namespace vantrel {

namespace detail {

namespace {

// The characters an XML character reference may name.
bool isXmlCharacter(qint64 code)
{
    // Accepts tab, line feed, carriage return and the ranges XML allows, which leave out the other
    // control characters, the surrogates 0xD800 to 0xDFFF, 0xFFFE and 0xFFFF; so 0x41 passes while
    // 0x1B and 0xD800 do not.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

QString menuItemShortcutText(const QString &keyText, const QString &modifierText)
{
    // Without a readable key the result is empty, even when the modifier would name held keys.
    const std::optional<qint64> key = parseStrictInteger(keyText);
    if (!key)
        return {};

    QString text;
    // An unreadable modifier skips the prefix, so the result is just the character.
    if (const std::optional<qint64> modifier = parseStrictInteger(modifierText)) {
        // Names follow this table's order, so modifier 17 (16 + 1) gives "Shift+Command + " and 12
        // (8 + 4) gives "Ctrl+Alt/Option + ".
        static const std::pair<qint64, const char *> names[] = {
            {1, "Shift"}, {2, "Caps Lock"}, {4, "Ctrl"}, {8, "Alt/Option"}, {16, "Command"}};
        QStringList held;
        for (const auto &[bit, name] : names) {
            // Bits outside the five listed ones are ignored; modifier 32 names nothing and leaves
            // the prefix empty.
            if (*modifier & bit)
                held.append(QString::fromLatin1(name));
        }
        // No bit set: a bare character, not " + N".
        if (!held.isEmpty())
            text = held.join(u'+') + QStringLiteral(" + ");
    }
    // A key that fails the check leaves the text as only the modifier prefix, or empty when no
    // modifier bit was named.
    if (isXmlCharacter(*key)) {
        // The range check above keeps the value at or below 0x10FFFF, so the conversion to
        // char32_t keeps it whole; key 65 with modifier 4 ends as "Ctrl + A".
        const char32_t character = char32_t(*key);
        text += QString::fromUcs4(&character, 1);
    }
    return text;
}

} // namespace detail

namespace {

using detail::countText;
using detail::flagText;

// The separator for every name list this file joins into one text.
const QString kListSeparator = QStringLiteral(", ");

} // namespace

// ACCOUNT_Active compares status with exactly "Active"; any other value, or no status, gives the
// false flag text, while the other keys carry the attribute texts as stored.
DetailData DetailDataGenerator::accountDetailData(const XmlNode &account) const
{
    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(account, "id"));
    data.insert(QStringLiteral("ACCOUNT_Active"), flagText(attributeValue(account, "status") == u"Active"));
    data.insert(QStringLiteral("ACCOUNT_Type"), attributeValue(account, "managedBy"));
    data.insert(QStringLiteral("ACCOUNT_PrivilegeSet"), attributeValue(account, "privilegeSet"));
    data.insert(QStringLiteral("ACCOUNT_Description"), xpathFirstStringValue(account, "./Description"));
    data.insert(QStringLiteral("ACCOUNT_EmptyPassword"), attributeValue(account, "emptyPassword"));
    data.insert(QStringLiteral("ACCOUNT_ChangePassword"), attributeValue(account, "changePasswordOnNextLogin"));
    return data;
}

// Both look-ups start at the report root, so they search the whole file rather than this set's
// subtree; the name and id go through xpathLiteral before being spliced into the path.
DetailData DetailDataGenerator::privilegeSetDetailData(const XmlNode &privilegeSet) const
{
    // Accounts are matched by the set's name rather than its id, and only those whose status is
    // "Active" count, both for the name list and for the count below.
    const XmlNodeList activeAccounts =
        xpathNodes(privilegeSet, QStringLiteral("/FMPReport/File/AccountCatalog/Account[@privilegeSet=") +
                                     xpathLiteral(attributeValue(privilegeSet, "name")) +
                                     QStringLiteral(" and @status='Active']"));
    // From each PrivilegeSet entry with this id, "../.." climbs past PrivilegeSetList to the
    // ExtendedPrivilege that lists the set, so the result holds the extended privileges that
    // include it.
    const XmlNodeList extendedPrivileges = xpathNodes(
        privilegeSet,
        QStringLiteral("/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege/PrivilegeSetList/PrivilegeSet[@id=") +
            xpathLiteral(attributeValue(privilegeSet, "id")) + QStringLiteral("]/../.."));

    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(privilegeSet, "id"));
    data.insert(QStringLiteral("PRIVILEGESET_Description"), attributeValue(privilegeSet, "comment"));
    data.insert(QStringLiteral("PRIVILEGESET_ActiveAccounts"), namesOfNodes(activeAccounts).join(kListSeparator));
    data.insert(QStringLiteral("PRIVILEGESET_ActiveAccountsCount"), countText(activeAccounts.size()));
    data.insert(QStringLiteral("PRIVILEGESET_AllowModifyPassword"), attributeValue(privilegeSet, "allowModifyPassword"));
    data.insert(QStringLiteral("PRIVILEGESET_ManageExtended"), attributeValue(privilegeSet, "managedExtended"));
    data.insert(QStringLiteral("PRIVILEGESET_IdleDisconnect"), attributeValue(privilegeSet, "idleDisconnect"));
    data.insert(QStringLiteral("PRIVILEGESET_OverrideValidation"),
                attributeValue(privilegeSet, "overrideValidationWarning"));
    data.insert(QStringLiteral("PRIVILEGESET_Exporting"), attributeValue(privilegeSet, "exporting"));
    data.insert(QStringLiteral("PRIVILEGESET_Printing"), attributeValue(privilegeSet, "printing"));
    // Menu, record, script, layout and value list access go through spacedCamelCase; the creation
    // flags and password settings are taken as stored.
    data.insert(QStringLiteral("PRIVILEGESET_Menu"), spacedCamelCase(attributeValue(privilegeSet, "menu")));
    data.insert(QStringLiteral("PRIVILEGESET_RecordValue"),
                spacedCamelCase(xpathFirstStringValue(privilegeSet, "./Records/@value")));
    data.insert(QStringLiteral("PRIVILEGESET_ScriptValue"),
                spacedCamelCase(xpathFirstStringValue(privilegeSet, "./Scripts/@value")));
    data.insert(QStringLiteral("PRIVILEGESET_ScriptCreation"), xpathFirstStringValue(privilegeSet, "./Scripts/@allowCreation"));
    data.insert(QStringLiteral("PRIVILEGESET_LayoutValue"),
                spacedCamelCase(xpathFirstStringValue(privilegeSet, "./Layouts/@value")));
    data.insert(QStringLiteral("PRIVILEGESET_LayoutCreation"), xpathFirstStringValue(privilegeSet, "./Layouts/@allowCreation"));
    data.insert(QStringLiteral("PRIVILEGESET_ValueListValue"),
                spacedCamelCase(xpathFirstStringValue(privilegeSet, "./ValueLists/@value")));
    data.insert(QStringLiteral("PRIVILEGESET_ValueListCreation"),
                xpathFirstStringValue(privilegeSet, "./ValueLists/@allowCreation"));
    data.insert(QStringLiteral("PRIVILEGESET_DaysToPasswordExpire"), attributeValue(privilegeSet, "passwordExpiry"));
    data.insert(QStringLiteral("PRIVILEGESET_PasswordMinLength"), attributeValue(privilegeSet, "passwordMinLength"));
    // Extended privilege names follow the order the query returns their nodes; an empty node list
    // yields an empty text.
    data.insert(QStringLiteral("PRIVILEGESET_ExtendedPrivileges"),
                firstStringValues(extendedPrivileges, "./@name").join(kListSeparator));
    return data;
}

DetailData DetailDataGenerator::extendedPrivilegeDetailData(const XmlNode &extendedPrivilege) const
{
    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(extendedPrivilege, "id"));
    data.insert(QStringLiteral("EXTENDEDPRIVILEGE_Description"), extendedPrivilegeDisplayName(extendedPrivilege));
    // Unlike privilegeSetDetailData, the sets come from this privilege's own PrivilegeSetList,
    // read relative to the node.
    data.insert(QStringLiteral("EXTENDEDPRIVILEGE_PrivilegeSets"),
                firstStringValues(xpathNodes(extendedPrivilege, "./PrivilegeSetList/PrivilegeSet"), "./@name")
                    .join(kListSeparator));
    return data;
}

DetailData DetailDataGenerator::customMenuSetDetailData(const XmlNode &menuSet) const
{
    const XmlNodeList menus = xpathNodes(menuSet, "./CustomMenuList/CustomMenu");
    const QString id = attributeValue(menuSet, "id");
    // The set is default when the report's DefaultCustomMenuSet entry with the same id carries a
    // non-empty name; no such entry, or one without a name, reads as not default.
    const bool isDefault =
        !xpathFirstStringValue(menuSet, QStringLiteral("/FMPReport/File/Options/DefaultCustomMenuSet/CustomMenuSet[@id=") +
                                            xpathLiteral(id) + QStringLiteral("]/@name"))
             .isEmpty();

    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), id);
    data.insert(QStringLiteral("CUSTOMMENUSET_Comment"), xpathFirstStringValue(menuSet, "./Comment"));
    data.insert(QStringLiteral("CUSTOMMENUSET_MenuCount"), countText(menus.size()));
    data.insert(QStringLiteral("CUSTOMMENUSET_Menus"), namesOfNodes(menus).join(kListSeparator));
    data.insert(QStringLiteral("CUSTOMMENUSET_Default"), flagText(isDefault));
    return data;
}

DetailData DetailDataGenerator::customMenuDetailData(const XmlNode &menu) const
{
    const QString id = attributeValue(menu, "id");
    // The menu sets holding this menu are found from the report root by id, climbing from
    // CustomMenu through CustomMenuList to its CustomMenuSet.
    const XmlNodeList menuSets = xpathNodes(
        menu, QStringLiteral("/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet/CustomMenuList/CustomMenu[@id=") +
                  xpathLiteral(id) + QStringLiteral("]/../.."));
    const XmlNodeList items = xpathNodes(menu, "./MenuItemList/MenuItem");
    // Only the exact text "True" turns an option on; a missing attribute or any other text leaves
    // it off.
    auto isOn = [&menu](const char *xpath) { return xpathFirstStringValue(menu, xpath) == u"True"; };

    // Modes and platforms keep a fixed order: with browse and preview on the text is "Browse,
    // Preview", and with no option set both texts are empty.
    QStringList modes;
    if (isOn("./Options/@browseMode"))
        modes.append(QStringLiteral("Browse"));
    if (isOn("./Options/@findMode"))
        modes.append(QStringLiteral("Find"));
    if (isOn("./Options/@previewMode"))
        modes.append(QStringLiteral("Preview"));
    QStringList platforms;
    if (isOn("./Options/@macPlatform"))
        platforms.append(QStringLiteral("Mac"));
    if (isOn("./Options/@winPlatform"))
        platforms.append(QStringLiteral("Windows"));

    DetailData data;
    data.insert(QStringLiteral("COMMON_FMPID"), id);
    data.insert(QStringLiteral("CUSTOMMENU_Comment"), xpathFirstStringValue(menu, "./Comment"));
    data.insert(QStringLiteral("CUSTOMMENU_BaseMenuName"), xpathFirstStringValue(menu, "./BaseMenu/@name"));
    data.insert(QStringLiteral("CUSTOMMENU_DisplayTitle"), xpathFirstStringValue(menu, "./Title/Calculation"));
    data.insert(QStringLiteral("CUSTOMMENU_MenuSets"), firstStringValues(menuSets, "./@name").join(kListSeparator));
    // Items are described by customMenuItemDescriptions in the order the query returns them, and
    // the count below counts the same node list.
    data.insert(QStringLiteral("CUSTOMMENU_MenuItems"), customMenuItemDescriptions(items).join(kListSeparator));
    data.insert(QStringLiteral("CUSTOMMENU_MenuItemCount"), countText(items.size()));
    data.insert(QStringLiteral("CUSTOMMENU_Modes"), modes.join(kListSeparator));
    data.insert(QStringLiteral("CUSTOMMENU_Platforms"), platforms.join(kListSeparator));
    data.insert(QStringLiteral("CUSTOMMENU_InstallCalc"), xpathFirstStringValue(menu, "./Conditions/Install/Calculation"));
    return data;
}

DetailData DetailDataGenerator::menuItemDetailData(const XmlNode &menuItem) const
{
    QString type;
    QString subItems;
    // The separator test comes first, so an item marked both separator and submenu is a Separator;
    // an item that is neither is a Command.
    if (attributeValue(menuItem, "isSeparatorItem") == u"True") {
        type = QStringLiteral("Separator");
    } else if (attributeValue(menuItem, "isSubMenuItem") != u"True") {
        type = QStringLiteral("Command");
    } else {
        type = QStringLiteral("Submenu");
        // Only submenu items fill CUSTOMMENUITEM_SubMenuItems: the referenced menu id is looked up
        // in the report's CustomMenuCatalog and that menu's items are described; the other types
        // leave it empty.
        const QString subMenuId = xpathFirstStringValue(menuItem, "./CustomMenu/@id");
        subItems = customMenuItemDescriptions(
                       xpathNodes(menuItem, QStringLiteral("/FMPReport/File/CustomMenuCatalog/CustomMenu[@id=") +
                                                xpathLiteral(subMenuId) + QStringLiteral("]/MenuItemList/MenuItem")))
                       .join(kListSeparator);
    }

    DetailData data;
    data.insert(QStringLiteral("CUSTOMMENUITEM_Type"), type);
    data.insert(QStringLiteral("CUSTOMMENUITEM_InstallWhen"),
                xpathFirstStringValue(menuItem, "./Conditions/Install/Calculation"));
    data.insert(QStringLiteral("CUSTOMMENUITEM_SubMenuItems"), subItems);
    // The shortcut is built from the raw key and modifier attribute texts of the item's Shortcut
    // element.
    data.insert(QStringLiteral("CUSTOMMENUITEM_Shortcut"),
                detail::menuItemShortcutText(xpathFirstStringValue(menuItem, "./Shortcut/@key"),
                                             xpathFirstStringValue(menuItem, "./Shortcut/@modifier")));
    data.insert(QStringLiteral("CUSTOMMENUITEM_Step"), xpathFirstStringValue(menuItem, "./Step/StepText"));
    return data;
}

} // namespace vantrel
