#include "link/reports/record_decoder.h"

#include <new>

#include "link/link_events.h"
#include "link/reports/link_stores.h"
#include "link/result_codes.h"
#include "link/reports/value_cells.h"

namespace tarvo {

namespace {

RecordEvent decodeMeters(ValueCells& cells, const uint8_t* payload, size_t length) {
    for (size_t i = 0; i < static_cast<size_t>(ValueCells::kMeterCount) && i < length; ++i)
        cells.setMeter(static_cast<int>(i), payload[i]);
    return {link_event::Meters, 0, 0};
}

RecordEvent decodePresets(LinkStores& stores, const uint8_t* payload, size_t length) {
    int current = 0;
    {
        SharedLock::Exclusive hold(stores.presetLock);
        if (length > PresetList::kCurrentEntrySize) {
            stores.presets.takeFull(payload, length);
            current = stores.presets.current();
        } else {
            current = stores.presets.applyShort(payload, length);
        }
    }
    return {link_event::Presets, current, 0};
}

// Triples (x, y, z) after two bytes the client does not use: table = x AND 3,
// index = y OR ((x AND 0xF0) << 4), value = ((x AND 0x0C) << 6) OR z. A triple
// naming a cell outside the tables is skipped. The event names the last cell
// set; a report that sets none posts nothing.
RecordEvent decodeValues(ValueCells& cells, const uint8_t* payload, size_t length) {
    RecordEvent event;
    for (size_t at = 2; at + 3 <= length; at += 3) {
        const int x = payload[at];
        const int table = x & 3;
        const int index = payload[at + 1] | ((x & 0xF0) << 4);
        const int value = ((x & 0x0C) << 6) | payload[at + 2];
        if (!ValueCells::inTable(table, index)) continue;
        cells.setValue(table, index, static_cast<uint16_t>(value));
        event = {link_event::Value, table, index};
    }
    return event;
}

RecordEvent decodeVersion(LinkStores& stores, const uint8_t* payload, size_t length) {
    SharedLock::Exclusive hold(stores.versionLock);
    stores.version.take(payload, length);
    return {};
}

RecordEvent decodeDayparts(LinkStores& stores, const uint8_t* payload, size_t length) {
    bool taken;
    {
        SharedLock::Exclusive hold(stores.daypartLock);
        taken = stores.dayparts.apply(payload, length);
    }
    return taken ? RecordEvent{link_event::Dayparts, 0, 0} : RecordEvent{};
}

RecordEvent decodeClock(LinkStores& stores, const uint8_t* payload, size_t length) {
    bool taken;
    {
        SharedLock::Exclusive hold(stores.clockLock);
        taken = stores.clock.apply(payload, length);
    }
    return taken ? RecordEvent{link_event::Clock, 0, 0} : RecordEvent{};
}

// A report naming a trigger or line out of range changes nothing but still
// posts its event; one too short for its two lines is ignored altogether.
RecordEvent decodeTrigger(LinkStores& stores, const uint8_t* payload, size_t length) {
    if (length < TriggerTable::kReportLength) return {};
    SharedLock::Exclusive hold(stores.triggerLock);
    if (!stores.triggers) {
        stores.triggers.reset(new (std::nothrow) TriggerTable);
        if (!stores.triggers) return {link_event::LinkLost, 0, result::NoMemory};
    }
    stores.triggers->apply(payload, length);
    return {link_event::Triggers, 0, 0};
}

} // namespace

RecordEvent decodeRecordPayload(LinkStores& stores, ValueCells& cells, int type, const uint8_t* payload,
                                size_t length) {
    if (payload == nullptr) length = 0;
    switch (type) {
    case record_type::MeterReport: return decodeMeters(cells, payload, length);
    case record_type::PresetReport: return decodePresets(stores, payload, length);
    case record_type::ValueReport: return decodeValues(cells, payload, length);
    case record_type::VersionReport: return decodeVersion(stores, payload, length);
    case record_type::DaypartReport: return decodeDayparts(stores, payload, length);
    case record_type::ClockReport: return decodeClock(stores, payload, length);
    case record_type::TriggerReport: return decodeTrigger(stores, payload, length);
    default: return {};
    }
}

} // namespace tarvo
