#pragma once
#include <cstdint>

namespace tarvo {

class Panel;

// What the panel shows of the unit's reports, the same in every program that
// has a panel: each call reads the panel's link and draws what changed.

// A parameter's value changed on the unit (the value event's two fields).
void showValueReport(Panel& panel, int64_t paramClass, int64_t paramIndex);
// A new preset list: the preset on air on the status line, the input
// indicator, the preset page and open block pages and windows.
void showPresetReport(Panel& panel);
// The unit's clock, on the meter strip.
void showClockReport(Panel& panel);
// "Preset: NAME" (with " *" when modified) on the status line.
void showPresetStatus(Panel& panel);
// The login succeeded: the status line shows the preset on air, or that the
// list is still coming.
void showSessionOpened(Panel& panel);

} // namespace tarvo
