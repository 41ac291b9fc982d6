/*
 * Defines DetailDataGenerator methods that each return an empty DetailData for layouts, layout
 * groups, themes, accounts, privilege sets, menus, value lists, relationships, predicates, file
 * references and layout objects. The exception is functionFlagDetailData, which returns a fixed
 * set of six keys, each with empty text, whatever node it is given.
 */
#include "detail/detaildatagenerator.h"

// Stand-ins for the families still being written; each moves to its own file.
namespace vantrel {

DetailData DetailDataGenerator::layoutDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::layoutGroupDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::themeDetailData(const XmlNode &) const { return {}; }

DetailData DetailDataGenerator::accountDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::privilegeSetDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::extendedPrivilegeDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::customMenuSetDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::customMenuDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::menuItemDetailData(const XmlNode &) const { return {}; }

DetailData DetailDataGenerator::valueListDetailData(const XmlNode &) const { return {}; }
// The bool argument is unnamed, so it has no effect on the empty result.
DetailData DetailDataGenerator::relationshipDetailData(const XmlNode &, bool) const { return {}; }
DetailData DetailDataGenerator::predicateDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::fileReferenceDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::authFilesDetailData(const XmlNode &) const { return {}; }

// The node is ignored and each key maps to empty text. scriptDetailData and stepDetailData start
// from this map and insert their own keys next to these six, so both pages always carry them.
DetailData DetailDataGenerator::functionFlagDetailData(const XmlNode &) const
{
    DetailData flags;
    for (const char *key : {"SCRIPT_TakesParameters", "SCRIPT_TakesResults", "SCRIPT_ExecuteSQL", "SCRIPT_Evaluate",
                            "SCRIPT_UserDefined1", "SCRIPT_UserDefined2"})
        flags.insert(QString::fromLatin1(key), QString());
    return flags;
}

// Takes a list and does nothing with it, and returns nothing.
void DetailDataGenerator::populateLayoutObjectDetailData(const BrowserItemList &) const {}
DetailData DetailDataGenerator::layoutObjectDetailData(const XmlNode &) const { return {}; }

} // namespace vantrel
