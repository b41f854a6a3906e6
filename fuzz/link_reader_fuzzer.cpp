// Arbitrary bytes from the unit through the reader the program runs:
// Link::readStream over a MemoryTransport, with the receive ring, the split
// into text lines and info records, the decoding and the re-request of a
// damaged record. Afterwards every store is read back as the accessors do,
// and what must always hold is checked: the stream ends the reading, the
// error count never goes down, and the only lines written to the unit are
// re-requests, at most one per damaged record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "link/link.h"
#include "link/link_events.h"
#include "link/reports/info_record.h"
#include "link/reports/link_stores.h"
#include "link/transport/memory_transport.h"
#include "platform/event_sink.h"
#include "store_read_back.h"

namespace {

using namespace tarvo;

// The first byte of an input: the transport's piece size (1 to 8 bytes) in
// the low bits; the high bit forgets every store after the stream.
constexpr uint8_t kPieceBits = 0x07;
constexpr uint8_t kResetBit = 0x80;
constexpr int kRecordTypes = 16;
constexpr std::string_view kLineEnd = "\r\n";

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "link_reader_fuzzer: %s\n", what);
    std::abort();
}

// Takes every event; only the link's own ids may arrive.
class CheckingSink final : public platform::EventSink {
public:
    void post(int32_t id, int64_t, int64_t) override {
        constexpr int32_t kKnown[] = {link_event::Connected, link_event::Meters,  link_event::Value,
                                      link_event::Presets,   link_event::Clock,   link_event::Dayparts,
                                      link_event::LinkLost,  link_event::Triggers};
        require(std::find(std::begin(kKnown), std::end(kKnown), id) != std::end(kKnown), "an unknown link event");
    }
};

bool isReRequest(std::string_view line) {
    for (int type = 0; type < kRecordTypes; ++type) {
        const std::string_view again = info_record::reRequestLine(type);
        if (!again.empty() && line == again) return true;
    }
    return false;
}

// What the reader wrote: re-request lines, each with its line end and the
// blank lines after it (cut short after the line end where the stream had
// closed). Returns how many there were.
int countReRequests(std::string_view written) {
    int lines = 0;
    while (!written.empty()) {
        const size_t end = written.find(kLineEnd);
        require(end != std::string_view::npos, "a written line without its line end");
        const std::string_view line = written.substr(0, end);
        written.remove_prefix(end + kLineEnd.size());
        if (line.empty()) continue; // a blank line after a re-request
        require(isReRequest(line), "a written line that is not a re-request");
        ++lines;
    }
    return lines;
}

// One link for every input, as one connection's reports: the stores and the
// error count carry over. Nobody reads its re-requests, so it sends them
// without the pause a unit needs between two lines.
Link& fuzzedLink() {
    static CheckingSink sink;
    static Link link;
    static const bool setUp = [] {
        link.setEventSink(&sink);
        link.setSendPacing(0);
        return true;
    }();
    (void)setUp;
    return link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Link& link = fuzzedLink();
    const size_t piece = 1 + (data[0] & kPieceBits);
    MemoryTransport source(std::vector<uint8_t>(data + 1, data + size), piece);
    require(source.open(), "the transport did not open");

    const int errorsBefore = link.errorCount();
    require(link.readStream(source), "readStream refused a stopped link");
    require(!link.isConnected(), "the link stayed connected after the stream");
    require(!source.isOpen(), "the reading ended before the stream did");
    const int errorsAdded = link.errorCount() - errorsBefore;
    require(errorsAdded >= 0, "the error count went down");
    require(countReRequests(source.written()) <= errorsAdded, "more re-requests than damaged records");

    fuzz::readBackAll(link.stores(), link.cells());
    if (data[0] & kResetBit) {
        link.stores().reset();
        link.cells().setAllUnknown();
    }
    return 0;
}
