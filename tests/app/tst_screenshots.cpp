#include "apptestsupport.h"

#include "app/aboutwindow.h"
#include "app/preferenceswindow.h"

#include <QtCore/QDir>
#include <QtGui/QPixmap>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using Screenshots = AppFixture;

} // namespace

// Pictures of the Preferences and About windows for a person to look at;
// run with VANTREL_SCREENSHOT_DIR set (under Xvfb for real window decorations).
TEST_F(Screenshots, PreferencesAndAboutWindows)
{
    const QString dir = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "VANTREL_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(dir));

    delegate().applicationWillFinishLaunching();
    delegate().openPreferencesWindow();
    delegate().openAboutWindow();
    spinFor(500);

    const QPixmap preferences = delegate().prefsWindow()->grab();
    const QPixmap about = delegate().aboutWindow()->grab();
    ASSERT_FALSE(preferences.isNull());
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(preferences.save(dir + QStringLiteral("/preferences.png")));
    EXPECT_TRUE(about.save(dir + QStringLiteral("/about.png")));
}
