/*
 * Holds the one table of category paths that the section comparison reads both to extract its rows
 * and to find an element again, and answers look-ups into it. catalogPath finds an entry by its
 * category name, and catalogPathElements turns an entry into the report's nodes: an entry with a
 * foldered catalog is walked through catalogDescendants from that catalog, and any other entry
 * runs its XPath as written.
 */
#include "diff/catalogpaths.h"

#include "model/descendantelements.h"
#include "model/xpathhelpers.h"

#include <cstring>

namespace vantrel {

namespace {

// Folders of scripts and layouts may nest, so their members are found at any
// depth below the catalog.
constexpr CatalogPath kCatalogPaths[] = {
    { "Relationship", "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship" },
    { "Table", "/FMPReport/File/BaseTableCatalog/BaseTable" },
    { "Script", "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog//Group/Script", "ScriptCatalog",
        "Script" },
    { "ScriptGroup", "/FMPReport/File/ScriptCatalog/Group | /FMPReport/File/ScriptCatalog//Group/Group",
        "ScriptCatalog", "Group" },
    { "Layout", "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout", "LayoutCatalog",
        "Layout" },
    { "CustomFunction", "/FMPReport/File/CustomFunctionCatalog/CustomFunction" },
    { "TableOccurrence", "/FMPReport/File/RelationshipGraph/TableList/Table" },
    { "Account", "/FMPReport/File/AccountCatalog/Account" },
    { "PrivilegeSet", "/FMPReport/File/PrivilegesCatalog/PrivilegeSet" },
    { "ExtendedPrivilege", "/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege" },
    { "CustomMenuSet", "/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet" },
    { "CustomMenu", "/FMPReport/File/CustomMenuCatalog/CustomMenu" },
    { "ValueList", "/FMPReport/File/ValueListCatalog/ValueList" },
    { "InboundAuthorization", "/FMPReport/File/AuthFileCatalog/Inbound/InboundAuthorization" },
    { "OutboundAuthorization", "/FMPReport/File/AuthFileCatalog/Outbound/OutboundAuthorization" },
    { "ExternalDataSource", "/FMPReport/File/ExternalDataSourcesCatalog/FileReference" },
    { "Theme", "/FMPReport/File/ThemeCatalog/Theme" },
    { "Field", "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field" },
};

} // namespace

const CatalogPath *catalogPath(const char *category)
{
    // A linear scan over the eighteen entries; the first whose category equals the argument byte
    // for byte wins, so the match is case-sensitive and "table" finds nothing.
    for (const CatalogPath &path : kCatalogPaths) {
        if (std::strcmp(path.category, category) == 0)
            return &path;
    }
    // Any category without an entry yields null, so callers must check the result before reading
    // the path.
    return nullptr;
}

XmlNodeList catalogPathElements(const XmlNode &anyNodeOfReport, const CatalogPath &path)
{
    // Only Script, ScriptGroup and Layout set folderedCatalog; for them the catalog walk replaces
    // the XPath, whose // step would descend through every nested element. The catalog, the member
    // name and the final true go to catalogDescendants as they are.
    return path.folderedCatalog ? catalogDescendants(anyNodeOfReport, path.folderedCatalog, { path.member }, true)
                                : xpathNodes(anyNodeOfReport, path.xpath);
}

} // namespace vantrel
