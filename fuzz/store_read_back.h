// Reads back what the info records changed in the link's stores and cells,
// as the accessors do, so that a bad length or offset shows up under the
// sanitizers. Shared by the fuzz targets that decode records.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"
#include "link/reports/unit_calendar.h"
#include "link/reports/value_cells.h"

namespace tarvo::fuzz {

// What a record of this type changed.
inline void readBack(int type, LinkStores& stores, const ValueCells& cells) {
    volatile unsigned sink = 0;
    if (type == record_type::MeterReport)
        for (int i = 0; i < ValueCells::kMeterCount; ++i) sink = sink + cells.meter(i);
    if (type == record_type::PresetReport) {
        SharedLock::Exclusive hold(stores.presetLock);
        PresetEntry e;
        for (int k = 0; k <= stores.presets.count() + 1; ++k) {
            if (stores.presets.entry(k, e)) sink = sink + static_cast<unsigned>(e.name.size() + e.algorithm.size());
            sink = sink + stores.presets.isUser(k);
        }
        sink = sink + static_cast<unsigned>(stores.presets.find("Rock")) + stores.presets.isFactoryName("Rock");
    }
    if (type == record_type::VersionReport) {
        SharedLock::Exclusive hold(stores.versionLock);
        std::array<uint8_t, 9> bytes{};
        std::string text;
        sink = sink + stores.version.data(bytes, text) + static_cast<unsigned>(text.size()) + bytes[8];
    }
    if (type == record_type::DaypartReport) {
        SharedLock::Exclusive hold(stores.daypartLock);
        for (int i = 0; i < stores.dayparts.count(); ++i) {
            const Daypart* d = stores.dayparts.at(i);
            sink = sink + static_cast<unsigned>(d->presetName.size()) + d->day + d->flags + d->start % 86400;
            for (const auto& s : d->startScripts) sink = sink + static_cast<unsigned>(s.size());
            for (const auto& s : d->endScripts) sink = sink + static_cast<unsigned>(s.size());
        }
    }
    if (type == record_type::ClockReport) {
        SharedLock::Exclusive hold(stores.clockLock);
        UnitCalendar c = unitTimeToCalendar(stores.clock.seconds);
        sink = sink + static_cast<unsigned>(c.year + c.month + c.day + c.hour + c.minute + c.second);
    }
    if (type == record_type::TriggerReport) {
        SharedLock::Shared hold(stores.triggerLock);
        if (stores.triggers)
            for (int t = 0; t < TriggerTable::kTriggers; ++t)
                for (int l = 0; l < TriggerTable::kLines; ++l)
                    sink = sink + static_cast<unsigned>(stores.triggers->first(t, l).size() +
                                                        stores.triggers->second(t, l).size());
    }
    (void)sink;
}

// What any record could have changed: every store and the cells.
inline void readBackAll(LinkStores& stores, const ValueCells& cells) {
    constexpr int kReadTypes[] = {record_type::MeterReport,   record_type::PresetReport, record_type::VersionReport,
                                  record_type::DaypartReport, record_type::ClockReport,  record_type::TriggerReport};
    for (int type : kReadTypes) readBack(type, stores, cells);
}

} // namespace tarvo::fuzz
