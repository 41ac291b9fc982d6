#include "app/application.h"

#include "app/qtalerts.h"
#include "platform/alerts.h"
#include "platform/preferencestore.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QVBoxLayout>

#include <libxml/parser.h>

namespace vantrel {

int runApplication(int argc, char **argv)
{
    xmlInitParser();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vantrel: a browser for FileMaker Database Design Reports"));
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a screenshot of the first window to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("summary"), QStringLiteral("DDR Summary.xml files to open."), QStringLiteral("[summary...]"));
    parser.process(app);

    QtAlerts alerts;
    Alerts::setInstance(&alerts);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantrel"));
    auto *label = new QLabel(&window);
    QString text = QStringLiteral("Vantrel\n\nThe DDR browser window is not built yet.");
    for (const QString &path : parser.positionalArguments())
        text += QStringLiteral("\nSummary: ") + QFileInfo(path).absoluteFilePath();
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(900, 600);
    window.show();

    if (parser.isSet(screenshot)) {
        const QString out = parser.value(screenshot);
        QTimer::singleShot(1500, &app, [&window, out] {
            window.grab().save(out);
            QApplication::quit();
        });
    }

    const int result = QApplication::exec();
    Alerts::setInstance(nullptr);
    return result;
}

} // namespace vantrel
