// A unit that goes quiet, or a modem whose carrier drops, during a session:
// the link notices on every transport, says so once, and ends what waits on
// the unit at once instead of letting each request run out its time.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/link.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "link/transport/transport_factory.h"
#include "platform/main_thread_event_queue.h"
#include "support/poll_until.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::pollUntil;
using testing::SimProcess;

struct LostLinkCase {
    const char* name;
    bool onPty;
    std::vector<std::string> unitArgs;
    const char* target; // "" for the simulator's own TCP target
    int silenceLimitMs; // 0: the watch is off, only the carrier can end the link
};

class LostLinkAgainstSim : public ::testing::TestWithParam<LostLinkCase> {
protected:
    void TearDown() override { link_.stopThread(); }

    void startLink(const SimProcess& unit) {
        const std::string device = unit.ptyPath();
        link_.setEventSink(&events_);
        link_.setTransportFactory([device](int32_t kind, const std::string& address) {
            return makeTransport(kind, address, [device](int port) { return port == 1 ? device : std::string(); });
        });
        ASSERT_EQ(link_.startThread(), 0);
    }

    int lostEvents() {
        while (auto e = events_.take()) {
            if (e->id == link_event::LinkLost && e->second == -1) ++lost_;
        }
        return lost_;
    }

    platform::MainThreadEventQueue events_;
    Link link_;
    int lost_ = 0;
};

// Values are fetched one after another, as a page opens its cells, from the
// login on: those before the fault come, the one that waits when the link is
// declared lost ends with -1 (not with a time-out after 7 s of asking), and
// so does every one after it, without asking the unit.
TEST_P(LostLinkAgainstSim, TheLinkIsDeclaredLostOnceAndWaitingRequestsEnd) {
    const LostLinkCase& c = GetParam();
    auto unit = c.onPty ? std::make_unique<SimProcess>(SimProcess::OnPty{}, c.unitArgs)
                        : std::make_unique<SimProcess>(c.unitArgs);
    ASSERT_TRUE(unit->started());
    startLink(*unit);
    link_.setSilenceLimit(c.silenceLimitMs);
    ASSERT_EQ(link_.connect(*c.target ? std::string(c.target) : unit->target()), 0);
    ASSERT_EQ(link_.login("tarvo"), 0);

    int fetched = 0;
    int32_t failed = result::Ok;
    for (int index = 0; index < ValueCells::tableSize(0) && failed >= 0; ++index) {
        failed = link_.getValue(0, index);
        if (failed >= 0) ++fetched;
    }
    EXPECT_GT(fetched, 0) << "a live unit is not taken for a lost one";
    EXPECT_EQ(failed, result::Refused) << "the fetch that waited ends with the lost link, not a time-out";
    EXPECT_TRUE(link_.linkLost());
    EXPECT_TRUE(link_.isConnected()) << "the main thread decides to disconnect";

    // A page's nine further cells, a logout and a line of the main thread:
    // all refused, nothing reaches the unit or a modem in command mode.
    for (int index = 1000; index < 1009; ++index) EXPECT_EQ(link_.getValue(0, index), result::Refused);
    EXPECT_EQ(link_.logout(), result::Refused);
    EXPECT_EQ(link_.sendTriggerLoad(), result::Refused);

    // Posted once, not again while the transport stays open.
    EXPECT_TRUE(pollUntil([&] { return lostEvents() >= 1; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(lostEvents(), 1);

    EXPECT_EQ(link_.disconnect(), result::Ok);
    EXPECT_FALSE(link_.linkLost());
}

const LostLinkCase kLostLinkCases[] = {
    {"TcpUnitStalls", false, {"--stall-after", "3"}, "", 1000},
    {"TcpUnitStallsDefaultLimit", false, {"--stall-after", "3"}, "", 5000},
    // A serial connect and login take longer: the fault comes a second later.
    {"DirectCableUnitStalls", true, {"--stall-after", "4"}, "com1:", 1000},
    {"DirectCableGoesDead", true, {"--drop-after", "4"}, "com1:", 1000},
    {"ModemCarrierDrops", true, {"--modem", "--dial-ms", "50", "--drop-after", "4"}, "555@com1:", 0},
};

INSTANTIATE_TEST_SUITE_P(Faults, LostLinkAgainstSim, ::testing::ValuesIn(kLostLinkCases),
                         [](const ::testing::TestParamInfo<LostLinkCase>& info) { return info.param.name; });

class LiveLinkAgainstSim : public LostLinkAgainstSim {};

// The watch covers the session only: after a logout the unit's reports are
// off and its silence is no loss; a new connection starts without one.
TEST_F(LiveLinkAgainstSim, SilenceAfterLogoutIsNoLoss) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    startLink(unit);
    link_.setSilenceLimit(500);
    ASSERT_EQ(link_.connect(unit.target()), 0);
    ASSERT_EQ(link_.login("tarvo"), 0);
    ASSERT_EQ(link_.logout(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(link_.linkLost());
    EXPECT_EQ(lostEvents(), 0);
    EXPECT_EQ(link_.disconnect(), result::Ok);
}

} // namespace
} // namespace tarvo
