#pragma once
#include <cstdint>

namespace tarvo {

// The widget type codes of the control table, which are also the kind() of
// each widget class. StatusBar (the meters pane's status line, 13) and None
// (a bare Widget) are kinds of widgets no record builds: a record with any
// code but the buildable ones (3, 13, 15 and 17 among them) builds no widget.
enum class WidgetType : int32_t {
    None = -1,
    MenuButton = 1,
    Knob = 2,
    Label = 4,
    PageTitle = 5,
    BarMeter = 6,
    GainMeter = 7,
    BandMeter = 8,
    CheckBox = 9,
    Selector = 10,
    Frame = 11,
    LineSet = 12,
    StatusBar = 13,
    Button = 14,
    EditField = 16,
    ListBox = 18,
    Spinner = 19,
    VolumeControl = 20,
    ScriptHolder = 728,
};

// Whether a page builder makes a widget for this code.
constexpr bool isBuildableType(int32_t code) {
    switch (static_cast<WidgetType>(code)) {
    case WidgetType::MenuButton:
    case WidgetType::Knob:
    case WidgetType::Label:
    case WidgetType::PageTitle:
    case WidgetType::BarMeter:
    case WidgetType::GainMeter:
    case WidgetType::BandMeter:
    case WidgetType::CheckBox:
    case WidgetType::Selector:
    case WidgetType::Frame:
    case WidgetType::LineSet:
    case WidgetType::Button:
    case WidgetType::EditField:
    case WidgetType::ListBox:
    case WidgetType::Spinner:
    case WidgetType::VolumeControl:
    case WidgetType::ScriptHolder: return true;
    case WidgetType::None:
    case WidgetType::StatusBar: return false;
    }
    return false;
}

} // namespace tarvo
