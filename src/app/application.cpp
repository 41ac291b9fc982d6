/*
 * Starts the program. runApplication prepares the XML library and the Qt application, parses the
 * command line, and installs the Qt alert, file panel and URL opener instances. It then builds the
 * document controller and the delegate and runs the event loop. launchApplication splits the
 * positional arguments into URL events and a single batch of files. With --screenshot, a timer
 * saves a picture of the first document window and ends the loop.
 */
#include "app/application.h"

#include "app/appdelegate.h"
#include "app/ddrdocumentcontroller.h"
#include "app/qtalerts.h"
#include "platform/alerts.h"
#include "platform/applicationversion.h"
#include "platform/urlopener.h"
#include "window/browser/document.h"
#include "window/common/filepanels.h"

#include <QtCore/QCommandLineParser>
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
            // Window id 0 grabs the screen itself, cropped to the window's geometry, so the
            // picture includes what the web view drew. A null shot falls back to the widget's own
            // grab.
            const QPixmap shot = screen->grabWindow(0, window->x(), window->y(), window->width(), window->height());
            if (!shot.isNull())
                return shot;
        }
    }
    return window->grab();
}

} // namespace

void launchApplication(AppDelegate &delegate, const QStringList &arguments)
{
    delegate.applicationWillFinishLaunching();
    QStringList files;
    for (const QString &argument : arguments) {
        // Each address of the program's scheme is handled at once, while it is met, before any
        // file is opened.
        if (UrlOpener::isApplicationAddress(argument))
            delegate.handleURLEvent(argument);
        else
            files.append(argument);
    }
    if (!files.isEmpty())
        delegate.openFiles(files);
}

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
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("summary"),
                                 QStringLiteral("DDR Summary.xml files to open, one window each."),
                                 QStringLiteral("[summary...]"));
    parser.process(app);

    QtAlerts alerts;
    // The alerts and panels live on this stack frame, and their instances are reset below before
    // the frame ends.
    Alerts::setInstance(&alerts);
    QtFilePanels panels;
    FilePanels::setInstance(&panels);
    UrlOpener::setExternalOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });

    int result = 0;
    {
        DDRDocumentController documents;
        AppDelegate delegate(documents);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);

        launchApplication(delegate, parser.positionalArguments());

        if (parser.isSet(screenshot)) {
            // For run.sh on a machine without a display: a picture of the
            // first DDR window once it has loaded.
            const QString out = parser.value(screenshot);
            // The 2500 ms delay gives the first window time to load before the picture is taken.
            // With no window open, the exit code is 1.
            QTimer::singleShot(2500, &app, [&documents, out] {
                const QList<QMainWindow *> open = documents.documents();
                QWidget *target = open.isEmpty() ? nullptr : open.first();
                if (target) {
                    target->raise();
                    pictureOf(target).save(out);
                }
                QApplication::exit(target ? 0 : 1);
            });
        }

        result = QApplication::exec();
    }
    // These are cleared only after the inner block, once the delegate, the controller and its
    // windows are gone, so nothing reaches the stack objects after they die.
    UrlOpener::setExternalOpener({});
    FilePanels::setInstance(nullptr);
    Alerts::setInstance(nullptr);
    return result;
}

} // namespace vantrel
