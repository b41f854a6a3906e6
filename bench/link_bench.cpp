// bench-deps: tarvo_link tarvo_platform
// The link's hot paths: decoding the unit's records, and the time from
// Link::setValue to the line's arrival at a peer on loopback TCP.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "link/reports/info_record.h"
#include "support/loopback_unit.h"
#include "link/link.h"
#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"
#include "link/reports/value_cells.h"
#include "platform/tick_clock.h"

namespace {

using namespace tarvo;

// A fixed-width text field: the rest is filled with zero bytes, and text that is too long is cut,
// leaving no terminating zero. "FM-A" in 25 bytes is 4 characters and 21 zeros.
std::vector<uint8_t> field(const std::string& text, size_t size) {
    std::vector<uint8_t> out(size, 0);
    std::memcpy(out.data(), text.data(), std::min(text.size(), size));
    return out;
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

std::vector<uint8_t> meterPayload() {
    std::vector<uint8_t> p(30);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 7);
    return p;
}

// Two zero bytes, then three bytes per entry: the index bits above the low eight in the upper half
// of the first byte, the low eight in the second, the value in the third. Entry 10 has index 370
// (0x172) and becomes 0x10, 0x72, 10. As 37 and 2040 share no factor, no index repeats within 2040
// entries.
std::vector<uint8_t> valuePayload(int triples) {
    std::vector<uint8_t> p = {0, 0};
    for (int i = 0; i < triples; ++i) {
        int index = (i * 37) % 2040;
        p.push_back(static_cast<uint8_t>((index >> 8) << 4));
        p.push_back(static_cast<uint8_t>(index & 0xFF));
        p.push_back(static_cast<uint8_t>(i));
    }
    return p;
}

// Two 25-byte fields, then 51 bytes per preset: a letter and two more fields. 40 presets make 50 +
// 40 x 51 = 2090 bytes. The first half gets 'F', the rest 'U'; with an odd count the extra one is
// a 'U'.
std::vector<uint8_t> presetPayload(int presets) {
    std::vector<uint8_t> p = field("Preset 17", 25);
    append(p, field("FM-A", 25));
    for (int k = 1; k <= presets; ++k) {
        p.push_back(k > presets / 2 ? 'U' : 'F');
        append(p, field("Preset " + std::to_string(k), 25));
        append(p, field("FM-A", 25));
    }
    return p;
}

std::vector<uint8_t> daypartPayload(int dayparts) {
    std::vector<uint8_t> p;
    for (int i = 0; i < dayparts; ++i) {
        append(p, field("Preset 3", 32));
        // Each word goes out low byte first: 3600 (0x0E10) in the second daypart becomes 10 0E 00
        // 00 in hex.
        for (uint32_t word : {uint32_t(3600 * i), 0u, uint32_t(3600 * i + 1800), 0u})
            for (int b = 0; b < 4; ++b) p.push_back(static_cast<uint8_t>(word >> (8 * b)));
        p.push_back(static_cast<uint8_t>(i % 10));
        p.push_back(1);
        // 40 zero-terminated strings, of which only the first three have text; an empty one still
        // takes its single zero byte. That makes 114 bytes per daypart here.
        for (int s = 0; s < 40; ++s) {
            std::string script = s < 3 ? "preset " + std::to_string(s) : "";
            p.insert(p.end(), script.begin(), script.end());
            p.push_back(0);
        }
    }
    return p;
}

// The payload is built before the timed loop, and the stores and cells are kept from round to
// round, so rounds after the first decode the same record into stores that have already received
// it.
void decodeBench(benchmark::State& state, int type, const std::vector<uint8_t>& payload) {
    LinkStores stores;
    ValueCells cells;
    for (auto _ : state) {
        RecordEvent e = decodeRecordPayload(stores, cells, type, payload.data(), payload.size());
        benchmark::DoNotOptimize(e);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_DecodeMeterReport(benchmark::State& state) { decodeBench(state, record_type::MeterReport, meterPayload()); }
void BM_DecodeValueReport(benchmark::State& state) { decodeBench(state, record_type::ValueReport, valuePayload(64)); }
void BM_DecodePresetReport(benchmark::State& state) {
    decodeBench(state, record_type::PresetReport, presetPayload(40));
}
void BM_DecodeDaypartReport(benchmark::State& state) {
    decodeBench(state, record_type::DaypartReport, daypartPayload(12));
}

// The 6-bit payload characters of a meter record back into bytes, as the
// reader does before the decoder runs.
void BM_PayloadCharactersToBytes(benchmark::State& state) {
    const std::vector<uint8_t> payload = presetPayload(40);
    const std::vector<uint8_t> record = info_record::encode(record_type::PresetReport, payload);
    const size_t first = 4; // "d", header, two length bytes
    const size_t chars = info_record::charCount(payload.size());
    std::vector<uint8_t> out;
    out.reserve(payload.size());
    for (auto _ : state) {
        info_record::PayloadDecoder decoder;
        decoder.start(&out, payload.size());
        // Feeds the payload characters alone, one at a time. At six bits each, the 2090 bytes need
        // at least 2787 of them.
        for (size_t i = 0; i < chars; ++i) decoder.feed(record[first + i]);
        // The checksum reads the decoded bytes, so its cost is part of the measured time.
        benchmark::DoNotOptimize(info_record::checksum(out.data(), out.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
}

BENCHMARK(BM_DecodeMeterReport);
BENCHMARK(BM_DecodeValueReport);
BENCHMARK(BM_DecodePresetReport);
BENCHMARK(BM_DecodeDaypartReport);
BENCHMARK(BM_PayloadCharactersToBytes);

// From the call of Link::setValue to the arrival of its "para" line at the
// peer. The link keeps 10 ms between two sends, so each round first lets that
// pause pass, outside the measured time.
void BM_SetValueToPeer(benchmark::State& state) {
    bench::LoopbackUnit unit;
    Link link;
    // The order matters, and || keeps it: the thread is started first, then the connection is
    // made, then the login, and the first failure ends the attempt.
    if (link.startThread() != 0 || link.connect(unit.target()) != 0 || link.login("bench") != 0) {
        state.SkipWithError("no session with the loopback unit");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        platform::sleepMs(11);
        // Each round's value differs from the one before, so the expected line differs too, and
        // the previous round's line cannot be taken for this one.
        value = (value + 1) % 1000;
        const auto start = std::chrono::steady_clock::now();
        link.setValue(0, 12, value);
        bench::LoopbackUnit::Arrival line;
        // The line carries the value plus one: setValue with 5 is awaited as "para 12 6".
        if (!unit.next({"para 12 " + std::to_string(value + 1)}, line)) {
            state.SkipWithError("the line did not arrive");
            break;
        }
        // The end is the arrival time noted with the line, not the moment next returns, so a delay
        // in waking this thread after that is left out.
        state.SetIterationTime(std::chrono::duration<double>(line.at - start).count());
    }
    // Reached after a missing line as well, because that case leaves the loop with break rather
    // than returning.
    link.stopThread();
}
BENCHMARK(BM_SetValueToPeer)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
