#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>

#ifdef VANTREL_TEST_GUI
#include <QtWidgets/QApplication>
#endif

#include "platform/alerts.h"
#include "platform/preferencestore.h"

#include "model/xmllibrary.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    vantrel::initializeXmlLibrary();
#ifdef VANTREL_TEST_GUI
    // Window tests need no display, test discovery included; the pages they
    // load are the program's own, so the web engine runs without its sandbox.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
        && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    // Tests never touch the user's real preferences and never open a modal alert.
    vantrel::PreferenceStore::useTemporaryStoreForTesting();
    vantrel::RecordingAlerts alerts;
    vantrel::Alerts::setInstance(&alerts);
    const int result = RUN_ALL_TESTS();
    vantrel::Alerts::setInstance(nullptr);
    return result;
}
