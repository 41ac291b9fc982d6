#include "apptestsupport.h"

#include "app/aboutwindow.h"
#include "app/helpwindow.h"
#include "app/infopageview.h"
#include "app/mainmenu.h"
#include "app/memorymonitor.h"
#include "app/preferenceswindow.h"
#include "app/supportlinks.h"
#include "app/systeminformation.h"

#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using AboutAndSupportTest = AppFixture;

constexpr quint64 GiB = quint64(1) << 30;

QStringList linesOf(const QString &text)
{
    return text.split(QLatin1Char('\r'));
}

// The decoded value of one query item of a mailto address, and how often the
// key occurs, so a smuggled second "subject" or a "cc" shows.
struct MailParts {
    QString address;
    QMap<QString, QStringList> items;
};

MailParts mailParts(const QUrl &url)
{
    MailParts parts{url.path(QUrl::FullyDecoded), {}};
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        parts.items[pair.left(eq)].append(QUrl::fromPercentEncoding(pair.mid(eq + 1).toUtf8()));
    }
    return parts;
}

} // namespace

TEST_F(AboutAndSupportTest, SystemInformationText)
{
    struct Case {
        const char *name;
        SystemFacts facts;
        const char *ramLine;
        const char *modelLine;
    };
    const Case cases[] = {
        {"known model, 16 GiB", {QStringLiteral("Debian 12"), 16 * GiB, QStringLiteral("PowerMac4,4"), QStringLiteral("x86_64")},
         "RAM Installed: 16GB", "Model: PowerMac4,4 [Approximately: eMac G4/700]"},
        {"8.5 GiB rounds down", {QStringLiteral("Debian 12"), 8 * GiB + GiB / 2, QStringLiteral("iMac,1"), QStringLiteral("x86_64")},
         "RAM Installed: 8GB", "Model: iMac,1 [Approximately: iMac G3/233 Original - Bondi (Rev. A & B)]"},
        {"unknown model", {QStringLiteral("Debian 12"), GiB - 1, QStringLiteral("Mac14,2"), QStringLiteral("aarch64")},
         "RAM Installed: 0GB", "Model: Mac14,2 [Approximately: UNKNOWN]"},
        {"no model", {QStringLiteral("Debian 12"), 4 * GiB, QString(), QStringLiteral("x86_64")},
         "RAM Installed: 4GB", "Model:  [Approximately: UNKNOWN]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = systemInformationText(c.facts);
        // Five empty lines for the user, the marker, a rule, six facts, each line closed.
        EXPECT_TRUE(text.startsWith(QStringLiteral("\r\r\r\r\rPLEASE DO NOT EDIT ANYTHING BELOW THIS LINE\r")
                                    + QString(80, QLatin1Char('-')) + QStringLiteral("\r")));
        EXPECT_TRUE(text.endsWith(QLatin1Char('\r')));
        const QStringList lines = linesOf(text);
        ASSERT_EQ(lines.size(), 14);
        EXPECT_EQ(lines.at(7), QStringLiteral("Vantrel Version: 18.0.1"));
        EXPECT_TRUE(lines.at(8).startsWith(QStringLiteral("Platform: ")));
        EXPECT_EQ(lines.at(9), QStringLiteral("OS Version: ") + c.facts.osVersion);
        EXPECT_EQ(lines.at(10), QString::fromUtf8(c.ramLine));
        EXPECT_EQ(lines.at(11), QString::fromUtf8(c.modelLine));
        EXPECT_EQ(lines.at(12), QStringLiteral("Architecture: ") + c.facts.machine);
        EXPECT_TRUE(lines.at(13).isEmpty());
    }
}

TEST_F(AboutAndSupportTest, TheModelMapHasDistinctKeysAndTheTellingRows)
{
    const auto &names = machineModelNames();
    EXPECT_EQ(names.size(), 144);
    QSet<QString> keys;
    for (const auto &entry : names) {
        EXPECT_FALSE(entry.second.isEmpty()) << entry.first.toStdString();
        keys.insert(entry.first);
    }
    EXPECT_EQ(keys.size(), names.size());
    EXPECT_EQ(names.first().first, QStringLiteral("PowerMac4,4"));
    EXPECT_EQ(names.last().first, QStringLiteral("Xserve3,1"));
    EXPECT_EQ(machineModelName(QStringLiteral("N/A*")), QStringLiteral("Mac Server G3 233 Minitower"));
    EXPECT_EQ(machineModelName(QStringLiteral("PowerMac11,2")), QStringLiteral("Power Macintosh G5 Dual Core (2.0)"));
    EXPECT_EQ(machineModelName(QStringLiteral("RackMac3,1")), QStringLiteral("Xserve G5/2.0 (PCI-X)"));
    EXPECT_EQ(machineModelName(QStringLiteral("MacPro1,1*")), QStringLiteral("Mac Pro \"Quad Core\" 2.0 (Original)"));
}

// Subject and body are separate components: nothing in the system
// information can end the body or add a header.
TEST_F(AboutAndSupportTest, MailLinksEncodeSubjectAndBodySeparately)
{
    store().setString(SupportLinks::MailAddressKey, QStringLiteral("help@vantrel.test"));
    const QString hostile = QStringLiteral("\r\rline & more?x=1&cc=someone@example.org&subject=other #frag %41 \u00e9");
    struct Case {
        const char *name;
        QUrl url;
        const char *subject;
    };
    const Case cases[] = {
        {"bug report", SupportLinks::bugReportMailUrl(hostile), "[Vantrel - Bug Report - version 18.0.1]"},
        {"support mail", SupportLinks::supportMailUrl(hostile), "[Vantrel]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.url.isValid());
        EXPECT_EQ(c.url.scheme(), QStringLiteral("mailto"));
        EXPECT_TRUE(UrlOpener::mayLeaveProgram(c.url));
        const MailParts parts = mailParts(c.url);
        EXPECT_EQ(parts.address, QStringLiteral("help@vantrel.test"));
        EXPECT_EQ(parts.items.keys(), QStringList({QStringLiteral("body"), QStringLiteral("subject")}));
        EXPECT_EQ(parts.items.value(QStringLiteral("subject")), QStringList{QString::fromUtf8(c.subject)});
        EXPECT_EQ(parts.items.value(QStringLiteral("body")), QStringList{hostile});
        EXPECT_FALSE(c.url.hasFragment());
        // What reaches the mail program is the encoded form.
        const QByteArray encoded = c.url.toEncoded();
        EXPECT_FALSE(encoded.contains('\r'));
        EXPECT_FALSE(encoded.contains(' '));
    }
}

// No address is built in: until a distributor configures one, the items
// that would use it are disabled and nothing is opened.
TEST_F(AboutAndSupportTest, SupportEndpointsAreSettingsThatStartEmpty)
{
    EXPECT_FALSE(SupportLinks::hasWebSite());
    EXPECT_FALSE(SupportLinks::hasMailAddress());
    EXPECT_TRUE(SupportLinks::productPageUrl().isEmpty());
    EXPECT_TRUE(SupportLinks::documentationUrl().isEmpty());
    EXPECT_TRUE(SupportLinks::supportMailUrl(QStringLiteral("body")).isEmpty());

    store().setString(SupportLinks::WebSiteKey, QStringLiteral("https://help.vantrel.test:8443/ignored/path?x=1"));
    store().setString(SupportLinks::MailAddressKey, QStringLiteral("help@vantrel.test"));
    EXPECT_EQ(SupportLinks::productPageUrl().toString(),
              QStringLiteral("https://help.vantrel.test:8443/products/vantrel?utm_source=mac&utm_medium=inapp&utm_campaign=vantrel"));
    EXPECT_EQ(SupportLinks::documentationUrl().toString(), QStringLiteral("https://help.vantrel.test:8443/vantrel/docs"));
    EXPECT_EQ(mailParts(SupportLinks::supportMailUrl(QString())).address, QStringLiteral("help@vantrel.test"));

    // Settings that are not plain web sites or plain addresses count as unset.
    for (const char *site : {"javascript:alert(1)", "file:///etc/passwd", "https://user:pw@evil.test", "not a url", ""}) {
        SCOPED_TRACE(site);
        store().setString(SupportLinks::WebSiteKey, QString::fromUtf8(site));
        EXPECT_FALSE(SupportLinks::hasWebSite());
        EXPECT_TRUE(SupportLinks::productPageUrl().isEmpty());
    }
    for (const char *address : {"a@b.test?cc=c@d.test", "a@b.test,c@d.test", "no-at-sign", "a b@c.test", ""}) {
        SCOPED_TRACE(address);
        store().setString(SupportLinks::MailAddressKey, QString::fromUtf8(address));
        EXPECT_FALSE(SupportLinks::hasMailAddress());
        EXPECT_TRUE(SupportLinks::supportMailUrl(QStringLiteral("body")).isEmpty());
    }
}

TEST_F(AboutAndSupportTest, SupportItemsFollowTheirSettings)
{
    delegate().applicationWillFinishLaunching();
    MainMenu &menu = delegate().mainMenu();
    const QString ellipsis(QChar(0x2026));
    QAction *product = menu.findAction(QStringLiteral("Vantrel Product Page"));
    QAction *contact = menu.findAction(QStringLiteral("Contact Support") + ellipsis);
    QAction *bug = menu.findAction(QStringLiteral("Report a Bug") + ellipsis);
    QAction *help = menu.findAction(QStringLiteral("Vantrel Help"));
    ASSERT_TRUE(product && contact && bug && help);
    EXPECT_FALSE(product->isEnabled());
    EXPECT_FALSE(contact->isEnabled());
    EXPECT_FALSE(bug->isEnabled());
    EXPECT_TRUE(help->isEnabled()) << "the help ships with the program";
    delegate().fileBugReport();
    delegate().mailLinkClicked();
    delegate().showProductPage();
    delegate().urlLinkClicked();
    EXPECT_TRUE(opened.isEmpty());
    delegate().openAboutWindow();
    for (QPushButton *link : delegate().aboutWindow()->findChildren<QPushButton *>())
        EXPECT_FALSE(link->isVisible()) << link->text().toStdString();

    store().setString(SupportLinks::WebSiteKey, QStringLiteral("https://help.vantrel.test"));
    store().setString(SupportLinks::MailAddressKey, QStringLiteral("help@vantrel.test"));
    menu.followSupportSettings();
    EXPECT_TRUE(product->isEnabled() && contact->isEnabled() && bug->isEnabled());
    delegate().openAboutWindow();
    int shownLinks = 0;
    for (QPushButton *link : delegate().aboutWindow()->findChildren<QPushButton *>())
        shownLinks += link->isVisible();
    EXPECT_EQ(shownLinks, 2);

    delegate().fileBugReport();
    delegate().mailLinkClicked();
    delegate().showProductPage();
    delegate().urlLinkClicked();
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(mailParts(opened.at(0)).items.value(QStringLiteral("subject")),
              QStringList{QStringLiteral("[Vantrel - Bug Report - version 18.0.1]")});
    EXPECT_EQ(mailParts(opened.at(0)).items.value(QStringLiteral("body")), QStringList{delegate().systemInformationText()});
    EXPECT_EQ(mailParts(opened.at(1)).items.value(QStringLiteral("subject")), QStringList{QStringLiteral("[Vantrel]")});
    EXPECT_EQ(opened.at(2), SupportLinks::productPageUrl());
    EXPECT_EQ(opened.at(3), SupportLinks::productPageUrl());
    EXPECT_TRUE(alerts.shown().isEmpty());
}

// F1 opens the help that ships with the program, without any network: the
// README's opening and what the program does not do, not its build notes.
TEST_F(AboutAndSupportTest, F1OpensTheBundledHelp)
{
    delegate().applicationWillFinishLaunching();
    QMainWindow *window = documents().newDocument();
    activate(window);
    QTest::keyClick(window, Qt::Key_F1);
    HelpWindow *help = delegate().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->page()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Database Design Report"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("What it does not do")));
    EXPECT_FALSE(text.contains(QStringLiteral("cmake"))) << "no build notes";
    EXPECT_TRUE(opened.isEmpty()) << "nothing leaves the program";

    EXPECT_TRUE(text.contains(QStringLiteral("Using Vantrel")));
    const QString readme = QStringLiteral("# Tool\n\nIntro text.\n\n## Using Vantrel\n\nOpen a DDR.\n\n## Set-up\n\n"
                                          "Build it.\n\n## What it does not do\n\n- No printing.\n\n## Layout\n\nFolders.\n");
    EXPECT_EQ(HelpWindow::userPartOf(readme),
              QStringLiteral("# Tool\n\nIntro text.\n\n## Using Vantrel\n\nOpen a DDR.\n\n## What it does not do\n\n"
                             "- No printing.\n"));
}

// A link that cannot be opened says so, with its address.
TEST_F(AboutAndSupportTest, ALinkThatCannotBeOpenedSaysSo)
{
    UrlOpener::setExternalOpener([](const QUrl &) { return false; });
    const QUrl address(QStringLiteral("https://help.vantrel.test/vantrel/docs"));
    EXPECT_EQ(UrlOpener::openOrSay(address), UrlOpener::Result::Failed);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().message, QStringLiteral("The link could not be opened"));
    EXPECT_TRUE(alerts.shown().first().informative.startsWith(address.toString())) << alerts.shown().first().informative.toStdString();
    EXPECT_EQ(UrlOpener::openOrSay(QUrl(QStringLiteral("file:///etc/passwd"))), UrlOpener::Result::Refused);
    ASSERT_EQ(alerts.shown().size(), 2);
    EXPECT_TRUE(alerts.shown().at(1).informative.startsWith(QStringLiteral("file:///etc/passwd")));
}

// A link in the About or privacy page opens outside and the page stays; the
// page's own load is never handed out; only web and mail addresses leave.
TEST_F(AboutAndSupportTest, InformationPagesHandLinksOutAndStay)
{
    delegate().openAboutWindow();
    AboutWindow *about = delegate().aboutWindow();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->versionNumber()->text(), QStringLiteral("Version Number: 18.0.1"));
    InfoPageView *page = about->aboutWebView();
    EXPECT_TRUE(page->toPlainText().isEmpty()) << "the page loads after the window is in front";
    ASSERT_TRUE(waitUntil([&] { return page->toPlainText().contains(QStringLiteral("Credits")); }));
    const QString shown = page->toHtml();

    EXPECT_TRUE(page->decideNavigation(InfoPageView::pageUrl()));
    EXPECT_TRUE(opened.isEmpty());

    struct Case {
        const char *address;
        bool leaves;
    };
    for (const Case &c : {Case{"https://www.qt.io/licensing/", true}, Case{"mailto:someone@example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"ostrand://x", false}}) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_FALSE(page->decideNavigation(QUrl(QString::fromUtf8(c.address))));
        EXPECT_EQ(opened.size(), c.leaves ? 1 : 0);
        EXPECT_EQ(page->toHtml(), shown);
    }

    // An empty page loads as an empty document.
    page->loadPage(QString());
    EXPECT_TRUE(page->toPlainText().isEmpty());

    delegate().openPreferencesWindow();
    auto *privacy = delegate().prefsWindow()->findChild<InfoPageView *>(QStringLiteral("webPermissionsDetail"));
    ASSERT_NE(privacy, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !privacy->toPlainText().isEmpty(); }));
}

TEST_F(AboutAndSupportTest, TheMemoryMonitorTogglesAndShowsTheResidentSize)
{
    delegate().applicationWillFinishLaunching();
    MemoryMonitor *panel = delegate().windowMemory();
    QAction *item = delegate().mainMenu().memoryMonitorAction();
    ASSERT_FALSE(panel->isVisible());

    delegate().menuSelectedMemoryMonitor();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(panel->text().endsWith(QStringLiteral(" MB"))) << panel->text().toStdString();
    bool ok = false;
    EXPECT_GT(panel->text().chopped(3).toFloat(&ok), 0.0f);
    EXPECT_TRUE(ok);

    panel->setText(QString());
    delegate().refreshMemoryConsumption();
    EXPECT_FALSE(panel->text().isEmpty());

    delegate().menuSelectedMemoryMonitor();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(item->isChecked());

    // The menu item toggles it the same way.
    item->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(item->isChecked());
}

TEST_F(AboutAndSupportTest, MemoryTextIsTheShortestFloatInMebibytesOrTheError)
{
    EXPECT_EQ(memoryConsumptionText({quint64(1536) * 1024, {}}), QStringLiteral("1.5 MB"));
    EXPECT_EQ(memoryConsumptionText({quint64(200) << 20, {}}), QStringLiteral("200 MB"));
    // 1/3 MiB as a float, not as a double.
    EXPECT_EQ(memoryConsumptionText({quint64(349525), {}}), QStringLiteral("0.33333302 MB"));
    EXPECT_EQ(memoryConsumptionText({std::nullopt, QStringLiteral("No such file")}),
              QStringLiteral("Error with task_info(): No such file"));
}
