// The report card page: the program's own template, filled as the window
// fills it, runs offline in the web engine, shows every DDR text as text and
// links every figure to its item.
#include "common/testpaths.h"
#include "platform/preferencestore.h"
#include "pullwait.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"
#include "window/browser/document.h"
#include "window/browser/documenttexts.h"
#include "window/resultpagetesting.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>

using namespace Qt::StringLiterals;

namespace vantrel {
namespace {

QString readPageTemplate() { return test::readResultPageTemplate(QStringLiteral("ReportCard")); }

using test::loadPage;
using test::runAndRead;
using test::waitFor;

// Wraps a File body in a minimal report document. The file name is HTML-escaped, so quotes and
// angle brackets in it stay inside the name attribute and never end it.
QByteArray report(const QString &fileName, const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><FMPReport version=\"19.4.1\" creationDate=\"1/2/2024\" "
           "creationTime=\"10:11:12\"><File name=\""
        + fileName.toHtmlEscaped().toUtf8() + "\">" + body + "</File></FMPReport>";
}

QueryControllerPtr controllerFor(const QList<std::pair<QString, QByteArray>> &files)
{
    // Each file gets a byteSize that counts down from 100, so the first file has 100 and the
    // second 99. Files keep the order they are given in.
    auto controller = QueryController::create();
    qint64 size = 100;
    for (const auto &[name, xml] : files) {
        auto file = XMLFileData::create();
        file->fileName = name;
        file->xmlDocument = XmlDocument::parse(xml).document;
        file->byteSize = size--;
        // Files are appended in list order, and the report card's file columns come in that same
        // order.
        controller->appendXMLFileData(file);
    }
    return controller;
}

// The template must hold exactly one data line, the one resultsPageHTML fills. It must have no
// external script, stylesheet or https reference, so the page draws without a network.
TEST(ReportCardPageTest, TemplateIsSelfContainedAndKeepsTheDataLine)
{
    const QString page = readPageTemplate();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page.count(kSwiftJSONLine), 1);
    EXPECT_FALSE(page.contains(u"<script src"_s) || page.contains(u"<link"_s) || page.contains(u"https://"_s));
}

// A file named like markup, a script end, quotes, a backslash pair and a
// path: the header, the summary and the tooltips show it as text, and the
// summary's links carry it whole as one path segment.
TEST(ReportCardPageTest, HostileFileNamesShowAsTextAndFiguresLinkToTheirItems)
{
    // Fixes the locale so figures in the summary format the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString hostile = u"It's \"x\" C:\\\\d\\e </script><img src=x onerror=alert(1)>/a#b?c%41 \u2028z \u29F5 &#39; &#92; &#34; &amp;#39; &amp;"_s;
    const QueryControllerPtr controller = controllerFor(
        { { hostile,
              report(hostile,
                  "<BaseTableCatalog><BaseTable id=\"1\" name=\"T\"><FieldCatalog/></BaseTable></BaseTableCatalog>") },
            { u"Plain.fmp12"_s, report(u"Plain.fmp12"_s, "") } });
    // The report card is built from each loaded file's document root, as the window's all-files
    // list builds it.
    XmlNodeList roots;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray())
        roots.append(file->xmlDocument->node());
    const auto [items, json] = controller->reportCardForNodes(roots);
    ASSERT_FALSE(json.isEmpty());

    QWebEnginePage page;
    ASSERT_TRUE(loadPage(page, resultsPageHTML(readPageTemplate(), json)));
    EXPECT_EQ(runAndRead(page, u"document.getElementById('title').textContent"_s), u"Report Card: 2 Files"_s);
    // With no img element and no external script, markup in the file name reached the page only as
    // text.
    EXPECT_EQ(runAndRead(page, u"String(document.querySelectorAll('img, script[src]').length)"_s), u"0"_s);
    const QString headers = runAndRead(
        page, u"Array.prototype.map.call(document.querySelectorAll('.summary th'), t => t.textContent).join('|')"_s);
    // The header row has an empty corner cell, then Total and Average by File, then one column per
    // file in load order. The hostile name must come back character for character.
    EXPECT_EQ(headers, u"|Total|Average by File|"_s + hostile + u"|Plain.fmp12"_s);

    // Every summary link names an item of the report card.
    const QString links = runAndRead(
        page, u"Array.prototype.map.call(document.querySelectorAll('a'), a => a.getAttribute('href')).join('\\n')"_s);
    QSet<QString> ids;
    // Collects every item id the report card produced, so each link can be checked against them.
    for (const BrowserItemPtr &item : items)
        ids.insert(item->idManual);
    const QStringList hrefs = links.split(u'\n');
    EXPECT_EQ(hrefs.size(), items.size()) << "one link per figure";
    for (const QString &href : hrefs) {
        // Each href must route as a report card reference whose key is the id of an item the
        // report card produced.
        const LinkRoute route = routeWebViewLink(QUrl(href), true);
        EXPECT_EQ(route.action, LinkRoute::Action::ReportCardReference) << href.toStdString();
        EXPECT_TRUE(ids.contains(route.key)) << route.key.toStdString();
    }
    // The hostile file's tables item is keyed by "Tables__" plus the whole name. Finding it shows
    // the link carried the name as one segment, not split at its slash, hash or question mark.
    EXPECT_TRUE(ids.contains(u"Tables__"_s + hostile));

    // Rows: titles keep their indentation, tooltips list the files as text.
    EXPECT_EQ(runAndRead(page, u"document.getElementById('row-TAB_tablesESS').querySelector('td.title').textContent"_s),
        QString(5, QChar(0xa0)) + u"ESS Tables"_s);
    EXPECT_EQ(
        runAndRead(page, u"document.getElementById('row-TAB_tables').querySelector('.tip td').textContent"_s), hostile);
}

TEST(ReportCardPageTest, NoDataSaysSo)
{
    QWebEnginePage page;
    // An empty JSON string still loads the template, which then shows its no-data message.
    ASSERT_TRUE(loadPage(page, resultsPageHTML(readPageTemplate(), QString())));
    EXPECT_EQ(runAndRead(page, u"document.getElementById('message').textContent"_s), u"No report card to show."_s);
}

// In the window: the all-files report card shows its page, and a figure's
// link selects the item behind it.
TEST(ReportCardWindowTest, FigureLinkSelectsItsItem)
{
    // Clears stored preferences so the window starts from first-launch defaults.
    PreferenceStore::shared().clearAll();
    Document document;
    // Keeps close from deleting a window that lives on the stack.
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    document.setFlagSuppressLoadRequest(true);
    document.show();
    bool imported = false;
    QObject::connect(&document, &Document::importDone, &document, [&imported] { imported = true; });
    document.readFromPath(test::fixturePath(u"callchain/Summary.xml"_s));
    waitFor(imported);
    ASSERT_TRUE(imported);

    BrowserItemList list = document.state().browserContent;
    const QStringList path { u"Results"_s, u"All Files"_s, u"Report Card (Slow)"_s };
    for (int level = 0; level < path.size(); ++level) {
        int row = 0;
        // Finds the row by name. If the name is absent, row ends at list.size() and the next
        // assertion fails with the missing name.
        while (row < list.size() && list.at(row)->name != path.at(level))
            ++row;
        ASSERT_LT(row, list.size()) << "no " << path.at(level).toStdString();
        document.selectBrowserRow(row, level);
        // The next level's list is the selected item's children, which exist only once its pull
        // has settled.
        ASSERT_TRUE(test::pullsSettled(document));
        list = document.state().lastSelectedRealObject->children;
    }
    const BrowserItemPtr card = document.state().lastSelectedRealObject;
    ASSERT_EQ(card->code, XMLQueryType::reportCard_AGGREGATE);
    EXPECT_TRUE(card->resultsJSONContent.startsWith(u"{\""_s));
    // The results page carries the report card JSON in the swiftjson line.
    EXPECT_TRUE(document.resultsPageHTML().contains(u"var swiftjson = '{"_s));

    // A report card reference returns false from routeWebViewLink. The selection moves afterwards,
    // not within the call, hence the wait below.
    EXPECT_FALSE(document.routeWebViewLink(QUrl(u"http://reportcardreference/SCPT_scripts"_s), true));
    bool moved = false;
    QElapsedTimer timer;
    timer.start();
    // Polls in 20 ms event-loop slices for up to 30 s. moved is set inside the condition, so it
    // holds the last check when the loop ends.
    while (!(moved = document.state().lastSelectedRealObject != card) && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(moved);
    ASSERT_TRUE(test::pullsSettled(document));
    EXPECT_EQ(document.state().lastSelectedRealObject->idManual, u"SCPT_scripts"_s);
    // The item the link chose has been pulled, so its children are already there.
    EXPECT_FALSE(document.state().lastSelectedRealObject->children.isEmpty());
}

} // namespace
} // namespace vantrel
