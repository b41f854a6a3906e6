#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "tables/control_record.h"
#include "tables/widget_type.h"

// The rows the control table is written in: one helper per widget type,
// taking the fields that type uses under their own names and laying them
// into the nine fields of a ControlRecord. A field the type ignores is 0.
namespace tarvo::rows {

// The id of a control that needs none (labels, frames, fixed bitmaps).
inline constexpr int32_t kDecoration = 0;

// The three bitmaps of a main-menu button.
struct MenuBitmaps {
    int32_t normal = 0;
    int32_t pressed = 0; // also shown while disabled
    int32_t focused = 0;
};

// The two bitmaps of a bitmap button.
struct ButtonBitmaps {
    int32_t normal = 0;
    int32_t focused = 0; // also shown while pressed
};

// The scale values at the two ends of a meter.
struct MeterScale {
    int32_t from = 0;
    int32_t to = 0;
};

// The words a spinner steps through: SpinnerWords positions first to
// first + highestOffset.
struct SpinnerRange {
    int32_t first = 0;
    int32_t highestOffset = 0;
};

// The height of a knob's value-label box; 0 gives the usual 14 pixels.
struct LabelBoxHeight {
    int32_t pixels = 0;
};

enum class KnobFrame : int32_t { Drawn = 0, None = 1 };
// An input meter's marker turns to its warning bitmap above 42.
enum class BarMarker : int32_t { Plain = 0, WarnsAbove42 = 1 };
// A band meter without a bar bitmap starts at the `to` end of its scale.
enum class BandBar { Bitmap, None };
enum class CheckBoxBack : int32_t { Clear = 0, Filled = 1 };
enum class CaptionAlign : int32_t { Left = 0, Centred = 1 };
enum class EntryFormat : int32_t { Date = 700, Time = 701 };
// A list with a pick handler has it bound in the ActionTable.
enum class ListPick { None, Handler };
enum class SpinnerFocus : int32_t { Skipped = 0, Taken = 1 };

namespace detail {

constexpr ControlRecord row(int32_t page, WidgetType type, int32_t id, int32_t x, int32_t y, RecordText text,
                            int32_t arg1 = 0, int32_t arg2 = 0, int32_t arg3 = 0) {
    return ControlRecord{page, static_cast<int32_t>(type), id, x, y, text, arg1, arg2, arg3};
}

// Null is no caption at all, which is not the same as an empty one.
constexpr RecordText captionText(const char* caption) {
    return caption ? RecordText::text(caption) : RecordText::none();
}

template <typename Enum>
constexpr int32_t code(Enum e) {
    return static_cast<int32_t>(e);
}

} // namespace detail

constexpr ControlRecord menuButton(int32_t page, int32_t id, int32_t x, int32_t y, MenuBitmaps bitmaps) {
    return detail::row(page, WidgetType::MenuButton, id, x, y, RecordText::none(), bitmaps.normal, bitmaps.pressed,
                       bitmaps.focused);
}

// Positions run from 0 to highestPosition, each with one value label.
constexpr ControlRecord knob(int32_t page, int32_t id, int32_t x, int32_t y, const char* caption,
                             int32_t highestPosition, KnobFrame frame = KnobFrame::Drawn,
                             LabelBoxHeight labelBox = {}) {
    return detail::row(page, WidgetType::Knob, id, x, y, detail::captionText(caption), highestPosition,
                       detail::code(frame), labelBox.pixels);
}

constexpr ControlRecord label(int32_t page, int32_t x, int32_t y, const char* caption) {
    return detail::row(page, WidgetType::Label, kDecoration, x, y, detail::captionText(caption));
}

// The title of a top-level page.
constexpr ControlRecord pageTitle(int32_t page, const char* title) {
    return detail::row(page, WidgetType::PageTitle, kDecoration, 0, 0, detail::captionText(title), 0);
}

// The title of a sub-page or of a processing-block page.
constexpr ControlRecord subPageTitle(int32_t page, const char* title) {
    return detail::row(page, WidgetType::PageTitle, kDecoration, 0, 0, detail::captionText(title), 1);
}

constexpr ControlRecord barMeter(int32_t page, int32_t id, int32_t x, int32_t y, MeterScale scale,
                                 BarMarker marker = BarMarker::Plain) {
    return detail::row(page, WidgetType::BarMeter, id, x, y, RecordText::none(), scale.from, scale.to,
                       detail::code(marker));
}

constexpr ControlRecord gainMeter(int32_t page, int32_t id, int32_t x, int32_t y, MeterScale scale) {
    return detail::row(page, WidgetType::GainMeter, id, x, y, RecordText::none(), scale.from, scale.to);
}

// The record keeps "no bar" as the number 1 in its text field.
constexpr ControlRecord bandMeter(int32_t page, int32_t id, int32_t x, int32_t y, MeterScale scale,
                                  BandBar bar = BandBar::Bitmap) {
    const RecordText text = bar == BandBar::None ? RecordText::value(1) : RecordText::none();
    return detail::row(page, WidgetType::BandMeter, id, x, y, text, scale.from, scale.to);
}

constexpr ControlRecord checkBox(int32_t page, int32_t id, int32_t x, int32_t y, const char* caption,
                                 int32_t captionWidth, CheckBoxBack back) {
    return detail::row(page, WidgetType::CheckBox, id, x, y, detail::captionText(caption), captionWidth,
                       detail::code(back));
}

// The labels of the choices come from the LabelIndex.
constexpr ControlRecord selector(int32_t page, int32_t id, int32_t x, int32_t y, const char* caption, int32_t width,
                                 int32_t choices) {
    return detail::row(page, WidgetType::Selector, id, x, y, detail::captionText(caption), width, choices);
}

// The caption is drawn above the frame.
constexpr ControlRecord frame(int32_t page, int32_t id, int32_t x, int32_t y, const char* caption, int32_t width,
                              int32_t height, CaptionAlign align) {
    return detail::row(page, WidgetType::Frame, id, x, y, detail::captionText(caption), width, height,
                       detail::code(align));
}

// Each two consecutive points are one segment, in pane pixels; the colour
// is 0x00BBGGRR.
template <size_t N>
constexpr ControlRecord lineSet(int32_t page, const std::array<LinePoint, N>& points, int32_t penWidth,
                                int32_t colourBgr) {
    return detail::row(page, WidgetType::LineSet, kDecoration, 0, 0, RecordText::pointList(points.data()),
                       static_cast<int32_t>(N), penWidth, colourBgr);
}

// A button drawn from two bitmaps; the caption may be null.
constexpr ControlRecord bitmapButton(int32_t page, int32_t id, int32_t x, int32_t y, const char* caption,
                                     ButtonBitmaps bitmaps) {
    return detail::row(page, WidgetType::Button, id, x, y, detail::captionText(caption), bitmaps.normal,
                       bitmaps.focused, 1);
}

// A bitmap that never takes the focus: a button with an empty caption that
// shows the same bitmap in every state.
constexpr ControlRecord fixedBitmap(int32_t page, int32_t x, int32_t y, int32_t bitmap) {
    return detail::row(page, WidgetType::Button, kDecoration, x, y, RecordText::text(""), bitmap, bitmap, 2);
}

constexpr ControlRecord editField(int32_t page, int32_t id, int32_t x, int32_t y, const char* caption, int32_t width,
                                  EntryFormat format) {
    return detail::row(page, WidgetType::EditField, id, x, y, detail::captionText(caption), width,
                       detail::code(format));
}

// The list shows (height - 10) / 13 rows.
constexpr ControlRecord listBox(int32_t page, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                ListPick pick = ListPick::None) {
    const RecordText text = pick == ListPick::Handler ? RecordText::pickCallback() : RecordText::none();
    return detail::row(page, WidgetType::ListBox, id, x, y, text, width, height);
}

// The record keeps the first word's position as a number in its text field.
constexpr ControlRecord spinner(int32_t page, int32_t id, int32_t x, int32_t y, SpinnerRange words,
                                SpinnerFocus focus = SpinnerFocus::Taken) {
    return detail::row(page, WidgetType::Spinner, id, x, y, RecordText::value(words.first), words.highestOffset,
                       detail::code(focus));
}

constexpr ControlRecord volumeControl(int32_t page, int32_t id, int32_t x, int32_t y, int32_t lowest, int32_t highest) {
    return detail::row(page, WidgetType::VolumeControl, id, x, y, RecordText::none(), lowest, highest);
}

constexpr ControlRecord scriptHolder(int32_t page, int32_t id) {
    return detail::row(page, WidgetType::ScriptHolder, id, 0, 0, RecordText::none());
}

} // namespace tarvo::rows
