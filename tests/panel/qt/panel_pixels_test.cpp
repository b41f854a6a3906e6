/*
 * Draws the panel on two 320 x 240 Qt surfaces and judges the result by its pixels. A test sets
 * panel state, has a whole pane repainted, then samples or counts colours in the surface's image.
 * That image is live and changes with the next drawing, so a test that compares two states copies
 * the earlier one. A message box blocks in the nested loop, so its picture is taken by a hook that
 * runs when the loop starts.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "link/link.h"
#include "panel/panel.h"
#include "panel/support/fake_panel_windows.h"
#include "platform/font.h"
#include "platform/qt/qt_surface.h"
#include "platform/text_format.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// Colours as 0xRRGGBB, compared without alpha.
constexpr QRgb kHelpFill = 0x2C458A;
constexpr QRgb kHelpText = 0xE0E0F0;
constexpr QRgb kBoxLightEdge = 0xA08C26;
constexpr QRgb kBoxFill = 0x143F74;

// A panel on two real Qt panes, at start-up, logged in at level 3 unless told otherwise.
class PanelPixels : public ::testing::Test {
protected:
    // The Qt application comes first because Qt needs one before it can work with fonts. Windows
    // and panel must know each other before the base pages are built. No timer host is attached.
    PanelPixels() : windows(meter, control), panel(&link) {
        qtApp();
        link.startThread();
        windows.setPanel(&panel);
        panel.attachWindows(&windows, nullptr);
        panel.buildBasePages();
    }
    // This body runs before any member is destroyed, so the link's thread ends while the panel
    // still exists.
    ~PanelPixels() override { link.stopThread(); }

    // Level and session result are in place before the main menu is entered, so the page opens
    // with the session already up.
    void openSession(int level) {
        panel.security().setLevel(level);
        panel.setSessionResult(0);
        panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    }
    // Returns the surface's own image, not a copy: a reference kept across a later drawing shows
    // the later picture.
    const QImage& paintControls() {
        panel.invalidateAll();
        panel.drawPanel();
        return control.image();
    }
    const QImage& paintMeters() {
        panel.invalidateAll();
        panel.drawMeterStrip();
        return meter.image();
    }
    // Right and bottom are exclusive, so a fully filled rectangle counts exactly width times
    // height.
    static int count(const QImage& image, const platform::Rect& r, QRgb colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
            }
        }
        return n;
    }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

    // Declaration order matters: windows refers to the two surfaces and panel points to link, so
    // those are built earlier and destroyed later.
    Link link;
    platform::QtSurface meter{320, 240};
    platform::QtSurface control{320, 240};
    FakePanelWindows windows;
    Panel panel;
};

TEST_F(PanelPixels, HelpLineIsEmptyWithoutASessionEvenWithAStatusText) {
    panel.setStatusText("Changing preset...");
    const QImage& image = paintControls();
    const platform::Rect box = panel.helpLineBox();
    EXPECT_EQ(box, (platform::Rect{3, 206, 317, 236})); // main menu: no 609 button shown
    // 314 x 30 = 9420 pixels must all have the fill colour, so a single pixel of text would fail.
    EXPECT_EQ(count(image, box, kHelpFill), box.width() * box.height());
}

TEST_F(PanelPixels, HelpLineShowsTheStatusTextOnEveryPageOfASession) {
    openSession(3);
    panel.setStatusText("Changing preset...");
    for (int page : {page_id::MainMenu, page_id::Input, page_id::Preset}) {
        panel.goToPage(page, PageEntry::FromMenu);
        const QImage& image = paintControls();
        const platform::Rect box = panel.helpLineBox();
        EXPECT_EQ(panel.helpLineText(), "Changing preset...");
        // Only a lower bound, since the exact number of text pixels depends on the font.
        EXPECT_GT(count(image, box, kHelpText), 20) << page;
        EXPECT_EQ(at(image, box.left, box.top), kHelpFill) << page;
    }
}

TEST_F(PanelPixels, HelpLineLeavesRoomForTheReturnButtonAndTheVolume) {
    openSession(3);
    panel.goToPage(page_id::Input, PageEntry::FromMenu);
    const QImage& image = paintControls();
    const platform::Rect box = panel.helpLineBox();
    // On the main menu the box starts at 3; here it gives way to button 609.
    EXPECT_EQ(box.left, 29);
    EXPECT_LE(box.right, 190);                // the headphone volume keeps x 190 and beyond
    EXPECT_NE(at(image, 20, 220), kHelpFill); // button 609
    EXPECT_EQ(count(image, platform::Rect{195, 211, 315, 221}, kHelpFill), 0);
}

TEST_F(PanelPixels, ErrorCountAppearsOnlyAtLevelFour) {
    panel.setErrorCountSource([] { return 7; });
    const platform::Rect countBox{160, 226, 220, 240};
    openSession(3);
    EXPECT_EQ(count(paintMeters(), countBox, kHelpText), 0);
    // Only the level changes between the two drawings, so the count's appearance is due to it
    // alone.
    panel.security().setLevel(4);
    EXPECT_GT(count(paintMeters(), countBox, kHelpText), 10);
}

TEST_F(PanelPixels, InputIndicatorIsDrawnAndRemoved) {
    // Copied because each later drawing of the strip goes into the same image.
    const QImage before = paintMeters().copy();
    panel.setInputIndicator(207);
    const QImage with = paintMeters().copy();
    int changed = 0;
    for (int y = 11; y < 20; ++y)
        for (int x = 9; x < 47; ++x) changed += with.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 20);
    // Removing the indicator must by itself bring back what was underneath. invalidateAll would
    // repaint the whole strip and hide a missing mark, so paintMeters is not used here.
    panel.setInputIndicator(0);
    panel.drawMeterStrip(); // only the indicator is marked
    const QImage& after = meter.image();
    for (int y = 11; y < 20; ++y)
        for (int x = 9; x < 47; ++x) ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

// The box as drawn: the frame's lower bevel marks its bottom.
class BoxPixels : public PanelPixels {
protected:
    BoxPixels() {
        openSession(3);
        panel.goToPage(page_id::Input, PageEntry::FromMenu);
    }
    // Gives the word-wrapped height of a text at the message width, from which the tests work out
    // where the frame should end. The font is set first because measuring uses the current one.
    int measured(const std::string& text) {
        control.setFont(platform::kWidgetFont);
        return control.measureText(text, platform::TextCentre | platform::TextWordWrap, kMessageTextWidth).height;
    }
    // messageBox returns only when the box is closed, so the picture is taken at loop start and
    // the queued key then presses the focused button. Capturing shot by reference works because
    // the loop ends before this function does.
    QImage boxImage(const std::string& text, int kind) {
        QImage shot;
        windows.onLoopStart = [&] { shot = paintControls().copy(); };
        windows.loopSteps.push_back([this] { panel.activateKey(); });
        panel.messageBox(text.c_str(), "Tarvo", kind);
        return shot;
    }
};

TEST_F(BoxPixels, ShortMessageKeepsTheFrameBottomAt160) {
    const std::string text = "Preset saved";
    ASSERT_LT(measured(text), 65);
    const QImage image = boxImage(text, kMessageOk);
    // The bottom edge is exclusive: a frame ending at 160 has its last row at 159.
    EXPECT_EQ(at(image, 160, 159), kBoxLightEdge);
    EXPECT_EQ(at(image, 299, 100), kBoxLightEdge); // right edge
    EXPECT_NE(at(image, 160, 165), kBoxLightEdge);
    EXPECT_EQ(at(image, 40, 130), kBoxFill);
}

TEST_F(BoxPixels, TallMessageMovesTheFrameBottomAndTheButtons) {
    std::string text;
    while (measured(text) < 100) text += "The unit did not answer the request in time. ";
    const int h = measured(text);
    // The frame grows by what the text needs beyond 65 pixels: a height of 104 gives 160 + 104 -
    // 65 = 199, with the bevel in row 198.
    const int bottom = 160 + h - 65;
    // The pane is 240 high, so the text must stay below 145 for the whole frame to be visible.
    ASSERT_LT(bottom, 240);
    const QImage image = boxImage(text, kMessageOkCancel);
    EXPECT_EQ(at(image, 160, bottom - 1), kBoxLightEdge);
    EXPECT_EQ(at(image, 160, 159), kBoxFill); // inside the grown frame
    // The buttons sit 40 pixels above the bottom: a button, not the box fill, at their middle.
    EXPECT_NE(at(image, 80 + 30, bottom - 40 + 10), kBoxFill);
    // Three pixels above the button row is still box fill, which pins the buttons' upper edge.
    EXPECT_EQ(at(image, 80 + 30, bottom - 40 - 3), kBoxFill);
}

TEST_F(BoxPixels, ClosingTheBoxRepaintsThePageUnderneath) {
    const QImage before = paintControls().copy();
    boxImage("Preset saved", kMessageOk);
    // Read without paintControls, whose full repaint would hide a page that the closing box had
    // failed to restore. Only rows 0 to 200 are compared, which leaves out the help line.
    const QImage& after = control.image(); // drawn by the box's close
    int differing = 0;
    for (int y = 0; y < 201; ++y)
        for (int x = 0; x < 320; ++x) differing += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace tarvo::testing
