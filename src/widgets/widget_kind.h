#pragma once

namespace tarvo {

// The `kind` of each widget class: its widget type code in the control
// table, 13 for the status line and -1 for a bare Widget.
enum WidgetKind : int {
    KindNone = -1,
    KindMenuButton = 1,
    KindKnob = 2,
    KindLabel = 4,
    KindPageTitle = 5,
    KindBarMeter = 6,
    KindGainMeter = 7,
    KindBandMeter = 8,
    KindCheckBox = 9,
    KindSelector = 10,
    KindFrame = 11,
    KindLineSet = 12,
    KindStatusBar = 13,
    KindButton = 14,
    KindEditField = 16,
    KindListBox = 18,
    KindSpinner = 19,
    KindVolumeControl = 20,
    KindScriptHolder = 728,
};

} // namespace tarvo
