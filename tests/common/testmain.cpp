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
