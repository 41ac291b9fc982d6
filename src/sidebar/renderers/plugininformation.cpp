/*
 * Builds the sidebar section naming the plug-in that defines a script step. The step's source
 * identifier is looked up with knownPluginInfo, and the name, developer, optional URL and
 * description it returns become label and value rows under a heading. pluginURLRow makes the URL a
 * link only when it parses as an http or https address with a host.
 */
#include "sidebar/sidebargenerator.h"

#include "model/htmlescape.h"
#include "model/knownplugins.h"
#include "model/xpathhelpers.h"

#include <QtCore/QUrl>

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

namespace {

// Only web addresses become links; anything else is shown as plain text.
QString pluginURLRow(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // The scheme is compared in lower case, so HTTPS also counts. A URL with no host, or with any
    // other scheme, stays escaped plain text.
    const bool web = parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
    const QString content = web
        ? u"<a href=\""_s + escapeForHTMLAttribute(url) + u"\">"_s + escapeForHTML(url) + u"</a>"_s
        : escapeForHTML(url);
    return u"<tr><td><span class=\"label\">Plugin URL:</span></td><td><span class=\"content\">"_s + content
        + u"</span></td></tr>"_s;
}

} // namespace

QString SidebarGenerator::pluginInformationHTML(const XmlNode &node) const
{
    // The source attribute is read from the node itself when it is a Step, otherwise from the
    // first Step below it. With no id there is no section at all.
    const QString id = xpathFirstStringValue(node, "self::Step/@source | .//Step/@source");
    if (id.isEmpty())
        return {};
    const QMap<QString, QString> info = knownPluginInfo(id);
    // An id missing from the known list still gets a heading that names it.
    if (info.isEmpty())
        return headerRowH1(htmlSpanH1(u"No further information available about plugin: "_s + id));
    QString rows = headerRowH1(htmlSpanH1(u"Script step defined by"_s));
    rows += labelValueRow(u"Plugin Name:"_s, info.value(u"pluginName"_s));
    rows += labelValueRow(u"Developer Name:"_s, info.value(u"developerName"_s));
    // The URL row is the only one that depends on its key being present.
    if (info.contains(u"pluginURL"_s))
        rows += pluginURLRow(info.value(u"pluginURL"_s));
    rows += labelValueRow(u"Description From Developer:"_s, info.value(u"pluginDescription"_s));
    return htmlTable(rows);
}

} // namespace vantrel
