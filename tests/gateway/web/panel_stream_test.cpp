/*
 * Draws a real panel for the web and checks the frames its stream gives out for viewers at
 * different zooms. Attaching a viewer sends whole panes at once; later drawing is gathered and
 * sent from the event loop, so the tests attach, note what has arrived, draw, and then spin until
 * more comes. Frames are applied to a canvas as a page would do, and the canvas is compared with
 * the pane. Everything runs on one thread, and a zoom has a surface only while somebody watches
 * it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include "gateway/web/panel_frame.h"
#include "gateway/web/panel_stream.h"
#include "gateway/web/support/frame_canvas.h"
#include "gateway/web/support/web_main_menu.h"
#include "gateway/web/web_panel.h"
#include "panel/panel.h"
#include "platform/qt/qt_surface.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"

namespace tarvo::gateway {
namespace {

using testing::FrameCanvas;
using testing::spinUntil;

// A real panel (no unit) on this thread, drawn for the web.
class Stream : public ::testing::Test {
protected:
    // Opens the menu and draws both panes once while nobody is attached, so each test starts with
    // a panel whose content is already settled.
    Stream() {
        testing::qtApp();
        testing::openMainMenuOnTheWeb(panel, web);
        panel.drawMeterStrip();
        panel.drawPanel();
    }
    // Takes the web's windows off the panel while both still exist. Members go in reverse order,
    // so web is destroyed before the panel.
    ~Stream() override { panel.attachWindows(nullptr, nullptr); }

    // The desktop's drawing of a pane at a zoom: a fresh surface of that ratio, all of the panel.
    QImage desktopControls(int scale) {
        platform::QtSurface surface(320, 240, scale);
        // Marks everything as changed, since a draw writes only what is marked and the fresh
        // surface would stay partly empty.
        panel.invalidateAll();
        panel.drawPanel(surface);
        // The drawing above used up the marks, so they are set again for the web's surfaces; what
        // those still had to show would otherwise be missed.
        panel.invalidateAll();
        panel.drawPanel(); // the web's surfaces again, as before
        return testing::asSent(surface.image());
    }
    QImage desktopMeters(int scale) {
        platform::QtSurface surface(320, 240, scale);
        panel.invalidateAll();
        panel.drawMeterStrip(surface);
        panel.invalidateAll();
        panel.drawMeterStrip();
        return testing::asSent(surface.image());
    }
    // Applies every frame sent from now on (to viewer or everyone) to canvas.
    void collect(quint64 viewer, FrameCanvas& canvas, int scale) {
        // The context object ties the connections to the fixture and lets a test cut them all at
        // once. The canvas is held by reference and has to outlive the connection or be
        // disconnected first.
        QObject::connect(&web.stream(), &PanelStream::frameReady, &context,
                         [&canvas, viewer, scale](quint64 to, int s, const QByteArray& frame) {
                             // Takes what a page of this viewer would get: frames for it alone and
                             // frames for everyone, at its own scale. Other frames are left out
                             // without failing.
                             if (s != scale || (to != viewer && to != PanelStream::kEveryViewer)) return;
                             EXPECT_TRUE(canvas.apply(frame));
                         });
    }
    Panel panel;
    WebPanel web{panel};
    QObject context;
};

TEST_F(Stream, NothingIsDrawnOrSentWhileNobodyWatches) {
    QSignalSpy frames(&web.stream(), &PanelStream::frameReady);
    panel.focusNextKey();
    panel.drawPanel();
    // Gives a sending that might have been queued the chance to run, so that a count of zero means
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(web.windows().surface({PaneId::Controls, 0})->scales().empty());
    EXPECT_EQ(frames.count(), 0);
}

TEST_F(Stream, ANewViewerGetsTheWholePictureAsTheDesktopDrawsItAtItsZoom) {
    for (int scale : {1, 2, 3}) {
        FrameCanvas canvas(scale);
        // The scale serves as the viewer's number too, so each round attaches a new viewer while
        // the earlier ones stay.
        collect(static_cast<quint64>(scale), canvas, scale);
        web.stream().attach(static_cast<quint64>(scale), scale);
        // No spinning before this check: the first picture has to be sent from within attach().
        ASSERT_EQ(canvas.frames(), 1) << "meters and controls, at once";
        ASSERT_EQ(canvas.patches(), 2);
        EXPECT_EQ(canvas.pane(PaneId::Controls), desktopControls(scale)) << "scale " << scale;
        EXPECT_EQ(canvas.pane(PaneId::Meters), desktopMeters(scale)) << "scale " << scale;
        // The canvas ends with this round while its viewer stays attached, so the connection that
        // refers to it must go first.
        QObject::disconnect(&web.stream(), nullptr, &context, nullptr);
    }
}

TEST_F(Stream, ChangesArriveAsRectanglesThatKeepTheCanvasEqualToThePane) {
    constexpr int kScale = 2;
    FrameCanvas canvas(kScale);
    collect(7, canvas, kScale);
    web.stream().attach(7, kScale);
    // The frame of the attach is already in, so any count above this one comes from the drawing
    // below.
    const int whole = canvas.frames();
    panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    panel.drawPanel();
    panel.focusNextKey();
    panel.drawPanel();
    ASSERT_TRUE(spinUntil([&] { return canvas.frames() > whole; }));
    // The pane drawn step by step, as a desktop pane of that zoom is.
    EXPECT_EQ(canvas.pane(PaneId::Controls), testing::asSent(web.stream().paneImage({PaneId::Controls, 0}, kScale)));
}

TEST_F(Stream, APaneWrittenAgainSendsOnlyWhatChanged) {
    constexpr int kScale = 2;
    constexpr int kPanePixels = 320 * 240;
    FrameCanvas canvas(kScale);
    int sentPixels = 0;
    collect(9, canvas, kScale);
    QObject::connect(&web.stream(), &PanelStream::frameReady, &context, [&](quint64, int, const QByteArray& bytes) {
        // Entry sizes are in pane pixels whatever the scale, so the sum can be set against 320 *
        // 240 directly.
        if (const auto frame = decodePanelFrame(bytes))
            for (const PanePicture& p : frame->pictures)
                for (const AtlasEntry& e : p.entries) sentPixels += e.atlas.width() * e.atlas.height();
    });
    web.stream().attach(9, kScale);
    const int whole = canvas.frames();
    // Drops the whole panes sent on attaching, which alone would be far over the limit.
    sentPixels = 0;
    // The whole pane written again as it was, and the focus moved: one frame.
    panel.invalidateAll();
    // Writes the same pixels again, so a stream that went by what was written and not by what
    // differs would send the whole pane here.
    panel.drawPanel();
    panel.focusNextKey();
    panel.drawPanel();
    ASSERT_TRUE(spinUntil([&] { return canvas.frames() > whole; }));
    EXPECT_GT(sentPixels, 0);
    // A quarter of the pane is 19200 pixels.
    EXPECT_LT(sentPixels, kPanePixels / 4) << "the pane went out whole";
    EXPECT_EQ(canvas.pane(PaneId::Controls), testing::asSent(web.stream().paneImage({PaneId::Controls, 0}, kScale)));
}

TEST_F(Stream, AFrameHoldsOnePicturePerPaneWithAllItsRectangles) {
    constexpr int kScale = 2;
    FrameCanvas canvas(kScale);
    collect(11, canvas, kScale);
    int frames = 0;
    int mostEntries = 0;
    QObject::connect(&web.stream(), &PanelStream::frameReady, &context, [&](quint64, int, const QByteArray& bytes) {
        const auto frame = decodePanelFrame(bytes);
        // A failed ASSERT leaves only this lambda; the test itself goes on and fails at its end.
        ASSERT_TRUE(frame);
        std::map<PaneRef, int> perPane;
        for (const PanePicture& p : frame->pictures) {
            ++perPane[p.pane];
            mostEntries = std::max(mostEntries, static_cast<int>(p.entries.size()));
        }
        for (const auto& [pane, pictures] : perPane) EXPECT_EQ(pictures, 1) << "pane " << static_cast<int>(pane.pane);
        ++frames;
    });
    web.stream().attach(11, kScale);
    const int whole = frames;
    // The focus leaves one entry of the menu for another further down: two places of one pane.
    for (int i = 0; i < 3; ++i) panel.focusNextKey();
    panel.drawPanel();
    ASSERT_TRUE(spinUntil([&] { return frames > whole; }));
    EXPECT_GT(mostEntries, 1) << "the changes came as one rectangle: nothing was packed";
    EXPECT_EQ(canvas.pane(PaneId::Controls), testing::asSent(web.stream().paneImage({PaneId::Controls, 0}, kScale)));
}

TEST_F(Stream, ChangesInOneBurstAreMergedIntoOneSending) {
    web.stream().attach(1, 1);
    // Set up after the attach, so the first whole picture is not counted.
    QSignalSpy frames(&web.stream(), &PanelStream::frameReady);
    for (int i = 0; i < 10; ++i) {
        panel.focusNextKey();
        panel.drawPanel();
    }
    ASSERT_TRUE(spinUntil([&] { return frames.count() > 0; }));
    // One more turn of the event loop, in which a second sending of the same burst would show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(frames.count(), 1);
}

TEST_F(Stream, AScaleIsKeptOnlyWhileSomeoneWatchesIt) {
    web.stream().attach(1, 1);
    web.stream().attach(2, 2);
    web.stream().attach(3, 2);
    ScaledPaneSurface& controls = *web.windows().surface({PaneId::Controls, 0});
    EXPECT_EQ(controls.scales(), (std::vector<int>{1, 2}));
    // Viewer 3 still watches scale 2, so the surface stays until that viewer goes too.
    web.stream().detach(2);
    EXPECT_EQ(controls.scales(), (std::vector<int>{1, 2}));
    web.stream().detach(1);
    EXPECT_EQ(controls.scales(), (std::vector<int>{2}));
    web.stream().detach(3);
    EXPECT_TRUE(controls.scales().empty());
}

} // namespace
} // namespace tarvo::gateway
