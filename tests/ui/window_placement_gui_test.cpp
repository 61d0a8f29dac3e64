// Where the worksheet and the results viewer open: sized to their pages
// and menu bars when the screen's available area leaves room for them (no
// scroll bars then), their frames (title bars included) always inside the
// available area, and a page that cannot fit scrolled to its top-left
// corner.
//
// CTest runs these cases on screens of 1366 x 768, 1920 x 1080 and
// 1280 x 1024 at 100, 125, 150 and 200 % (QT_SCALE_FACTOR); the table says
// for each whether the pages fit.

#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <optional>

#include "correlation_matrix_form.h"
#include "results_viewer.h"
#include "ui_test_support.h"
#include "worksheet_form.h"

namespace {

struct ScreenCase {
    int width;
    int height;
    int percent;
    bool worksheetFits;
    bool viewerFits;
};

// The screens and scales, and whether each window's page fits on them.
// 1366 x 768 at 125 % offers 1093 x 614 pixels: just too little for the
// worksheet under a title bar, and left to the computation.
constexpr ScreenCase kScreens[] = {
    {1366, 768, 100, true, true},    {1366, 768, 150, false, false},
    {1366, 768, 200, false, false},  {1920, 1080, 100, true, true},
    {1920, 1080, 125, true, true},   {1920, 1080, 150, true, true},
    {1920, 1080, 200, false, false}, {1280, 1024, 100, true, true},
    {1280, 1024, 125, true, true},   {1280, 1024, 150, true, true},
    {1280, 1024, 200, false, false},
};

std::optional<ScreenCase> CurrentScreen(const QScreen* screen) {
    const double ratio = screen->devicePixelRatio();
    const int width = static_cast<int>(std::lround(screen->geometry().width() * ratio));
    const int height = static_cast<int>(std::lround(screen->geometry().height() * ratio));
    const int percent = static_cast<int>(std::lround(ratio * 100));
    for (const ScreenCase& c : kScreens)
        if (c.width == width && c.height == height && c.percent == percent) return c;
    return std::nullopt;
}

class WindowPlacementTest : public DesktopTest {
protected:
    // Lets the window system frame a window that was just shown and the
    // placing settle.
    static void SettlePlacement() {
        Settle();
        QTest::qWait(500);
        Settle();
    }

    // Checks window against its preferred client size and page: true when
    // the page fits.
    static bool ExpectPlaced(QWidget* window, const QSize& preferred, QScrollArea* scroller) {
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const std::string name = window->objectName().toStdString();
        EXPECT_TRUE(available.contains(frame))
            << name << " frame at " << frame.x() << "," << frame.y() << " size " << frame.width()
            << "x" << frame.height() << " outside " << available.width() << "x"
            << available.height();
        const QSize room = available.size() - (frame.size() - window->size());
        const bool fits = preferred.width() <= room.width() && preferred.height() <= room.height();
        if (fits) {
            // At a scale that is not a whole number a few pixels are added
            // for the window system's rounding.
            EXPECT_GE(window->width(), preferred.width()) << name;
            EXPECT_GE(window->height(), preferred.height()) << name;
            EXPECT_LE(window->width(), preferred.width() + 3) << name;
            EXPECT_LE(window->height(), preferred.height() + 3) << name;
        } else {
            EXPECT_LE(window->width(), room.width()) << name;
            EXPECT_LE(window->height(), room.height()) << name;
        }
        if (scroller != nullptr) {
            // A page that scrolls one way scrolls the other way only when
            // the screen has no room for the first scroll bar.
            const int downBar = scroller->verticalScrollBar()->sizeHint().width();
            const int acrossBar = scroller->horizontalScrollBar()->sizeHint().height();
            const bool down = preferred.height() > room.height();
            const bool across = preferred.width() + (down ? downBar : 0) > room.width();
            EXPECT_EQ(scroller->horizontalScrollBar()->isVisible(), across)
                << name << ": horizontal scroll bar";
            EXPECT_EQ(scroller->verticalScrollBar()->isVisible(),
                      preferred.height() + (across ? acrossBar : 0) > room.height())
                << name << ": vertical scroll bar";
            EXPECT_EQ(scroller->horizontalScrollBar()->value(), 0) << name;
            EXPECT_EQ(scroller->verticalScrollBar()->value(), 0) << name;
        }
        return fits;
    }
};

TEST_F(WindowPlacementTest, WindowsOpenSizedToTheirPagesOrScrollFromTheTopLeft) {
    Start();
    SettlePlacement();
    const std::optional<ScreenCase> screen = CurrentScreen(worksheet->screen());
    auto* page = Find<QWidget>("page");
    const int menu = worksheet->findChild<QMenuBar*>()->height();
    const bool worksheetFits =
        ExpectPlaced(worksheet.get(), QSize(page->width(), page->height() + menu),
                     Find<QScrollArea>("pageScroller"));
    if (screen) {
        EXPECT_EQ(worksheetFits, screen->worksheetFits);
    }

    RunExampleToViewer();
    ASSERT_TRUE(viewer->isVisible());
    SettlePlacement();
    const int viewerMenu = viewer->findChild<QMenuBar*>()->height();
    const bool viewerFits = ExpectPlaced(viewer.get(), QSize(792, 554 + viewerMenu), nullptr);
    if (screen) {
        EXPECT_EQ(viewerFits, screen->viewerFits);
    }

    // Back on the worksheet (hidden while the viewer showed): still inside,
    // at its size.
    viewer->cmdReturnClick();
    SettlePlacement();
    EXPECT_TRUE(worksheet->screen()->availableGeometry().contains(worksheet->frameGeometry()));
}

}  // namespace
