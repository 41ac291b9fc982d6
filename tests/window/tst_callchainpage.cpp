// The call chain page: the program's own template, filled as the window fills
// it, runs offline in the web engine, draws both trees and shows every DDR
// text as text.
#include "common/testpaths.h"
#include "platform/preferencestore.h"
#include "pullwait.h"
#include "query/usage/scriptcallgraph.h"
#include "window/browser/document.h"
#include "window/browser/documenttexts.h"
#include "window/resultpagetesting.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>

using namespace Qt::StringLiterals;

namespace vantrel {
namespace {

// Returns an empty string when the resource is absent; the first test asserts that it is not.
QString readPageTemplate() { return test::readResultPageTemplate(QStringLiteral("CallChainNodeGraph")); }

using test::loadPage;
using test::runAndRead;
using test::waitFor;

ScriptCallGraphNode graphNode(const QString &name, const QString &key, const QString &fileName)
{
    ScriptCallGraphNode node;
    node.name = name;
    node.fmpid = key;
    node.fileName = fileName;
    node.url = u"http://scriptreference/"_s + key;
    return node;
}

TEST(CallChainPageTest, TemplateInlinesD3AndKeepsTheDataLine)
{
    const QString page = readPageTemplate();
    ASSERT_FALSE(page.isEmpty());
    // Exactly one data line must remain, since the JSON is put in at that single place.
    EXPECT_EQ(page.count(kSwiftJSONLine), 1);
    EXPECT_TRUE(page.contains(u"d3.layout.tree"_s));
    // No external script or https reference, so the page runs with no network.
    EXPECT_FALSE(page.contains(u"<script src"_s)) << "the page loads nothing";
    EXPECT_FALSE(page.contains(u"http://d3js"_s) || page.contains(u"https://"_s));
}

// Names with quotes, backslashes, markup, a script end and a line separator
// arrive as text; each node links to its script's key; a missing script
// links nowhere.
TEST(CallChainPageTest, HostileNamesShowAsTextAndNodesLinkToTheirScripts)
{
    // Holds quotes, backslashes, markup, a script end, a line separator, CR LF and entity-like
    // text. All of it must come back verbatim as text.
    const QString hostile = u"It's \"odd\" C:\\dir\\\\x </script><b>bold</b> \u2028line\r\nend \u29F5 &#39; &#92; &#34; &amp;#39; &amp;"_s;
    ScriptCallGraph graph;
    graph.title = hostile;
    graph.nodes.push_back(graphNode(u"Origin"_s, u"Calls.fmp12/1"_s, u"Calls.fmp12"_s));
    graph.nodes.push_back(graphNode(hostile, u"My%20File.fmp12/2"_s, u"My File <i>.fmp12"_s));
    graph.nodes.back().remote = true;
    graph.nodes.push_back(graphNode(u"Caller"_s, u"Calls.fmp12/3"_s, u"Calls.fmp12"_s));
    ScriptCallGraphNode missing = graphNode(u"Gone"_s, u"missing/Lib/4/Gone"_s, u"Lib"_s);
    missing.url.clear();
    missing.missing = true;
    graph.nodes.push_back(missing);
    // Node 4 is a second copy of the origin, used as the root of the upward tree with the caller
    // beneath it. Node 0 roots the downward tree over the remote node and the missing one.
    graph.nodes.push_back(graphNode(u"Origin"_s, u"Calls.fmp12/1"_s, u"Calls.fmp12"_s));
    graph.downwardRoot = 0;
    graph.nodes[0].children = { 1, 3 };
    graph.upwardRoot = 4;
    graph.nodes[4].children = { 2 };
    const QString json = scriptCallGraphJSON(graph);

    QWebEnginePage page;
    ASSERT_TRUE(loadPage(page, resultsPageHTML(readPageTemplate(), json)));
    EXPECT_EQ(runAndRead(page, u"document.getElementById('title').textContent"_s), hostile);
    // Zero b or i elements proves the markup in names and the title was never parsed as HTML.
    EXPECT_EQ(runAndRead(page, u"String(document.querySelectorAll('#graph b, #graph i, #title *').length)"_s), u"0"_s);
    EXPECT_EQ(runAndRead(page, u"String(document.querySelectorAll('g.node').length)"_s), u"4"_s)
        << "three nodes and the origin";
    const QString shown = runAndRead(
        page, u"Array.prototype.map.call(document.querySelectorAll('text.name'), t => t.textContent).join('|')"_s);
    EXPECT_TRUE(shown.contains(u"It's \"odd\" C:\\dir\\\\x </script><b>"_s)) << shown.toStdString();
    // Only the remote node and the caller carry links; the origin's url is not linked, and the
    // missing node has none.
    EXPECT_EQ(runAndRead(page,
                  u"Array.prototype.map.call(document.querySelectorAll('g.node a'), "
                  "a => a.getAttribute('xlink:href') || a.getAttributeNS('http://www.w3.org/1999/xlink', 'href'))"
                  ".join(' ')"_s),
        u"http://scriptreference/My%20File.fmp12/2 http://scriptreference/Calls.fmp12/3"_s);
    EXPECT_EQ(runAndRead(page, u"String(document.querySelectorAll('g.node.missing a').length)"_s), u"0"_s);
    // The file name with markup is shown as literal text on the remote node.
    EXPECT_EQ(
        runAndRead(page, u"document.querySelector('g.node.remote text.file').textContent"_s), u"My File <i>.fmp12"_s);
}

TEST(CallChainPageTest, AScriptWithoutCallsSaysSo)
{
    ScriptCallGraph graph;
    graph.title = u"Alone"_s;
    QWebEnginePage page;
    ASSERT_TRUE(loadPage(page, resultsPageHTML(readPageTemplate(), scriptCallGraphJSON(graph))));
    EXPECT_EQ(runAndRead(page, u"document.getElementById('message').textContent"_s),
        u"This script neither calls nor is called by another script."_s);
    // With no nodes, only the origin is drawn, next to the message.
    EXPECT_EQ(runAndRead(page, u"String(document.querySelectorAll('g.node').length)"_s), u"1"_s);
}

// In the window: the call chain item of a script shows the graph page, and a
// node's link selects its script among the item's children.
TEST(CallChainWindowTest, GraphLinkSelectsItsScript)
{
    // Cleared so that stored preferences do not change what the window shows or selects.
    PreferenceStore::shared().clearAll();
    Document document;
    // The document lives on the stack, so closing it must not delete it.
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    document.setFlagSuppressLoadRequest(true);
    document.show();
    bool imported = false;
    // Connected before readFromPath so that an import which finishes quickly is still seen.
    QObject::connect(&document, &Document::importDone, &document, [&imported] { imported = true; });
    document.readFromPath(test::fixturePath(u"callchain/Summary.xml"_s));
    waitFor(imported);
    ASSERT_TRUE(imported);

    BrowserItemList list = document.state().browserContent;
    const QStringList path { u"Results"_s, u"Single Files"_s, u"Calls.fmp12"_s, u"Scripts and Groups"_s, u"Start"_s,
        u"Call Chain Diagram"_s };
    // Each level is found by name, selected and awaited, then its selected item's children become
    // the next list to search.
    for (int level = 0; level < path.size(); ++level) {
        int row = 0;
        while (row < list.size() && list.at(row)->name != path.at(level))
            ++row;
        ASSERT_LT(row, list.size()) << "no " << path.at(level).toStdString();
        document.selectBrowserRow(row, level);
        ASSERT_TRUE(test::pullsSettled(document));
        list = document.state().lastSelectedRealObject->children;
    }
    const BrowserItemPtr chain = document.state().lastSelectedRealObject;
    ASSERT_EQ(chain->code, XMLQueryType::scriptCallChainVisual);
    EXPECT_TRUE(chain->resultsJSONContent.startsWith(u"{\"title\":\"Start\""_s));
    // The page HTML carries the JSON in its swiftjson variable.
    EXPECT_TRUE(document.resultsPageHTML().contains(u"var swiftjson = '{\"title\":\"Start\""_s));

    // The link is handled in the window rather than followed, so false is expected. The selection
    // changes later through the event loop, hence the polling up to 30 s.
    EXPECT_FALSE(document.routeWebViewLink(QUrl(u"http://scriptreference/Lib.fmp12/1"_s), true));
    bool moved = false;
    QElapsedTimer timer;
    timer.start();
    while (!(moved = document.state().lastSelectedRealObject != chain) && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(moved);
    EXPECT_EQ(document.state().lastSelectedRealObject->name, u"Lib Entry"_s);
}

} // namespace
} // namespace vantrel
