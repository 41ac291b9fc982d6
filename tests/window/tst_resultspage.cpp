// A results page built from a template and JSON holding hostile names runs
// in the web engine and shows the names as text.
#include "window/browser/documenttexts.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWebEngineCore/QWebEnginePage>

using namespace Qt::StringLiterals;

namespace vantrel {
namespace {

// The page contract: the data arrives in swiftjson with U+29F5 in place of
// each pair of backslashes.
const QString kTemplate = uR"(<html><body><div id="out"></div><script>
var swiftjson = '';
var data = JSON.parse(swiftjson.replace(/\u29F5/g, '\\\\'));
document.getElementById('out').textContent = data.name;
document.title = String(document.querySelectorAll('b').length);
</script></body></html>)"_s;

QString runAndRead(QWebEnginePage &page, const QString &script)
{
    QString result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result;
}

TEST(ResultsPageTest, HostileNamesArriveAsText)
{
    const QString hostile = u"</script><b>x</b> it's \"quoted\" C:\\dir\\\\share \u2028 line\r\nend <!--"_s;
    const QString json
        = QString::fromUtf8(QJsonDocument(QJsonObject { { u"name"_s, hostile } }).toJson(QJsonDocument::Compact));
    QWebEnginePage page;
    bool loaded = false;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    page.setHtml(resultsPageHTML(kTemplate, json));
    QElapsedTimer timer;
    timer.start();
    while (!loaded && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ok);
    EXPECT_EQ(runAndRead(page, u"document.getElementById('out').textContent"_s), hostile);
    EXPECT_EQ(runAndRead(page, u"String(document.querySelectorAll('b').length)"_s), u"0"_s);
}

} // namespace
} // namespace vantrel
