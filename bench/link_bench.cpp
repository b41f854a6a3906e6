// bench-deps: tarvo_link tarvo_platform
// The link's hot paths: decoding the unit's records, and the time from
// Link::setValue to the line's arrival at a peer on loopback TCP.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/reports/info_record.h"
#include "link/link.h"
#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"
#include "link/reports/value_cells.h"
#include "platform/tick_clock.h"

namespace {

using namespace tarvo;

// Gives a block of exactly size bytes: the text, then zeros. "FM-A" in 25 bytes is 4 characters
// and 21 zeros. Text longer than size is cut, and a text that fills the block has no zero after
// it.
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

// Two zero bytes, then three bytes per value. The index's bits above the low eight go into the
// high nibble of the first byte: for i = 7 the index is 259 (0x103), giving 0x10, 0x03, 7. Keeping
// the index below 2040 means that the shifted part fits its byte.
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

// 50 bytes of heading, then 51 per preset, so 40 presets make 2090 bytes. The first half is marked
// 'F' and the rest 'U': of 40, preset 20 is still 'F' and 21 is 'U'.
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

// Each daypart is 50 fixed bytes (32 of name, four words with the lowest byte first, two single
// bytes), then 40 zero-ended scripts of varying length. Three scripts hold 8 characters and 37 are
// empty, which adds 27 + 37 = 64 bytes, or 114 per daypart.
std::vector<uint8_t> daypartPayload(int dayparts) {
    std::vector<uint8_t> p;
    for (int i = 0; i < dayparts; ++i) {
        append(p, field("Preset 3", 32));
        for (uint32_t word : {uint32_t(3600 * i), 0u, uint32_t(3600 * i + 1800), 0u})
            for (int b = 0; b < 4; ++b) p.push_back(static_cast<uint8_t>(word >> (8 * b)));
        p.push_back(static_cast<uint8_t>(i % 10));
        p.push_back(1);
        for (int s = 0; s < 40; ++s) {
            std::string script = s < 3 ? "preset " + std::to_string(s) : "";
            p.insert(p.end(), script.begin(), script.end());
            p.push_back(0);
        }
    }
    return p;
}

void decodeBench(benchmark::State& state, int type, const std::vector<uint8_t>& payload) {
    // Built once outside the loop, so their construction is not timed; from the second round on,
    // the decoder works over the state the previous round left.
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
    // Reserved ahead, so that filling it to the payload's size causes no reallocation inside the
    // timed loop.
    out.reserve(payload.size());
    for (auto _ : state) {
        info_record::PayloadDecoder decoder;
        decoder.start(&out, payload.size());
        for (size_t i = 0; i < chars; ++i) decoder.feed(record[first + i]);
        // The checksum runs in the timed loop too, so the result covers both it and the decoding.
        benchmark::DoNotOptimize(info_record::checksum(out.data(), out.size()));
    }
    // The rate counts decoded payload bytes, not the larger number of characters fed in.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
}

BENCHMARK(BM_DecodeMeterReport);
BENCHMARK(BM_DecodeValueReport);
BENCHMARK(BM_DecodePresetReport);
BENCHMARK(BM_DecodeDaypartReport);
BENCHMARK(BM_PayloadCharactersToBytes);

// A unit on loopback TCP that answers the session and notes when each line
// arrives.
class LoopbackUnit {
public:
    LoopbackUnit() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one at bind; getsockname below reads
        // back which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, since serve() uses the listening socket and the members at once.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackUnit() {
        // The order matters: serve() sees the flag within one 10 ms poll, and the sockets may be
        // closed only once its thread has ended.
        stop_ = true;
        thread_.join();
        if (client_ >= 0) ::close(client_);
        ::close(listen_);
    }
    std::string target() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

    // Waits for the next arrival of line and gives its tick in nanoseconds.
    bool waitFor(const std::string& line, std::chrono::steady_clock::time_point& at) {
        std::unique_lock hold(mutex_);
        // The condition is tested before sleeping, so a line that came in before this call counts
        // too. Only the latest line is kept, so a caller should wait for one line before causing
        // the next.
        bool ok = arrived_.wait_for(hold, std::chrono::seconds(2), [&] { return lastLine_ == line && fresh_; });
        // Uses up the arrival, also after a timeout, so that one arrival cannot satisfy two waits.
        fresh_ = false;
        at = lastAt_;
        return ok;
    }

private:
    // MSG_NOSIGNAL keeps a closed peer from ending the process with SIGPIPE.
    void reply(const std::string& bytes) { ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    void serve() {
        while (!stop_) {
            // Watches the listening socket until a client is accepted, then only that client;
            // there is no second one.
            pollfd p{client_ >= 0 ? client_ : listen_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            if (client_ < 0) {
                client_ = ::accept(listen_, nullptr, nullptr);
                continue;
            }
            char buf[512];
            ssize_t n = ::recv(client_, buf, sizeof buf, 0);
            if (n <= 0) return;
            // Taken once, straight after the receive, so that splitting, replying and locking stay
            // out of the measured time. Lines completed by the same receive share it.
            const auto now = std::chrono::steady_clock::now();
            for (ssize_t i = 0; i < n; ++i) {
                // Either character ends a line, and empty lines are dropped: "para 12 5\r\n" is
                // one line at the CR and nothing at the LF. An unfinished line waits in partial_
                // for the next receive.
                if (buf[i] != '\r' && buf[i] != '\n') {
                    partial_.push_back(buf[i]);
                    continue;
                }
                if (!partial_.empty()) line(partial_, now);
                partial_.clear();
            }
        }
    }

    // Answers the three session lines; others, such as "para", are only noted. The note is made
    // after the reply, and the lock is released before the waiter is woken.
    void line(const std::string& text, std::chrono::steady_clock::time_point at) {
        if (text == "echo") {
            reply("\r\necho.\r\n");
        } else if (text.rfind("fplogin ", 0) == 0) {
            reply("\r\nLevel 3\r\n");
        } else if (text == "versioninfo") {
            std::vector<uint8_t> version = {1, 0, 0, 0, 2, 0, 0, 0};
            append(version, field("FM7.5", 25));
            version.push_back(3);
            std::vector<uint8_t> record = info_record::encode(record_type::VersionReport, version);
            reply("\r\n" + std::string(record.begin(), record.end()) + "\r\n");
        }
        {
            std::lock_guard hold(mutex_);
            lastLine_ = text;
            lastAt_ = at;
            fresh_ = true;
        }
        arrived_.notify_all();
    }

    int listen_ = -1;
    // Stays -1 until a client is accepted. The serving thread writes it, and the destructor reads
    // it only after the join, so it needs no lock.
    int client_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string partial_;
    // Guards lastLine_, lastAt_ and fresh_, which the serving thread writes and waitFor() reads.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string lastLine_;
    std::chrono::steady_clock::time_point lastAt_;
    bool fresh_ = false;
};

// From the call of Link::setValue to the arrival of its "para" line at the
// peer. The link keeps 10 ms between two sends, so each round first lets that
// pause pass, outside the measured time.
void BM_SetValueToPeer(benchmark::State& state) {
    LoopbackUnit unit;
    Link link;
    // Stops at the first step that fails, as each needs the one before it.
    if (link.startThread() != 0 || link.connect(unit.target()) != 0 || link.login("bench") != 0) {
        state.SkipWithError("no session with the loopback unit");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        platform::sleepMs(11);
        // Runs through 0 to 999 and round again, so two successive rounds never wait for the same
        // text.
        value = (value + 1) % 1000;
        const auto start = std::chrono::steady_clock::now();
        link.setValue(0, 12, value);
        std::chrono::steady_clock::time_point at;
        // The line carries the value plus one: setting 5 arrives as "para 12 6".
        if (!unit.waitFor("para 12 " + std::to_string(value + 1), at)) {
            state.SkipWithError("the line did not arrive");
            break;
        }
        // Both times come from the same steady clock in one process, so they can be subtracted
        // although two threads took them.
        state.SetIterationTime(std::chrono::duration<double>(at - start).count());
    }
    link.stopThread();
}
// Manual time makes the benchmark use the reported intervals instead of the loop's own duration.
// The count is fixed because the pauses alone take 300 × 11 ms, about 3.3 s.
BENCHMARK(BM_SetValueToPeer)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
