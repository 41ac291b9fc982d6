#pragma once

#include "model/browseritem.h"
#include "model/loadedfiles.h"
#include "model/xmlfiledata.h"

#include <memory>

namespace vantrel {

class QueryController;
class RelationshipCrawler;

// Fills the detailData of an item from its element: the table's columns and
// the facts the sidebar, report card and exports reuse. Every request reads
// the element's XML again and returns a new dictionary; nothing is kept.
//
// Threads: one generator serves concurrent requests. It is made with what it
// reads (the controller it refers back to without owning it, and the view of
// the loaded files) and only reads during requests; the crawler's file list is
// handed over by filesChanged() while no request runs.
//
// Each key family lives in its own file of src/detail/; the families are
// members so that they reach the controller, the file list and the crawler.
// A family returns its whole dictionary, the function flags included where
// its kind carries them.
class DetailDataGenerator
{
public:
    // A generator of no engine: no back-reference and no files.
    DetailDataGenerator();
    DetailDataGenerator(QueryController *controller, const LoadedFiles &files);
    ~DetailDataGenerator();
    DetailDataGenerator(const DetailDataGenerator &) = delete;
    DetailDataGenerator &operator=(const DetailDataGenerator &) = delete;

    // Gives the crawler the current files. The owner calls it on the main
    // thread whenever the files change, never while a request runs.
    void filesChanged();

    // The dictionary of the item's kind; empty for an item without an element
    // or of a kind without a family. Stores nothing into the item.
    DetailData detailDataForBrowserItem(const BrowserItem &item) const;

    // ---- tables and fields (tabledetaildata.cpp) --------------------------
    DetailData tableDetailData(const XmlNode &table) const;
    // The full field form, function flags included.
    DetailData fieldDetailData(const XmlNode &field) const;
    // The serial-number list form, without function flags.
    DetailData serializedFieldDetailData(const XmlNode &field) const;
    // The TABLEFIELDREFERENCE_ keys of a reference to a field
    // (tableField_Reference) or of a general reference (reference).
    DetailData fieldReferenceDetailData(const XmlNode &reference) const;
    DetailData generalReferenceDetailData(const XmlNode &reference) const;

    // ---- scripts and steps (scriptdetaildata.cpp) -------------------------
    DetailData scriptDetailData(const XmlNode &script) const;
    DetailData scriptGroupDetailData(const XmlNode &group) const;
    DetailData stepDetailData(const XmlNode &step) const;

    // ---- reference context (referencecontext.cpp) -------------------------
    // The two keys "detail" (what kind of place holds a reference) and
    // "location" (always empty here; the reference lists fill it).
    DetailData referenceContextDetailData(const XmlNode &element) const;

    // ---- layouts and themes (layoutdetaildata.cpp) ------------------------
    DetailData layoutDetailData(const XmlNode &layout) const;
    DetailData layoutGroupDetailData(const XmlNode &group) const;
    DetailData themeDetailData(const XmlNode &theme) const;

    // ---- security and custom menus (securitydetaildata.cpp) ---------------
    DetailData accountDetailData(const XmlNode &account) const;
    DetailData privilegeSetDetailData(const XmlNode &privilegeSet) const;
    DetailData extendedPrivilegeDetailData(const XmlNode &extendedPrivilege) const;
    DetailData customMenuSetDetailData(const XmlNode &menuSet) const;
    DetailData customMenuDetailData(const XmlNode &menu) const;
    DetailData menuItemDetailData(const XmlNode &menuItem) const;

    // ---- value lists, relationships, file references (graphdetaildata.cpp)
    DetailData valueListDetailData(const XmlNode &valueList) const;
    // Name-ordered form (relationship, relationshipA) or mirrored form
    // (relationshipB).
    DetailData relationshipDetailData(const XmlNode &relationship, bool mirrored) const;
    DetailData predicateDetailData(const XmlNode &predicate) const;
    DetailData fileReferenceDetailData(const XmlNode &fileReference) const;
    DetailData authFilesDetailData(const XmlNode &authorization) const;

    // ---- function flags (functionflagdetaildata.cpp) ----------------------
    // The six SCRIPT_ function-flag keys of any element.
    DetailData functionFlagDetailData(const XmlNode &element) const;

    // ---- layout objects (layoutobjectdetaildata.cpp) ----------------------
    // Fills the LAYOUTOBJECT_ keys of every item of a layout-object list.
    void populateLayoutObjectDetailData(const BrowserItemList &items) const;
    // The per-type keys of one Object element.
    DetailData layoutObjectDetailData(const XmlNode &object) const;

private:
    QueryController *const myQueryController;
    const LoadedFiles &m_files;
    const std::shared_ptr<RelationshipCrawler> m_relationshipCrawler;
};

} // namespace vantrel
