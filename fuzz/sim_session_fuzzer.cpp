// The simulated unit's command lines from arbitrary bytes: the line splitter
// and the session's parsing and commands never crash or hang, whatever the
// client sends, logged in or not, on TCP or on a serial line; what the unit
// sends back keeps within the output queue's bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/line_splitter.h"
#include "sim/sim_config.h"
#include "sim/unit_session.h"
#include "sim/unit_state.h"

namespace {

// The host clock stands still: the unit's clock and schedule do not depend
// on when the fuzzer runs.
constexpr std::int64_t kHostSeconds = 1714982400; // a Monday, 08:00 UTC
constexpr std::int64_t kStepMs = 7;
// Output of one input that no command can exceed (its lines are cut at 4096
// bytes; reports of the whole parameter table are the largest answers).
constexpr std::size_t kOutputBound = 64u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvo::sim;
    if (size == 0) return 0;
    static const SimConfig config = [] {
        SimConfig c;
        c.bootSeconds = 0;
        return c;
    }();
    // The first byte chooses the link kind and whether the client starts logged in.
    const LinkKind kind = (data[0] & 1) ? LinkKind::Serial : LinkKind::Tcp;
    const bool loggedIn = (data[0] & 2) != 0;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // A copy of one factory state: building the parameter table anew for
    // every input would take most of the time.
    static const UnitState factory = [] {
        UnitState base = UnitState::factory(config.identity);
        base.addAccount(config.password, config.level, config.flags);
        return base;
    }();
    UnitState state = factory;
    UnitSession session(state, config, kind, nullptr);
    session.setHostClock([] { return kHostSeconds; });
    std::int64_t now = 0;
    session.attach(now, "fuzzer");
    if (loggedIn) session.handleLine(kind == LinkKind::Tcp ? "fplogin tarvo" : "login tarvo", now);

    LineSplitter splitter;
    std::size_t sent = 0;
    auto drain = [&] {
        session.tick(now);
        session.output().drain(now, [&](const char*, std::size_t n) -> long {
            sent += n;
            return static_cast<long>(n);
        });
        if (sent > kOutputBound) std::abort();
    };
    for (const std::string& line : splitter.feed(bytes)) {
        if (line.size() > LineSplitter::kMaxLine) std::abort();
        session.handleLine(line, now);
        now += kStepMs;
        drain();
    }
    if (splitter.partialSize() > LineSplitter::kMaxLine) std::abort();
    return 0;
}
