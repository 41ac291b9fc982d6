/*
 * Turns a browser item into its sidebar HTML. sidebarTextForBrowserItem picks a route by the
 * item's code and by whether the item carries an XML node, builds the body in the route's shape,
 * then appends sidebarFooter. The footer joins up to three sections, each after a wide spacer: the
 * metadata table built from tableColumns and the item's detailData, the ancestor path, and the
 * help text of the item's kind. engineFor gives the query controller to use, taking the
 * generator's own before the item's.
 */
#include "sidebar/sidebargenerator.h"

#include "model/htmlescape.h"
#include "model/querytypepresentation.h"
#include "model/texthelpers.h"
#include "query/querycontroller.h"
#include "sidebar/pagedispatch.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

namespace {

QString routeTitle(const PageRoute &route, const BrowserItem &item)
{
    // A fixed title wins and the item's name is then left out. Otherwise the prefix is joined
    // straight to the name, with no separator added, so a prefix "Script: " and the name "Main"
    // give "Script: Main".
    if (!route.fixedTitle.isEmpty())
        return route.fixedTitle.toString();
    return route.titlePrefix.toString() + item.name;
}

QString routeLabel(const PageRoute &route, const BrowserItem &item)
{
    QString label = route.labelPrefix.toString();
    // The name sits between prefix and suffix only when the route asks for it. Otherwise the label
    // is just prefix plus suffix.
    if (route.labelWithName)
        label += item.name;
    return label + route.labelSuffix.toString();
}

} // namespace

QString SidebarGenerator::sidebarTextForBrowserItem(const BrowserItem &item) const
{
    const bool hasNode = !item.xmlNode.isNull();
    // The same code can map to different routes depending on whether the item has its node,
    // because the node and no-node tables are looked up separately.
    const PageRoute &route = hasNode ? nodePageRoute(item.code) : noNodePageRoute(item.code);

    QString page;
    switch (route.shape) {
    case PageShape::Default:
        appendDefaultPage(page, item);
        break;
    case PageShape::Title:
        appendTitlePage(page, routeTitle(route, item));
        break;
    case PageShape::List:
        appendListPage(page, routeTitle(route, item), routeLabel(route, item), item);
        // In the List shape the builder is optional and adds to the list page. The Summary and
        // Element shapes below call it without a check, so any route of those shapes must carry a
        // builder.
        if (route.builder)
            route.builder(*this, item, page);
        break;
    case PageShape::Summary:
        // A summary with no detail data gives the empty text and skips the footer entirely.
        if (item.detailData.isEmpty())
            return {};
        route.builder(*this, item, page);
        break;
    case PageShape::Element:
        route.builder(*this, item, page);
        break;
    }
    // Every shape that reaches this line gets the footer, even when the body is empty.
    page += sidebarFooter(item);
    return page;
}

QString SidebarGenerator::sidebarFooter(const BrowserItem &item) const
{
    QString footer;
    // Custom menu sets and custom menus never get the metadata table. The hierarchy and
    // documentation sections still apply to them.
    if (item.code != XMLQueryType::customMenuSet && item.code != XMLQueryType::customMenu) {
        const QString metadata = metadataTable(item);
        if (!metadata.isEmpty())
            footer += wideSpacer() + metadata + lineBreakSpan();
    }
    if (!item.xmlNode.isNull()) {
        const QString path = ancestorPathText(item.xmlNode, item);
        if (!path.isEmpty())
            footer += wideSpacer() + path + lineBreakSpan();
    }
    const QString help = queryTypeHelpText(item.code);
    if (!help.isEmpty()) {
        footer += wideSpacer() + sectionHeaderTableH2(u"Documentation"_s) + htmlSpanNormal(help) + lineBreakSpan();
    }
    return footer;
}

QString SidebarGenerator::metadataTable(const BrowserItem &item) const
{
    // Cells with these identifiers are never listed, even when the item's detailData holds them.
    static const QString hidden[] = { u"SCRIPT_CompleteText"_s, u"TABLEFIELD_CalcDef"_s, u"TABLEFIELD_AutoCalcDef"_s,
        u"TABLEFIELD_ValidationDef"_s };
    const QString identifierKey = u"Identifier"_s;
    const QString titleKey = u"Title"_s;

    QString rows;
    for (const QVariantMap &column : tableColumns) {
        const auto identifier = column.constFind(identifierKey);
        // A column without an "Identifier" cannot be matched against detailData, so it is skipped.
        if (identifier == column.constEnd())
            continue;
        const QString key = identifier->toString();
        if (std::find(std::begin(hidden), std::end(hidden), key) != std::end(hidden))
            continue;
        const auto value = item.detailData.constFind(key);
        // Only columns that the item has a value for produce a row. The rows follow the order of
        // tableColumns, not the order of detailData.
        if (value == item.detailData.constEnd())
            continue;
        const auto title = column.constFind(titleKey);
        // A column without a "Title" still gets a row, labelled UNDEFINED.
        const QString labelHTML = title != column.constEnd() ? u"<td>"_s + labelSpan(title->toString()) + u":</td>"_s
                                                             : u"<td><span class=\"label\">UNDEFINED</span></td>"_s;
        rows += u"<tr>"_s + labelHTML + contentCell(*value) + u"</tr>"_s;
    }
    if (rows.isEmpty())
        return {};
    return u"<table>"_s + headerRowH1(htmlSpanH1(u"Metadata"_s)) + rows + u"</table>"_s;
}

std::shared_ptr<QueryController> SidebarGenerator::engineFor(const BrowserItem &item) const
{
    // Uses the aliasing constructor with an empty owner. The result points at the controller but
    // owns nothing and has a use count of zero, so it is usable only while the controller itself
    // lives.
    if (myQueryController)
        return std::shared_ptr<QueryController>(std::shared_ptr<QueryController>(), myQueryController);
    // Null once the item's engine has been destroyed, or if the item never had one.
    return item.queryController.lock();
}

} // namespace vantrel
