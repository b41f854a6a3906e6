#pragma once
#include <cstdint>

#include "tables/widget_type.h"

namespace tarvo {

// One point of a line set, in pane pixels.
struct LinePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The sixth field of a record. For most types it is a caption; a few types
// keep something else there, and the kind says which:
//   Caption       captions, page titles, label texts (may be empty, may hold "\r\n")
//   Points        the point list of a LineSet (its count is the record's arg1)
//   Number        a small number: the first SpinnerWords position of a Spinner,
//                 the "no bar" flag of a BandMeter
//   PickCallback  a ListBox that has a pick handler (bound in the ActionTable)
//   None          nothing (a null caption)
struct RecordText {
    enum class Kind : int32_t { None, Caption, Points, Number, PickCallback };

    Kind kind = Kind::None;
    const char* caption = nullptr;
    const LinePoint* points = nullptr;
    int32_t number = 0;

    static constexpr RecordText none() { return {}; }
    static constexpr RecordText text(const char* s) { return {Kind::Caption, s, nullptr, 0}; }
    static constexpr RecordText pointList(const LinePoint* p) { return {Kind::Points, nullptr, p, 0}; }
    static constexpr RecordText value(int32_t n) { return {Kind::Number, nullptr, nullptr, n}; }
    static constexpr RecordText pickCallback() { return {Kind::PickCallback, nullptr, nullptr, 0}; }
};

// One control of the front panel: the page it belongs to, its widget type,
// its id, its position and three type-specific arguments. Only controlId, x
// and y ever change (the processing style hides controls and moves two
// main-menu buttons).
struct ControlRecord {
    int32_t pageId = 0;
    int32_t widgetType = 0;
    int32_t controlId = 0; // 0 decoration, -1 hidden by the style, else parameter, page or action id
    int32_t x = 0;
    int32_t y = 0;
    RecordText text;
    int32_t arg1 = 0;
    int32_t arg2 = 0;
    int32_t arg3 = 0;

    constexpr WidgetType type() const { return static_cast<WidgetType>(widgetType); }
    constexpr bool is(WidgetType t) const { return widgetType == static_cast<int32_t>(t); }

    // The caption, or null when the record holds none (or holds something else).
    constexpr const char* caption() const { return text.kind == RecordText::Kind::Caption ? text.caption : nullptr; }
    // The point list of a LineSet, or null.
    constexpr const LinePoint* points() const { return text.kind == RecordText::Kind::Points ? text.points : nullptr; }
    // The number kept in the text field (spinner first word, band-meter flag); 0 when none.
    constexpr int32_t textNumber() const { return text.kind == RecordText::Kind::Number ? text.number : 0; }
    constexpr bool hasPickCallback() const { return text.kind == RecordText::Kind::PickCallback; }
};

// The height of a knob's value-label box: arg3, or 14 when arg3 is below 1.
constexpr int32_t knobLabelBoxHeight(const ControlRecord& knob) { return knob.arg3 < 1 ? 14 : knob.arg3; }

// How many value labels a control shows: a knob one per position (arg1 + 1),
// a selector one per choice (arg2), a check box two; any other type none.
constexpr int32_t labelCountOf(const ControlRecord& r) {
    switch (r.type()) {
    case WidgetType::Knob: return r.arg1 + 1;
    case WidgetType::Selector: return r.arg2;
    case WidgetType::CheckBox: return 2;
    default: return 0;
    }
}

} // namespace tarvo
