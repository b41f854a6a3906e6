// The help line's text ends inside its box at every zoom: a word that does
// not fit goes to the next line instead of leaving a cut glyph at the edge.
#include <gtest/gtest.h>

#include <QImage>

#include "link/link.h"
#include "panel/panel.h"
#include "panel/support/fake_panel_windows.h"
#include "platform/qt/qt_surface.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"
#include "tables/help_table.h"

namespace tarvo::testing {
namespace {

constexpr QRgb kHelpLineText = 0xE0E0F0;

// Help texts of the Process page's block buttons, the longest of the panel's.
constexpr int kProcessButtons[] = {630, 631, 633, 636, 637, 639, 640, 641, 642, 644, 645, 646, 647};

class HelpLineEdge : public ::testing::TestWithParam<qreal> {
protected:
    HelpLineEdge() : meter(320, 240, GetParam()), control(320, 240, GetParam()) {
        qtApp();
        link.startThread();
        windows.setPanel(&panel);
        panel.attachWindows(&windows, nullptr);
        panel.buildBasePages();
        panel.security().setLevel(3);
        panel.setSessionResult(0);
        panel.goToPage(page_id::MainMenu, PageEntry::Direct);
        panel.goToPage(page_id::Process, PageEntry::FromMenu);
    }
    ~HelpLineEdge() override { link.stopThread(); }

    // Device columns of the box that hold a pixel of the help text's colour.
    std::pair<int, int> textColumns(const QImage& image, const platform::Rect& box) const {
        const qreal s = GetParam();
        int first = -1, last = -1;
        for (int x = qRound(box.left * s); x < qRound(box.right * s); ++x)
            for (int y = qRound((box.top - 4) * s); y < qRound(240 * s); ++y)
                if ((image.pixel(x, y) & 0xFFFFFF) == kHelpLineText) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

    Link link;
    platform::QtSurface meter;
    platform::QtSurface control;
    FakePanelWindows windows{meter, control};
    Panel panel{&link};
};

TEST_P(HelpLineEdge, TextOfEveryBlockButtonKeepsClearOfTheRightEdge) {
    const qreal s = GetParam();
    for (int button : kProcessButtons) {
        ASSERT_TRUE(panel.contentPage()->focusControl(button)) << button;
        panel.setFocusPage(panel.contentPage());
        panel.invalidateAll();
        panel.drawPanel();
        const platform::Rect box = panel.helpLineBox();
        const auto [first, last] = textColumns(control.image(), box);
        ASSERT_GE(first, 0) << "no help text for " << button;
        // The text starts 2 pixels inside the box and keeps as much room on the right.
        EXPECT_GE(first, qRound((box.left + 2) * s)) << button;
        EXPECT_LT(last, qRound((box.right - 2) * s)) << button << ": " << helpTextOf(button, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, HelpLineEdge, ::testing::Values(1.0, 2.0, 3.0),
                         [](const ::testing::TestParamInfo<qreal>& info) {
                             return "At" + std::to_string(qRound(info.param * 100));
                         });

} // namespace
} // namespace tarvo::testing
