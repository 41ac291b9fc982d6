/*
 * Derives how the comparison outline presents a row from its query type and change flags: its icon
 * name, whether it is a bold heading, which copy buttons show, and how the object button is
 * titled. The two row-kind predicates are the shared rules; isDiffElementRowKind combines ranges
 * of the enum with a list of single kinds.
 */
#include "diff/diffbrowseritem.h"

#include "model/querytypepresentation.h"

namespace vantrel {

namespace {

bool inRange(XMLQueryType code, XMLQueryType first, XMLQueryType last)
{
    // Compares the enum's numeric values, with both ends included, so the ranges used below depend
    // on the declaration order of XMLQueryType.
    return queryTypeValue(code) >= queryTypeValue(first) && queryTypeValue(code) <= queryTypeValue(last);
}

} // namespace

bool isDiffBoldRowKind(XMLQueryType code)
{
    using T = XMLQueryType;
    switch (code) {
    case T::file:
    case T::tables:
    case T::layouts:
    case T::themes:
    case T::scripts:
    case T::customFunctions:
    case T::accounts:
    case T::privilegeSets:
    case T::extendedPrivileges:
    case T::customMenuSets:
    case T::customMenus:
    case T::valueLists:
    case T::relationships:
    case T::tableOccurrences:
    case T::authorizedFileAccess:
    case T::customMenuItems:
    case T::fileOptions:
        return true;
    default:
        return false;
    }
}

bool isDiffElementRowKind(XMLQueryType code)
{
    using T = XMLQueryType;
    if (inRange(code, T::tableField, T::tableFieldContainer)
        || inRange(code, T::tableFieldTextSHADOW, T::tableFieldSHADOW)
        || inRange(code, T::layoutObject, T::layoutObjectWebViewer))
        return true;
    switch (code) {
    case T::table:
    case T::script:
    case T::scriptGroup:
    case T::scriptSeparator:
    case T::step:
    case T::customFunction:
    case T::valueList:
    case T::valueListField:
    case T::valueListRemote:
    case T::scriptFlat:
    case T::fieldFlat:
        return true;
    default:
        return false;
    }
}

QString DiffBrowserItem::imageName() const { return queryTypeImageName(code); }

bool DiffBrowserItem::isBold() const { return isDiffBoldRowKind(code); }

QString DiffBrowserItem::copyObjectButtonTitle() const
{
    return isDiffElementRowKind(code) ? QStringLiteral("Copy Object") : QStringLiteral("Organization Diff");
}

bool DiffBrowserItem::isHiddenCopyObjectButton() const
{
    // The scripts section row also shows the button, titled "Organization Diff" because it is not
    // an element row.
    return !(isDiffElementRowKind(code) || code == XMLQueryType::scripts);
}

bool DiffBrowserItem::isHiddenCopyContentsButton() const
{
    // A row shows the contents button only for a single table, layout or script, whatever its
    // change type.
    return !(code == XMLQueryType::table || code == XMLQueryType::layout || code == XMLQueryType::script);
}

bool DiffBrowserItem::hasChangeFlag() const
{
    for (const QString *flag :
        { &deltaName, &deltaID, &deltaProperties, &deltaContent, &deltaHierarchy, &deltaOrdinal, &deltaPosition }) {
        if (flagIsSet(*flag))
            return true;
    }
    return false;
}

} // namespace vantrel
