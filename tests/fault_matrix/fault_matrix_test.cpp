// Every transport against every fault the simulated unit can show: the
// result and message the client gives, no hang beyond the limit (the link's
// limits run on a clock that moves on by itself once the fault is near), the
// link usable again, and no thread or descriptor left behind. Each case
// writes its row of docs/fault-matrix.md to the folder named by
// TARVO_FAULT_MATRIX_ROWS (scripts/update-fault-matrix.sh).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "connection/connect_messages.h"
#include "fault_matrix/case_actions.h"
#include "fault_matrix/fault_cases.h"
#include "fault_matrix/process_resources.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "link/transport/transport_factory.h"
#include "platform/main_thread_event_queue.h"
#include "platform/tick_clock.h"
#include "support/fake_link_clock.h"
#include "support/sim_process.h"

namespace tarvo::fault_matrix {
namespace {

using testing::FakeClockDriver;
using testing::FakeClockInUse;
using testing::FakeLinkClock;
using testing::SimProcess;

constexpr const char* kPassword = "tarvo";
// The silence a session's unit may keep during the idle cases before the
// link counts as lost; off while a command waits out its own limit.
constexpr int kIdleSilenceMs = 1000;
constexpr auto kIdleFaultLimit = std::chrono::seconds(20);
constexpr auto kRebootLimit = std::chrono::seconds(20);
constexpr const char* kDialDelayMs = "50";

struct MatrixParam {
    Via via;
    const FaultCase* c;
};

std::vector<MatrixParam> matrixParams() {
    std::vector<MatrixParam> params;
    for (Via via : {Via::Tcp, Via::Cable, Via::Modem})
        for (const FaultCase& c : faultCases())
            if (runsOn(c, via)) params.push_back({via, &c});
    return params;
}

std::unique_ptr<SimProcess> startUnit(Via via, std::vector<std::string> args) {
    if (via == Via::Tcp) return std::make_unique<SimProcess>(std::move(args));
    if (via == Via::Modem) args.insert(args.begin(), {"--modem", "--dial-ms", kDialDelayMs});
    return std::make_unique<SimProcess>(SimProcess::OnPty{}, std::move(args));
}

std::string targetOf(Via via, const SimProcess& unit) {
    switch (via) {
    case Via::Tcp: return unit.target();
    case Via::Cable: return "com1:";
    case Via::Modem: return "555@com1:";
    }
    return {};
}

// A TCP user that holds the unit.
class OtherUser {
public:
    explicit OtherUser(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        // The unit greets its user with nothing; a line to it proves it took us.
        static const char kEcho[] = "echo\r\n";
        char reply[64];
        connected_ =
            connected_ && ::send(fd_, kEcho, sizeof kEcho - 1, 0) > 0 && ::recv(fd_, reply, sizeof reply, 0) > 0;
    }
    ~OtherUser() { ::close(fd_); }
    bool connected() const { return connected_; }

private:
    int fd_;
    bool connected_ = false;
};

class FaultMatrix : public ::testing::TestWithParam<MatrixParam> {
protected:
    void SetUp() override {
        link_.setEventSink(&events_);
        link_.setTransportFactory([this](int32_t kind, const std::string& address) {
            std::lock_guard hold(deviceMutex_);
            const std::string device = device_;
            return makeTransport(kind, address, [device](int port) { return port == 1 ? device : std::string(); });
        });
        ASSERT_EQ(link_.startThread(), 0);
    }
    void TearDown() override { link_.stopThread(); }

    void useUnit(const SimProcess& unit) {
        std::lock_guard hold(deviceMutex_);
        device_ = unit.ptyPath();
    }
    // From here on the link's limits pass as soon as it waits on them.
    void fakeClockFromHere() {
        clockStart_ = platform::tickMs();
        clock_.emplace(clockStart_);
        inUse_.emplace(link_, *clock_);
        driver_.emplace(*clock_);
    }
    // Milliseconds the fake clock moved on: how long the link waited.
    int64_t fakeElapsed() { return clock_ ? clock_->nowMs() - clockStart_ : 0; }
    void realClockAgain() {
        driver_.reset();
        inUse_.reset();
        clock_.reset();
    }
    bool lostEventPosted() {
        while (auto e = events_.take())
            if (e->id == link_event::LinkLost && e->second == -1) lostPosted_ = true;
        return lostPosted_;
    }

    platform::MainThreadEventQueue events_;
    Link link_;
    std::mutex deviceMutex_;
    std::string device_;
    std::optional<FakeLinkClock> clock_;
    int64_t clockStart_ = 0;
    std::optional<FakeClockInUse> inUse_;
    std::optional<FakeClockDriver> driver_;
    bool lostPosted_ = false;
};

std::string messageFor(const FaultCase& c, int32_t code, bool lost, const std::string& style) {
    if (lost) return connect_text::kBadLink;
    if (code == result::Ok) return "-";
    if (c.step == Step::Connect || c.step == Step::Login)
        return connect_text::forResult(code, {"FM7.5", "AM7.5"}, style);
    return "-";
}

void writeRow(const FaultCase& c, Via via, int32_t code, const std::string& message, bool lost, bool dropped,
              bool usable, bool nothingLeft) {
    const char* folder = std::getenv("TARVO_FAULT_MATRIX_ROWS");
    if (!folder || !*folder) return;
    std::string text = message;
    for (char& ch : text)
        if (ch == '\n') ch = ' ';
    std::ofstream row(std::string(folder) + "/" + c.name + "-" + viaName(via) + ".row");
    row << "| " << c.name << " | " << viaName(via) << " | " << c.fault << " | " << code << " | " << text << " | "
        << (lost ? "yes" : "no") << " | "
        << (!damagesRecords(c) ? "-"
            : dropped          ? "yes"
                               : "no")
        << " | " << (usable ? "yes" : "NO") << " | " << (nothingLeft ? "none" : "LEFT") << " |\n";
}

TEST_P(FaultMatrix, GivesTheResultAndLeavesTheLinkUsable) {
    const Via via = GetParam().via;
    const FaultCase& c = *GetParam().c;
    std::vector<std::string> args = c.unitArgs;
    const bool busy = std::string(c.name) == "Busy";
    if (busy && via == Via::Modem) args = {"--dial-result", "BUSY"};
    auto unit = startUnit(via, args);
    ASSERT_TRUE(unit->started());
    useUnit(*unit);
    std::optional<OtherUser> other;
    if (busy && via == Via::Tcp) {
        other.emplace(unit->port());
        ASSERT_TRUE(other->connected());
    }
    link_.setSilenceLimit(c.step == Step::Idle ? kIdleSilenceMs : 0);
    const ProcessResources before = processResources();
    const std::string target = targetOf(via, *unit);

    // The steps up to the fault run on the real clock and must succeed.
    int32_t code = result::Ok;
    std::string seen;
    if (c.step == Step::Connect) fakeClockFromHere();
    code = link_.connect(target);
    if (c.step != Step::Connect) {
        ASSERT_EQ(code, result::Ok) << "connect";
        if (c.step == Step::Login) fakeClockFromHere();
        code = link_.login(kPassword);
        if (c.step != Step::Login) {
            ASSERT_EQ(code, result::Ok) << "login";
            if (c.step == Step::Command) {
                if (!c.realClock) fakeClockFromHere();
                code = runAction(link_, c.action, seen);
            } else {
                if (c.action == Action::Warmboot) ASSERT_EQ(link_.sendWarmboot(), result::Ok);
                const auto end = std::chrono::steady_clock::now() + kIdleFaultLimit;
                while (!link_.linkLost() && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                code = runAction(link_, Action::Value, seen);
            }
        }
    }
    const int64_t waited = fakeElapsed();
    const int dropped = link_.errorCount();
    if (damagesRecords(c)) EXPECT_GE(dropped, 1) << "the damaged record was not dropped";
    const bool lost = link_.linkLost();
    const std::string style = link_.unitStyle();
    EXPECT_EQ(code, expectedResult(c, via));
    EXPECT_EQ(lost, lostOn(c, via));
    if (lost) EXPECT_TRUE(lostEventPosted()) << "the lost link is said";
    // No wait beyond the longest limit of the link (the echo handshake).
    EXPECT_LE(waited, link_timing::kEchoHandshake + link_timing::kEchoWait);

    // Disconnecting ends the session whatever the fault left.
    link_.logout();
    link_.disconnect();
    realClockAgain();
    other.reset();
    EXPECT_EQ(link_.state(), LinkState::Disconnected);
    const ProcessResources after = settledResources(before);
    EXPECT_LE(after.threads, before.threads) << "a thread was left behind";
    EXPECT_LE(after.descriptors, before.descriptors) << "a descriptor was left behind";

    // A new connect succeeds: to the same unit once it is back from its boot,
    // and to a healthy unit, whose report must match what was shown.
    bool usable = true;
    if (c.action == Action::Warmboot) {
        const auto end = std::chrono::steady_clock::now() + kRebootLimit;
        int32_t again = link_.connect(target);
        while (again != result::Ok && std::chrono::steady_clock::now() < end) again = link_.connect(target);
        EXPECT_EQ(again, result::Ok) << "the unit is back after its boot";
        usable = again == result::Ok;
        link_.disconnect();
    }
    auto healthy = startUnit(via, {});
    ASSERT_TRUE(healthy->started());
    useUnit(*healthy);
    const int32_t reconnect = link_.connect(targetOf(via, *healthy));
    EXPECT_EQ(reconnect, result::Ok);
    const int32_t relogin = link_.login(kPassword);
    EXPECT_EQ(relogin, result::Ok);
    usable = usable && reconnect == result::Ok && relogin == result::Ok;
    if (usable && !seen.empty()) {
        std::string truth;
        EXPECT_EQ(runAction(link_, c.action, truth), result::Ok);
        EXPECT_EQ(seen, truth) << "the faulty unit's report was taken wrongly";
        usable = seen == truth;
    }
    link_.logout();
    link_.disconnect();
    const bool nothingLeft = after.threads <= before.threads && after.descriptors <= before.descriptors;
    writeRow(c, via, code, messageFor(c, code, lost, style), lost, dropped > 0, usable, nothingLeft);
}

INSTANTIATE_TEST_SUITE_P(Matrix, FaultMatrix, ::testing::ValuesIn(matrixParams()),
                         [](const ::testing::TestParamInfo<MatrixParam>& info) {
                             return std::string(info.param.c->name) + "_" + viaName(info.param.via);
                         });

} // namespace
} // namespace tarvo::fault_matrix
