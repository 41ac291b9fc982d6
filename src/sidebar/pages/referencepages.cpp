/*
 * Builds the pages for references that lead to no richer element page. Each page is titled with
 * the item's name. The general reference page adds a fixed note pointing the reader to the
 * hierarchy section instead of giving details.
 */
#include "sidebar/pages/pages.h"

#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

void fieldOrScriptReferencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    page += sectionHeaderTableH1(item.name);
}

// The footer's hierarchy section, right below, tells where the reference sits.
void referencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    page += sectionHeaderTableH1(item.name);
    page += u"This is a reference to the indicated element.  Vantrel was not able to properly resolve this "
            "reference into something that it could provide more information about.  Your best course of action "
            "is to look in the Hierarchy section below to determine what element this reference is a part of."_s;
}

} // namespace vantrel::sidebar
