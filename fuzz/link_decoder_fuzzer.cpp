// Arbitrary bytes from the unit: split into lines and info records the way the
// reader thread does, each good record decoded into the link's stores and
// cells, and every store read back as the accessors do. A raw-payload mode
// feeds the decoder directly with any type and length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/reports/info_record.h"
#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"
#include "link/reports/unit_calendar.h"
#include "link/reports/value_cells.h"

namespace {

using namespace tarvo;

// Reads back what a record of this type changed, as the accessors do, so that
// a bad length or offset shows up under the sanitizers.
void readBack(int type, LinkStores& stores, const ValueCells& cells) {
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

// The reader's split: a text line is a run of bytes of 32 or more, its line end
// the bytes below 32 after it; a "d" first after a line end with a header byte
// of 32 to 79 starts a record. A record's payload characters skip CR and LF; a
// character outside 32 to 95 makes it bad, and so do a wrong trailer mark or
// checksum (no trailer for type 1).
class Splitter {
public:
    Splitter(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    void run(LinkStores& stores, ValueCells& cells) {
        bool lineStart = true;
        while (pos_ < size_) {
            if (lineStart && data_[pos_] == info_record::kMark && pos_ + 1 < size_ &&
                info_record::parseHeader(data_[pos_ + 1])) {
                record(stores, cells);
                lineStart = false;
                continue;
            }
            while (pos_ < size_ && data_[pos_] >= 32) ++pos_;
            while (pos_ < size_ && data_[pos_] < 32) ++pos_;
            lineStart = true;
        }
    }

private:
    bool take(uint8_t& c) {
        if (pos_ >= size_) return false;
        c = data_[pos_++];
        return true;
    }

    void record(LinkStores& stores, ValueCells& cells) {
        const auto header = *info_record::parseHeader(data_[pos_ + 1]);
        pos_ += 2;
        size_t length = 0;
        for (int i = 0; i < header.lengthBytes; ++i) {
            uint8_t c;
            if (!take(c) || !info_record::isPayloadChar(c)) return;
            length |= static_cast<size_t>(c - 32) << (6 * i);
        }
        info_record::PayloadDecoder decoder;
        decoder.start(&payload_, length);
        while (!decoder.complete()) {
            uint8_t c;
            if (!take(c)) return;
            if (c == '\r' || c == '\n') continue;
            if (!info_record::isPayloadChar(c)) return;
            decoder.feed(c);
        }
        if (header.type != 1) {
            uint8_t mark, c1, c2;
            if (!take(mark) || !take(c1) || !take(c2)) return;
            if (mark != info_record::kTrailerMark ||
                info_record::receivedChecksum(c1, c2) != info_record::checksum(payload_.data(), length))
                return;
        }
        decodeRecordPayload(stores, cells, header.type, payload_.data(), length);
        readBack(header.type, stores, cells);
        payload_.clear();
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    std::vector<uint8_t> payload_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LinkStores stores; // kept across inputs, as across one connection's reports
    static ValueCells cells;
    if (size == 0) return 0;
    if (data[0] & 0x80) {
        // Raw mode: the low nibble is the record type, the rest its payload,
        // copied so that the sanitizers see its exact end.
        std::vector<uint8_t> payload(data + 1, data + size);
        decodeRecordPayload(stores, cells, data[0] & 15, payload.data(), payload.size());
        readBack(data[0] & 15, stores, cells);
    } else {
        Splitter(data + 1, size - 1).run(stores, cells);
    }
    if (data[0] == 0x7F) {
        stores.reset();
        cells.setAllUnknown();
    }
    return 0;
}
