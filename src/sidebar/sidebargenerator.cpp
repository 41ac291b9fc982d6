#include "sidebar/sidebargenerator.h"

#include "model/htmlescape.h"

namespace vantrel {

QString SidebarGenerator::sidebarTextForBrowserItem(const BrowserItem &item) const
{
    return QStringLiteral("<h3>") + escapeForHTML(item.name) + QStringLiteral("</h3>");
}

QString wrapInHTMLPage(const QString &fragment)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") + fragment
        + QStringLiteral("</body></html>");
}

} // namespace vantrel
