/*
 * Turns steps and drags into a position from 0 to maxPosition_, reports changes to the host and
 * paints the knob from that position. Steps and drags go through increase or decrease, which limit
 * the target, and then moveTo, which stores it, sends it and requests a redraw. showValue sets the
 * position without sending it back. dirty_ asks for a redraw, while frameDirty_ also asks draw to
 * fill the frame background.
 */
#include "widgets/knob.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/surface.h"
#include "resources/bitmap_ids.h"
#include "widgets/panel_palette.h"
#include "widgets/widget_host.h"

namespace tarvo {

namespace {
constexpr double kPi = 3.14159;
constexpr int kFaceSize = 23;
} // namespace

Knob::Knob(int controlId, int x, int y, const char* caption, int maxPosition, int noFrame, ValueLabels labels,
           int labelHeight)
    : Widget(controlId, x, y, caption, true), maxPosition_(std::max(0, maxPosition)), noFrame_(noFrame),
      labels_(labels), labelHeight_(labelHeight < 1 ? 14 : labelHeight) {
    kind_ = WidgetType::Knob;
}

bool Knob::takeFocus(FocusDirection direction) {
    // Read before the base call: if a redraw was already due, frameDirty_ is left alone, since a
    // frame fill may still be waiting.
    const bool wasDirty = dirty_ != 0;
    const bool taken = Widget::takeFocus(direction);
    if (!wasDirty) frameDirty_ = 0; // only the outline changes
    return taken;
}

void Knob::loseFocus() {
    Widget::loseFocus();
    frameDirty_ = 0;
}

// The result tells whether the knob was engaged, not whether it moved: at maxPosition_ a step
// sends nothing but still returns 1.
int Knob::stepNext() {
    if (state_ != WidgetState::Engaged) return 0;
    increase(1);
    return 1;
}

int Knob::stepPrevious() {
    if (state_ != WidgetState::Engaged) return 0;
    decrease(1);
    return 1;
}

int Knob::activate() {
    const int result = toggleEngaged();
    frameDirty_ = 0;
    // The start position is taken when the knob is engaged; on release it
    // stays, so the ghost pointer shows where this turn began until the
    // next engagement or value report.
    if (result == 1) startPosition_ = position_;
    return result;
}

void Knob::invalidate() {
    dirty_ = 1;
    frameDirty_ = 1;
}

void Knob::showValue(int position) {
    // Setting both positions removes the ghost pointer. With maxPosition_ 9, a reported 12 is
    // shown as 9.
    position_ = startPosition_ = std::clamp(position, 0, maxPosition_);
    invalidate();
    // Must come after invalidate, which sets this flag.
    frameDirty_ = 0;
}

// For a 23 x 23 face this equals the frame rectangle in draw, from x - 23 to x + 46 and from y - 5
// to y + 46.
platform::Rect Knob::bounds() const { return {x_ - 23, y_ - 5, x_ + width_ + 23, y_ + height_ + 23}; }

// Expects a position already in range: increase and decrease each limit the end they can cross. An
// unchanged position returns early, so turning against an end sends nothing.
int Knob::moveTo(int newPosition) {
    if (newPosition == position_) return 0;
    position_ = newPosition;
    if (WidgetHost* panel = host()) panel->setValue(controlId_, position_);
    invalidate();
    frameDirty_ = 0;
    return 1;
}

int Knob::increase(int n) { return moveTo(std::min(position_ + n, maxPosition_)); }

int Knob::decrease(int n) { return moveTo(std::max(position_ - n, 0)); }

int Knob::drag(int pointerX, int& lastX) {
    const int step = dragStepSize();
    const int distance = std::abs(pointerX - lastX);
    // lastX stays as it is here, so several small moves add up until one step is due.
    if (distance < step) return 0;
    // With maxPosition_ 9 a step is 100 / 10 + 1 = 11 pixels; a move of 25 pixels gives 2 steps
    // and drops the other 3.
    const int steps = distance / step;
    const int changed = pointerX > lastX ? increase(steps) : decrease(steps);
    lastX = pointerX;
    return changed;
}

const char* Knob::labelOf(int p) const {
    // The label list may be shorter than the position range or hold null entries; both give "", so
    // draw has a string to print.
    if (p < 0 || p > maxPosition_ || static_cast<std::size_t>(p) >= labels_.size() || !labels_[p]) return "";
    return labels_[p];
}

double Knob::pointerAngle(int p) const {
    // Avoids dividing by zero for a knob with a single position. Otherwise the sweep runs from 120
    // to 420 degrees; position 5 of 10 is at 270, straight up.
    if (maxPosition_ == 0) return 120.0;
    return 120.0 + 300.0 * p / maxPosition_;
}

platform::Point Knob::pointerEnd(int p) const {
    const double a = pointerAngle(p) * kPi / 180.0;
    // The face centre is 11 pixels in from its corner and the pointer is 11 long. At (100, 50),
    // position 0 (120 degrees) ends at (105, 70) after truncation.
    return {static_cast<int>(std::trunc(x_ + 11 + 11 * std::cos(a))),
            static_cast<int>(std::trunc(y_ + 11 + 11 * std::sin(a)))};
}

void Knob::draw(platform::Surface& pane) {
    if (!dirty_) return;
    const bool engaged = state_ == WidgetState::Engaged;

    // 1. The frame: its fill only when asked, its outline always.
    if (!noFrame_) {
        const platform::Rect frame{x_ - 23, y_ - 5, x_ + 46, y_ + 46};
        // The fill covers the area of the face and the value label, so it has to be painted before
        // them.
        if (frameDirty_) {
            pane.fillRect(frame, PanelPalette::PanelBlue);
            frameDirty_ = 0;
        }
        platform::Colour outline = state_ == WidgetState::Normal ? PanelPalette::Silver : PanelPalette::Amber;
        if (!enabled_) outline = PanelPalette::Grey;
        pane.outlineRect(frame, outline, 2);
    }

    // 2. The face with its pointers, composed off-screen.
    const int face = engaged ? res::kKnobFaceEngaged : res::kKnobFace;
    platform::Size faceSize = pane.bitmapSize(face);
    if (faceSize.isEmpty()) faceSize = {kFaceSize, kFaceSize};
    // Kept for bounds, which depends on the face size found here.
    width_ = faceSize.width;
    height_ = faceSize.height;
    const platform::Rect faceBox{x_, y_, x_ + kFaceSize, y_ + kFaceSize};
    platform::Surface& work = pane.beginComposition(faceBox);
    work.drawBitmap(face, x_, y_);
    const platform::Point centre{x_ + 11, y_ + 11};
    // The ghost is drawn first, so that the current pointer lies on top where they cross.
    if (startPosition_ != position_) work.drawLine(centre, pointerEnd(startPosition_), PanelPalette::Silver, 2);
    work.drawLine(centre, pointerEnd(position_), platform::kBlack, 2);
    pane.endComposition(faceBox);

    // 3. The value label.
    int labelBitmap = res::kValueLabel;
    platform::Colour labelColour = PanelPalette::Amber;
    if (!enabled_) {
        labelBitmap = res::kValueLabelDisabled;
        labelColour = PanelPalette::LightGrey;
    } else if (engaged) {
        labelBitmap = res::kValueLabelEngaged;
        labelColour = position_ == startPosition_ ? PanelPalette::DarkRed : platform::kBlack;
    }
    const platform::Size labelSize = pane.bitmapSize(labelBitmap);
    const int bw = labelSize.width, bh = labelSize.height;
    // Centres the label under the middle of the face.
    const int left = x_ - bw / 2 + 11;
    const int top = y_ + 26;
    // A label higher than its bitmap gets the bitmap twice, one below the other: with a 14 pixel
    // bitmap and labelHeight_ 28 the box is 28 high.
    const bool doubled = labelHeight_ > bh;
    const platform::Rect labelBox{left, top, left + bw, top + (doubled ? 2 * bh : bh)};
    platform::Surface& labelWork = pane.beginComposition(labelBox);
    labelWork.drawBitmap(labelBitmap, left, top);
    if (doubled) labelWork.drawBitmap(labelBitmap, left, top + bh);
    labelWork.setFont(platform::kWidgetFont);
    labelWork.drawText(labelOf(position_), {left, top, left + bw, top + labelHeight_}, platform::TextCentre,
                       labelColour);
    pane.endComposition(labelBox);

    // 4. The caption, straight on the pane.
    if (text_) {
        pane.setFont(platform::kWidgetFont);
        const platform::Size size = pane.measureText(*text_, platform::TextCentre, 0);
        // Raises the caption clear of the frame, whose top edge is 5 pixels above the face.
        const int lift = noFrame_ ? 0 : 5;
        const platform::Rect box{x_ + 11 - size.width / 2 - 2, y_ - 3 - size.height - lift,
                                 x_ + 11 + size.width / 2 + 2, y_ - 3 - lift};
        platform::Colour colour = state_ == WidgetState::Normal ? PanelPalette::Silver : PanelPalette::Amber;
        if (!enabled_) colour = PanelPalette::Grey;
        pane.drawText(*text_, box, platform::TextCentre, colour);
    }
    clearDirty();
}

} // namespace tarvo
