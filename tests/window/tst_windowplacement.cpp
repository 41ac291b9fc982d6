// Every window opens wholly on the screen: the rectangle rule, and a window
// placed before it is shown.
#include "window/common/windowplacement.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace vantrel {
namespace {

const bool kHeadless = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

struct PlacementCase {
    const char *name;
    QRect frame;
    QRect expected;
};

void PrintTo(const PlacementCase &c, std::ostream *os) { *os << c.name; }

class RectInside : public ::testing::TestWithParam<PlacementCase>
{ };

// A screen of 1000 x 700 whose usable part starts below a 30-pixel panel.
const QRect kAvailable(0, 30, 1000, 700);

TEST_P(RectInside, MovesInByTheLeastAndShrinksWhatIsTooLarge)
{
    const PlacementCase &c = GetParam();
    const QRect placed = rectInside(c.frame, kAvailable);
    EXPECT_EQ(placed, c.expected);
    EXPECT_TRUE(kAvailable.contains(placed));
}

INSTANTIATE_TEST_SUITE_P(WindowPlacement, RectInside,
    ::testing::Values(PlacementCase { "inside_stays", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200) },
        PlacementCase { "past_the_right_edge", QRect(900, 100, 300, 200), QRect(700, 100, 300, 200) },
        PlacementCase { "past_the_bottom_edge", QRect(100, 650, 300, 200), QRect(100, 530, 300, 200) },
        PlacementCase { "above_and_left", QRect(-50, -20, 300, 200), QRect(0, 30, 300, 200) },
        PlacementCase { "under_the_panel", QRect(10, 0, 300, 200), QRect(10, 30, 300, 200) },
        PlacementCase { "wider_than_the_screen", QRect(200, 100, 1400, 200), QRect(0, 100, 1000, 200) },
        PlacementCase { "larger_every_way", QRect(-10, -10, 3000, 3000), QRect(0, 30, 1000, 700) }),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

// A window asked for past the screen's corner and larger than it opens inside
// it, its frame included; one that fits keeps its place and size.
TEST(WindowPlacement, AWindowOpensInsideTheAvailableScreen)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();

    QWidget large;
    large.resize(available.width() + 400, available.height() + 300);
    large.move(available.right() - 100, available.bottom() - 50);
    placeOnScreen(&large);
    large.show();
    EXPECT_TRUE(available.contains(large.frameGeometry())) << "frame " << large.frameGeometry().x() << ','
                                                           << large.frameGeometry().y() << ' '
                                                           << large.frameGeometry().width() << 'x'
                                                           << large.frameGeometry().height();
    EXPECT_LE(large.width(), available.width());

    QWidget small;
    small.resize(200, 120);
    small.move(available.topLeft() + QPoint(50, 60));
    const QRect before = small.geometry();
    placeOnScreen(&small);
    EXPECT_EQ(small.geometry(), before);
}

} // namespace
} // namespace vantrel
