// Zoom changes while block windows come and go: every window keeps showing
// its own image, at the new size, whatever the order of the changes.
#include <QCoreApplication>
#include <QImage>
#include <string>
#include <vector>

#include "app/block_window.h"
#include "app/main_window.h"
#include "app/qt_panel_windows.h"
#include "gui/support/shell_fixture.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "platform/qt/qt_surface.h"
#include "tables/control_ids.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

constexpr int kCrossoverBlockPage = page_id::AgcCrossover;
// Both block pages used here are expected to have this one size at 100 %; expectShowsItsOwnPage()
// scales it by the zoom.
constexpr int kBlockWidth = 326;
constexpr int kBlockHeight = 225;

struct Step {
    enum Kind { Zoom, Open, Close } kind;
    int value; // the zoom percentage or the block page
};

// Names the step in a failure's trace, for example "zoom 150", or "open" followed by the page
// number.
std::string describe(const Step& s) {
    switch (s.kind) {
    case Step::Zoom: return "zoom " + std::to_string(s.value);
    case Step::Open: return "open " + std::to_string(s.value);
    case Step::Close: return "close " + std::to_string(s.value);
    }
    return {};
}

// Any percentage without a case here falls back to Zoom100, while run() still sets zoom_ from the
// number given. A step of 250 would zoom to 100 % and expect 2.5, so the orders may use 100, 150,
// 200 and 300 only.
int zoomCommand(int percent) {
    switch (percent) {
    case 150: return menu::Zoom150;
    case 200: return menu::Zoom200;
    case 300: return menu::Zoom300;
    default: return menu::Zoom100;
    }
}

// Brings both sides of a comparison to one pixel format, so that a difference means different
// content and not a different way of storing it.
QImage asArgb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// Pixels of the two images that differ (all of them when the sizes do).
long differingPixels(const QImage& a, const QImage& b) {
    // The extra 1 keeps the result above zero even when the first image is empty: 0 x 0 against
    // 326 x 225 gives 1, not 0, which would read as equal.
    if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height() + 1;
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Googletest builds a new fixture for each order, so every order begins with a newly set up shell
// and zoom_ at 1.0.
class BlockWindowZoom : public ConnectedShellFixture, public ::testing::WithParamInterface<std::vector<Step>> {
protected:
    Panel& panel() { return shell_->panel(); }
    QtPanelWindows& windows() { return shell_->panelWindows(); }

    // As the user does it: the "Process" page, its button, Enter.
    void open(int pageId) {
        panel().goToPage(page_id::Process, PageEntry::FromMenu);
        ASSERT_NE(panel().contentPage(), nullptr);
        // The button on the "Process" page is found by the number of the block page it opens, the
        // same number that windowFor() takes below.
        ASSERT_TRUE(panel().contentPage()->focusControl(pageId));
        panel().setFocusPage(panel().contentPage());
        panel().activateKey();
        panel().drawPanel();
        // windowFor() gives 0 when the page has no window. An ASSERT in these helpers ends the
        // helper only; run() and the test go on after it.
        ASSERT_NE(panel().blockWindows().windowFor(pageId), 0);
    }

    void close(int pageId) {
        const int id = panel().blockWindows().windowFor(pageId);
        ASSERT_NE(id, 0);
        windows().blockWindow(id)->close();
        // The window's entry need not be gone when close() returns, so the events are run until it
        // is; a later step may open the same page again.
        ASSERT_TRUE(spinUntil([&] { return panel().blockWindows().windowFor(pageId) == 0; }));
    }

    void run(const Step& s) {
        switch (s.kind) {
        case Step::Zoom:
            shell_->command(zoomCommand(s.value));
            // Dividing by 100.0 keeps the fraction: 150 gives 1.5, where whole numbers would give
            // 1.
            zoom_ = s.value / 100.0;
            break;
        case Step::Open: open(s.value); break;
        case Step::Close: close(s.value); break;
        }
        // Paints, meter readings and the timers' refreshes come in between.
        spin(150);
    }

    // The window shows its own page, as a fresh paint of that page draws it.
    void expectShowsItsOwnPage(int pageId) {
        const int id = panel().blockWindows().windowFor(pageId);
        ASSERT_NE(id, 0);
        BlockWindow* window = windows().blockWindow(id);
        ASSERT_NE(window, nullptr);
        // Each side is rounded by itself, halves upwards: at 150 % the width is 489 and the
        // height, 337.5, becomes 338.
        EXPECT_EQ(window->size(), QSize(qRound(kBlockWidth * zoom_), qRound(kBlockHeight * zoom_)));
        // The grab has to come before the fresh paint below, which takes the page's marks and
        // would leave the window's own repaint without them.
        const QImage shown = asArgb(window->grab().toImage());
        // The surface gets the unscaled size, and one factor for both the screen and the zoom: a
        // pixel ratio of 2 at 150 % gives 3.0. That matches the grab, which is in device pixels
        // too.
        platform::QtSurface fresh(kBlockWidth, kBlockHeight, window->devicePixelRatioF() * zoom_);
        panel().blockWindows().paint(id, fresh, true);
        // The fresh paint took the page's marks: the window repaints it all next time.
        panel().blockWindows().pageOf(id)->invalidateAll();
        EXPECT_EQ(differingPixels(shown, asArgb(fresh.image())), 0) << "block window of page " << pageId;
    }

    // Needs no block window, so it also checks steps taken while none is open, such as the opening
    // zoom to 200 in the second order.
    void expectPanesShowTheirImages() {
        MainWindow& main = shell_->mainWindow();
        EXPECT_EQ(differingPixels(asArgb(main.meterPane().grab().toImage()), asArgb(windows().meterImage())), 0);
        EXPECT_EQ(differingPixels(asArgb(main.controlPane().grab().toImage()), asArgb(windows().controlImage())), 0);
    }

    double zoom_ = 1.0;
};

TEST_P(BlockWindowZoom, EveryWindowShowsItsOwnImageAfterEachStep) {
    // The pages whose windows should exist after the current step. It changes only after run() has
    // carried the step out, and each page left in it is checked, not just the one the step
    // touched.
    std::vector<int> open;
    for (const Step& s : GetParam()) {
        SCOPED_TRACE(describe(s));
        run(s);
        if (s.kind == Step::Open) open.push_back(s.value);
        if (s.kind == Step::Close) std::erase(open, s.value);
        for (int pageId : open) expectShowsItsOwnPage(pageId);
        expectPanesShowTheirImages();
    }
}

// The first order takes one window up and down through the zooms. The second opens windows at 200
// % and 100 % and closes one while the other stays. The third repeats the zoom already set and
// reopens a page just closed, at 200 %.
INSTANTIATE_TEST_SUITE_P(Orders, BlockWindowZoom,
                         ::testing::Values(std::vector<Step>{{Step::Open, page_id::WidebandAgc},
                                                             {Step::Zoom, 150},
                                                             {Step::Zoom, 200},
                                                             {Step::Zoom, 100},
                                                             {Step::Zoom, 300},
                                                             {Step::Zoom, 150},
                                                             {Step::Zoom, 100}},
                                           std::vector<Step>{{Step::Zoom, 200},
                                                             {Step::Open, page_id::WidebandAgc},
                                                             {Step::Zoom, 100},
                                                             {Step::Open, kCrossoverBlockPage},
                                                             {Step::Zoom, 300},
                                                             {Step::Close, page_id::WidebandAgc},
                                                             {Step::Zoom, 150},
                                                             {Step::Close, kCrossoverBlockPage},
                                                             {Step::Zoom, 100}},
                                           std::vector<Step>{{Step::Zoom, 150},
                                                             {Step::Open, kCrossoverBlockPage},
                                                             {Step::Zoom, 150},
                                                             {Step::Open, page_id::WidebandAgc},
                                                             {Step::Zoom, 200},
                                                             {Step::Close, kCrossoverBlockPage},
                                                             {Step::Open, kCrossoverBlockPage},
                                                             {Step::Zoom, 100},
                                                             {Step::Zoom, 300}}));

} // namespace
} // namespace tarvo::testing
