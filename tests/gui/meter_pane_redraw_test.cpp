#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "app/pane_view.h"
#include "gui/support/pane_view_doubles.h"
#include "platform/qt/qt_surface.h"
#include "resources/bitmap_ids.h"
#include "gui/support/meter_pane_pixels.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"
#include "widgets/band_meter.h"
#include "widgets/bar_meter.h"
#include "widgets/gain_meter.h"

namespace tarvo::testing {
namespace {

constexpr int kTicks = 240;

// The meters of the meter strip, at their places.
std::vector<std::unique_ptr<Meter>> meterStrip() {
    std::vector<std::unique_ptr<Meter>> m;
    m.push_back(std::make_unique<BarMeter>(control_id::InputMeterLeft, 79, 11, 63, 0, 1));
    m.push_back(std::make_unique<BarMeter>(control_id::InputMeterRight, 79, 24, 63, 0, 1));
    m.push_back(std::make_unique<BarMeter>(control_id::OutputMeterLeft, 79, 55, 63, 0, 0));
    m.push_back(std::make_unique<BarMeter>(control_id::OutputMeterRight, 79, 68, 63, 0, 0));
    m.push_back(std::make_unique<GainMeter>(control_id::GainMeterWideband, 37, 109, 63, 0));
    m.push_back(std::make_unique<GainMeter>(control_id::GainMeterLow, 60, 109, 63, 0));
    m.push_back(std::make_unique<BandMeter>(control_id::BandMeterSuperLow, 147, 109, 63, 0, 0));
    m.push_back(std::make_unique<BandMeter>(control_id::BandMeterMid, 195, 109, 63, 0, 0));
    m.push_back(std::make_unique<BandMeter>(control_id::BandMeterClip, 299, 109, 63, 0, 1));
    return m;
}

// Readings like programme audio: held for a while, then jumping, some over
// the scale's top (bit 6), so that bars jump, dots glide and change colour
// and many meters rest between reports.
class Readings {
public:
    static constexpr int kHoldTicks = 5; // each meter takes a new reading every fifth refresh
    int next(size_t meter, int tick) {
        if (static_cast<int>(meter % kHoldTicks) != tick % kHoldTicks) return held_[meter];
        std::uniform_int_distribution<int> pick(0, 127);
        held_[meter] = pick(random_);
        return held_[meter];
    }

private:
    std::mt19937 random_{20261231};
    std::vector<int> held_ = std::vector<int>(16, 0);
};

class MeterPaneRedraw : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { qtApp(); }
    NoInput input;
};

// The window shows, after every meter refresh, exactly what a full redraw of
// every meter shows, while the refreshes write and repaint only what moved.
// At a whole ratio the surface also compares rows before it notes a change;
// at 1.5 it cannot, and only the meters' own check keeps resting ones out.
TEST_P(MeterPaneRedraw, ChangedMetersOnlyShowTheSamePixelsAsAFullRedraw) {
    const double zoom = GetParam();
    platform::QtSurface drawnAsChanged(kPaneWidth, kPaneHeight, zoom);
    platform::QtSurface drawnWhole(kPaneWidth, kPaneHeight, zoom);
    auto changedOnly = meterStrip();
    auto whole = meterStrip();
    drawnAsChanged.drawBitmap(res::kMeterBackground, 0, 0);
    drawnWhole.drawBitmap(res::kMeterBackground, 0, 0);

    PaneView shown(
        {PaneId::Meters, 0}, [&]() -> const QImage& { return drawnAsChanged.image(); }, input, nullptr);
    PaneView reference(
        {PaneId::Meters, 0}, [&]() -> const QImage& { return drawnWhole.image(); }, input, nullptr);
    shown.setZoom(zoom);
    reference.setZoom(zoom);
    shown.show();
    QCoreApplication::processEvents();

    qint64 wholeArea = 0; // pixels of every meter's box: a refresh that writes them all
    {
        platform::QtSurface scratch(kPaneWidth, kPaneHeight, zoom);
        (void)scratch.takeChanged();
        for (auto& m : meterStrip()) m->draw(scratch);
        for (const QRect& r : scratch.takeChanged()) wholeArea += qint64(r.width()) * r.height();
    }
    (void)drawnAsChanged.takeChanged(); // the background, shown whole when the window came up
    Readings readings;
    qint64 changedArea = 0;
    for (int tick = 1; tick <= kTicks; ++tick) {
        for (size_t i = 0; i < changedOnly.size(); ++i) {
            const int raw = readings.next(i, tick);
            changedOnly[i]->showValue(raw);
            whole[i]->showValue(raw);
        }
        for (auto& m : changedOnly) m->draw(drawnAsChanged);
        for (auto& m : whole) {
            m->invalidate();
            m->draw(drawnWhole);
        }
        const QRegion changed = drawnAsChanged.takeChanged();
        for (const QRect& r : changed) changedArea += qint64(r.width()) * r.height();
        shown.showChanged(changed);
        QCoreApplication::processEvents();
        if (tick % 40 == 0) {
            // What the window shows, as the screen has it, against a whole paint.
            const QImage onScreen = shown.screen()->grabWindow(shown.winId()).toImage();
            ASSERT_EQ(asRgb(onScreen), asRgb(reference.grab().toImage()))
                << "after " << tick << " refreshes at zoom " << zoom;
        }
    }
    // Holding the same readings lets every dot settle: then nothing is written.
    for (int tick = 0; tick < 400; ++tick)
        for (auto& m : changedOnly) m->draw(drawnAsChanged);
    (void)drawnAsChanged.takeChanged();
    for (auto& m : changedOnly) m->draw(drawnAsChanged);
    EXPECT_TRUE(drawnAsChanged.takeChanged().isEmpty()) << "resting meters are not written";
    EXPECT_LT(changedArea, qint64(kTicks) * wholeArea * 3 / 4) << "meters that did not move were written";
}

INSTANTIATE_TEST_SUITE_P(Zooms, MeterPaneRedraw, ::testing::Values(1.0, 1.5));

} // namespace
} // namespace tarvo::testing
