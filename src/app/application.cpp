#include "app/application.h"

#include "app/aboutwindow.h"
#include "app/appdelegate.h"
#include "app/ddrdocumentcontroller.h"
#include "app/memorymonitor.h"
#include "app/preferenceswindow.h"
#include "app/qtalerts.h"
#include "platform/alerts.h"
#include "platform/applicationversion.h"
#include "platform/urlopener.h"
#include "window/document.h"
#include "window/filepanels.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include "model/xmllibrary.h"

namespace vantrel {

namespace {

// Web views draw outside the widget's own paint, so a window that holds one
// is taken from the screen; other windows render themselves.
QPixmap pictureOf(QWidget *window)
{
    if (qobject_cast<Document *>(window)) {
        if (QScreen *screen = window->screen()) {
            const QPixmap shot = screen->grabWindow(0, window->x(), window->y(), window->width(), window->height());
            if (!shot.isNull())
                return shot;
        }
    }
    return window->grab();
}

QWidget *screenshotTarget(const QString &which, AppDelegate &delegate, DDRDocumentController &documents)
{
    if (which == QLatin1String("preferences"))
        return delegate.prefsWindow();
    if (which == QLatin1String("about"))
        return delegate.aboutWindow();
    if (which == QLatin1String("memory"))
        return delegate.windowMemory();
    const QList<QMainWindow *> open = documents.documents();
    return open.isEmpty() ? nullptr : open.first();
}

void openScreenshotWindow(const QString &which, AppDelegate &delegate)
{
    if (which == QLatin1String("preferences"))
        delegate.openPreferencesWindow();
    else if (which == QLatin1String("about"))
        delegate.openAboutWindow();
    else if (which == QLatin1String("memory"))
        delegate.menuSelectedMemoryMonitor();
}

} // namespace

int runApplication(int argc, char **argv)
{
    initializeXmlLibrary();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(applicationVersion);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vantrel: a browser for FileMaker Database Design Reports"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the first window to <file> and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption screenshotWindow(
        QStringLiteral("screenshot-window"),
        QStringLiteral("With --screenshot: picture the <window> instead (document, preferences, about, memory)."),
        QStringLiteral("window"), QStringLiteral("document"));
    parser.addOption(screenshot);
    parser.addOption(screenshotWindow);
    parser.addPositionalArgument(QStringLiteral("summary"),
                                 QStringLiteral("DDR Summary.xml files to open, one window each."),
                                 QStringLiteral("[summary...]"));
    parser.process(app);

    QtAlerts alerts;
    Alerts::setInstance(&alerts);
    QtFilePanels panels;
    FilePanels::setInstance(&panels);
    UrlOpener::setExternalOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });

    int result = 0;
    {
        DDRDocumentController documents;
        AppDelegate delegate(documents);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);

        delegate.applicationWillFinishLaunching();

        QStringList files;
        for (const QString &argument : parser.positionalArguments()) {
            const QUrl url(argument);
            if (UrlOpener::isApplicationUrl(url))
                delegate.handleURLEvent(argument);
            else
                files.append(argument);
        }
        if (!files.isEmpty())
            delegate.openFiles(files);

        if (parser.isSet(screenshot)) {
            const QString out = parser.value(screenshot);
            const QString which = parser.value(screenshotWindow);
            openScreenshotWindow(which, delegate);
            QTimer::singleShot(2500, &app, [&delegate, &documents, out, which] {
                QWidget *target = screenshotTarget(which, delegate, documents);
                if (target) {
                    target->raise();
                    pictureOf(target).save(out);
                }
                QApplication::exit(target ? 0 : 1);
            });
        }

        result = QApplication::exec();
    }
    UrlOpener::setExternalOpener({});
    FilePanels::setInstance(nullptr);
    Alerts::setInstance(nullptr);
    return result;
}

} // namespace vantrel
