#include "panel/meter_readings.h"

#include "link/link.h"
#include "panel/panel.h"

namespace tarvo {

void showMeterReadings(Panel& panel) {
    Link* link = panel.link();
    if (!link) return;
    for (auto [id, reading] : kMeterWidgetReadings) {
        const int32_t v = link->meter(reading);
        if (v >= 0) panel.setWidgetValue(id, v);
    }
}

} // namespace tarvo
