/*
 * Renders the theme family of pages, chosen by item code. The choices are the theme itself, its
 * default style, its custom-styles list and, for any other code, a single custom style whose theme
 * sits two levels up.
 */
#include "sidebar/pages/pages.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

void themePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &node = item.xmlNode;
    const QString name = xpathFirstStringValue(node, "./@name");
    const QString group = xpathFirstStringValue(node, "./@group");
    // Captures node by reference and is called only inside the switch, counting the theme's
    // CustomStyles/Style children for the two pages that show a count.
    const auto styleCountRow = [&node] {
        return labelValueRow(u"Custom Styles:"_s, countText(xpathNodes(node, "./CustomStyles/Style").size()));
    };

    switch (item.code) {
    case XMLQueryType::theme:
        page += htmlTable(headerRowH1(htmlSpanH1(u"THEME: "_s + name + u"\r GROUP: "_s + group)) + styleCountRow());
        break;
    case XMLQueryType::themeDefaultStyle:
        page += htmlTable(headerRowH1(htmlSpanH1(u"DEFAULT STYLE\r THEME: "_s + name + u"\r  GROUP: "_s + group)));
        page += htmlSpanCalculation(xpathFirstStringValue(node, "./DefaultStyles"));
        break;
    case XMLQueryType::themeCustomStyles:
        page += htmlTable(
            headerRowH1(htmlSpanH1(u"CUSTOM STYLES: "_s + name + u"\r THEME: "_s + name + u"\r  GROUP: "_s + group))
            + styleCountRow());
        break;
    default: {
        // A single style sits under CustomStyles inside its theme, so the theme's name and group
        // are read two levels up. The style's own text content is used as the page body.
        const QString themeName = xpathFirstStringValue(node, "./../../@name");
        const QString themeGroup = xpathFirstStringValue(node, "./../../@group");
        page += htmlTable(headerRowH1(
            htmlSpanH1(u"CUSTOM STYLE: "_s + name + u"\r THEME: "_s + themeName + u"\r  GROUP: "_s + themeGroup)));
        page += htmlSpanCalculation(node.stringValue());
        break;
    }
    }
}

} // namespace vantrel::sidebar
