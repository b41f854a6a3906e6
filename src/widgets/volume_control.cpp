/*
 * Turns steps and drags into a position between two limits, sends each change through the host and
 * draws a handle at the matching place. increase, decrease and dragTo clamp their target and end
 * in moveTo, which does the sending; showValue stores a position without sending it. draw also
 * measures the bitmaps, and bounds and dragTo rely on the sizes and handle offset it leaves
 * behind.
 */
#include "widgets/volume_control.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/surface.h"
#include "resources/bitmap_ids.h"
#include "widgets/widget_host.h"

namespace tarvo {

namespace {
constexpr int kHorizontal = 1;
constexpr int kGrowsFromStart = 4;
// The corner of the base strip behind the control, restored from the panel
// background before the control is drawn on every page but the main menu.
constexpr platform::Rect kRestoredCorner{190, 203, 320, 240};
} // namespace

VolumeControl::VolumeControl(int controlId, int x, int y, int minPosition, int maxPosition, int flags)
    : Widget(controlId, x, y, nullptr, true), position_(minPosition), minPosition_(minPosition),
      maxPosition_(maxPosition), flags_(flags) {
    kind_ = WidgetType::VolumeControl;
}

int VolumeControl::stepNext() {
    if (state_ != WidgetState::Engaged) return 0;
    // At the upper limit nothing changes or is sent, yet the step still counts as used.
    increase(1);
    return 1;
}

int VolumeControl::stepPrevious() {
    if (state_ != WidgetState::Engaged) return 0;
    decrease(1);
    return 1;
}

int VolumeControl::activate() { return toggleEngaged(); }

void VolumeControl::showValue(int position) {
    if (position < minPosition_ || position > maxPosition_) return;
    position_ = position;
    invalidate();
}

platform::Rect VolumeControl::bounds() const {
    // The sides follow the handle, while top and bottom span the whole track. Before the first
    // draw the sizes are 0 and the area is empty.
    return {x_ + thumbOffset_, y_, x_ + thumbOffset_ + thumbWidth_, y_ + height_};
}

int VolumeControl::moveTo(int value) {
    // A drag that stays within one position ends here, so the same value is not sent again.
    if (value == position_) return 0;
    position_ = value;
    if (WidgetHost* panel = host()) panel->setValue(controlId_, position_);
    invalidate();
    return 1;
}

int VolumeControl::increase(int n) { return moveTo(std::min(position_ + n, maxPosition_)); }

int VolumeControl::decrease(int n) { return moveTo(std::max(position_ - n, minPosition_)); }

int VolumeControl::dragTo(int dx) {
    const int travel = width_ - thumbWidth_;
    if (travel <= 0) return 0; // not drawn yet
    // The extra 1 gives the last position a stretch of the track rather than a single point. For 0
    // to 10, a travel of 100 and a handle 10 wide, dx 55 gives 11 * 50 / 100 = 5.5, cut to 5; dx
    // 105 gives 11, which the clamp brings back to 10.
    const double span = std::abs(maxPosition_ - minPosition_ + 1);
    const int value = static_cast<int>(std::trunc(span * (dx - thumbWidth_ / 2) / travel)) + minPosition_;
    return moveTo(std::clamp(value, minPosition_, maxPosition_));
}

void VolumeControl::draw(platform::Surface& pane) {
    if (!dirty_) return;
    int handle = res::kVolumeHandleNormal;
    if (state_ == WidgetState::Focused) handle = res::kVolumeHandleFocused;
    if (state_ == WidgetState::Engaged) handle = res::kVolumeHandleEngaged;

    const platform::Size track = pane.bitmapSize(res::kVolumeTrack);
    width_ = track.width;
    height_ = track.height;
    const platform::Rect box{x_, y_, x_ + width_, y_ + height_};
    // The corner is restored first so that the composition starts from the
    // background the control will sit on.
    WidgetHost* panel = host();
    if (panel && panel->mainMenuButtonShown())
        pane.drawBitmapPart(res::kPanelBackground, kRestoredCorner, kRestoredCorner.left, kRestoredCorner.top);
    platform::Surface& work = pane.beginComposition(box);
    work.drawBitmap(res::kVolumeTrack, x_, y_);

    const platform::Size thumb = pane.bitmapSize(handle);
    const int tw = thumb.width, th = thumb.height;
    const bool horizontal = (flags_ & kHorizontal) != 0;
    const int travel = horizontal ? width_ - tw : height_ - th;
    const int range = std::abs(maxPosition_ - minPosition_);
    // p is the handle's centre along the track, and equal limits skip the division. For 0 to 10,
    // position 3, a track 110 wide and a handle of 10, p is 30 + 5 = 35; hx is then 30 from the
    // start, or 110 - 5 - 35 = 70 when counted from the far end.
    const int p = (range > 0 ? std::abs(position_ - minPosition_) * travel / range : 0) + (horizontal ? tw : th) / 2;
    int hx = 0, hy = 0;
    const bool fromStart = (flags_ & kGrowsFromStart) != 0;
    if (horizontal)
        hx = fromStart ? p - tw / 2 : width_ - tw / 2 - p;
    else
        hy = fromStart ? p - th / 2 : height_ - th / 2 - p;
    work.drawBitmap(handle, x_ + hx, y_ + hy);
    thumbOffset_ = hx;
    thumbWidth_ = tw;

    pane.endComposition(box);
    clearDirty();
}

} // namespace tarvo
