/*
 * Builds a custom function's page: an H1 header with the function's name and its parameter list in
 * parentheses, the parameters passed through spaceAfterSemicolons, then the calculation text in
 * calculation styling.
 */
#include "sidebar/pages/pages.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

void customFunctionPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &function = item.xmlNode;
    page += sectionHeaderTableH1(u"CUSTOM FUNCTION: "_s + xpathFirstStringValue(function, "./@name") + u" ("_s
        + spaceAfterSemicolons(xpathFirstStringValue(function, "./@parameters")) + u")"_s);
    page += htmlSpanCalculation(xpathFirstStringValue(function, "./Calculation"));
}

} // namespace vantrel::sidebar
