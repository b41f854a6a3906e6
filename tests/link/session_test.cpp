// Connect, login, logout and disconnect against a scripted unit.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <future>

#include "link/link_events.h"
#include "link/security_listener.h"
#include "link/support/fd_transport.h"
#include "link/support/link_fixture.h"
#include "platform/tick_clock.h"
#include "support/fake_link_clock.h"

namespace tarvo {
namespace {

using test::LinkFixture;
using test::recordBytes;
using test::ScriptedUnit;
using test::versionPayload;
using Flags = std::array<bool, 6>;

// The mutex lets the link report on one thread while the test takes the calls on another.
struct SecurityRecorder final : SecurityListener {
    void setSecurity(int level, const Flags& flags) override {
        std::lock_guard lock(mutex);
        calls.push_back({level, flags});
    }
    struct Call {
        int level;
        Flags flags;
    };
    // Hands the calls over and leaves the list empty, so each login in a loop is counted by
    // itself.
    std::vector<Call> taken() {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
    std::mutex mutex;
    std::vector<Call> calls;
};

// Whether want appears in lines in this order (other lines may lie between).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
    // Index of the next wanted line. A line advances it by one at most, so {"echo", "echo"} needs
    // two separate lines, and an empty want is met at once.
    size_t next = 0;
    for (const auto& line : lines)
        if (next < want.size() && line == want[next]) ++next;
    return next == want.size();
}

class Session : public LinkFixture {
protected:
    // The listener and the version report must be in place before a test logs in: login asks for
    // versioninfo and checks the style it gets.
    void SetUp() override {
        LinkFixture::SetUp();
        link.setSecurityListener(&security);
        unit.on("versioninfo", recordBytes(4, versionPayload("FM7.5")));
    }
    SecurityRecorder security;
};

TEST_F(Session, TargetsThatCannotBeOpened) {
    struct Case {
        const char* target;
        int32_t result;
    };
    // The first two targets are malformed and give InvalidArgument. The others can be parsed but
    // not opened: a missing serial port, a name that is no address, an address of three parts, a
    // port where nobody listens.
    const Case cases[] = {
        {"tcp://", result::InvalidArgument},
        {"", result::InvalidArgument},
        {"com99:", result::Refused},
        {"555@com99:", result::Refused}, // no /dev/ttyS98
        {"tcp://unit.example", result::Refused},
        {"tcp://10.0.0", result::Refused},
        {"tcp://127.0.0.1:1", result::Refused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(link.connect(c.target), c.result) << c.target;
        // The next round relies on this as well, since a connect on a connected link gives
        // AlreadyConnected.
        EXPECT_EQ(link.state(), LinkState::Disconnected) << c.target;
    }
}

TEST_F(Session, ABusyUnitIsRefusedAndTheNextConnectRuns) {
    // A second unit plays the busy one, so the fixture's own unit is still untouched for the
    // connect at the end.
    ScriptedUnit busy;
    busy.setGreeting("busy\r\n");
    const int64_t start = platform::tickMs();
    EXPECT_EQ(link.connect(busy.target()), result::UnitBusy);
    EXPECT_LT(platform::tickMs() - start, 3000);
    EXPECT_EQ(link.state(), LinkState::Disconnected);
    connect();
}

TEST_F(Session, TcpLoginGrantsTheLevelAndSwitchesTheReportsOn) {
    // The digit is the level and the six characters after it are the flags in order: 110100 gives
    // true, true, false, true, false, false.
    unit.on("fplogin secret", ScriptedUnit::reply("Level 2 110100"));
    connect();
    // These readings are set beforehand so that the 65535 found after the login shows that it
    // cleared them.
    link.cells().setValue(0, 12, 40);
    link.cells().setMeter(3, 200);
    ASSERT_EQ(link.login("secret"), 0);

    const auto calls = security.taken();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].level, 2);
    EXPECT_EQ(calls[0].flags, (Flags{true, true, false, true, false, false}));
    EXPECT_EQ(link.unitStyle(), "FM7.5");
    // This is the last line of the login, so once it has arrived the list of lines is complete
    // enough to check the order.
    EXPECT_TRUE(unit.waitFor("presetinfo on"));
    EXPECT_TRUE(inOrder(unit.lines(), {"fplogin secret", "versioninfo", "timeinfo on", "parainfo off", "partinfo on",
                                       "triggerinfo off", "meterinfo on", "presetinfo on"}));
    // The first cell, the one set above and the last cell of each table stand for the whole table.
    for (int table = 0; table < 3; ++table)
        for (int index : {0, 12, ValueCells::tableSize(table) - 1}) EXPECT_EQ(link.cells().value(table, index), 65535);
    EXPECT_EQ(link.cells().meter(3), 65535);
    ASSERT_TRUE(sink.waitFor(link_event::Connected, 1, 2000));
    EXPECT_EQ(sink.events(link_event::Connected)[0].first, 2);
    // The logout below must send its line this many times, which the count of three confirms.
    EXPECT_EQ(link.logoutCount(), 3);

    EXPECT_EQ(link.logout(), 0);
    // The line that closes the logout; waiting for it keeps the count below from being taken too
    // early.
    EXPECT_TRUE(unit.waitFor("echo on"));
    EXPECT_EQ(unit.count("logout"), 3u);
    EXPECT_TRUE(inOrder(unit.lines(), {"meterinfo off", "presetinfo off", "timeinfo off", "parainfo off",
                                       "partinfo off", "logout", "echo", "echo", "echo on"}));
    EXPECT_TRUE(link.isConnected());
    EXPECT_EQ(link.disconnect(), 0);
}

TEST_F(Session, LevelsAndFlagsOfTheLoginReply) {
    struct Case {
        const char* reply;
        int32_t result;
        bool told;
        int level;
        Flags flags;
    };
    // Without flags, level 3 grants all six while levels 0 and 4 grant none. A doubled first
    // letter is still read. "Level /" succeeds without telling the listener, and a single flag
    // other than 0 or 1 spoils the whole reply.
    const Case cases[] = {
        {"Level 3", 0, true, 3, {true, true, true, true, true, true}},
        {"LLevel 1 100001", 0, true, 1, {true, false, false, false, false, true}},
        {"Level 0", 0, true, 0, {}},
        {"Level 4", 0, true, 4, {}},
        {"Level /", 0, false, 0, {}},
        {"Level 7", result::BadLoginReply, false, 0, {}},
        {"Level x", result::BadLoginReply, false, 0, {}},
        {"Level 2 11a100", result::BadLoginReply, false, 0, {}},
        {"Invalid password", result::WrongPassword, false, 0, {}},
    };
    // One link serves all rows. A failed login leaves it connected, so each row has to disconnect
    // before the next can connect.
    for (const auto& c : cases) {
        unit.on("fplogin pw", ScriptedUnit::reply(c.reply));
        connect();
        EXPECT_EQ(link.login("pw"), c.result) << c.reply;
        EXPECT_TRUE(link.isConnected()) << c.reply;
        const auto calls = security.taken();
        ASSERT_EQ(calls.size(), c.told ? 1u : 0u) << c.reply;
        if (c.told) {
            EXPECT_EQ(calls[0].level, c.level) << c.reply;
            EXPECT_EQ(calls[0].flags, c.flags) << c.reply;
        }
        EXPECT_EQ(link.disconnect(), 0);
    }
}

TEST_F(Session, AnUnsupportedStyleFailsTheLoginButKeepsTheConnection) {
    unit.on("fplogin pw", ScriptedUnit::reply("Level 3"));
    // Replaces the report set in SetUp. The password is accepted, and it is the style alone that
    // fails the login.
    unit.on("versioninfo", recordBytes(4, versionPayload("XM7.5")));
    connect();
    EXPECT_EQ(link.login("pw"), result::UnsupportedStyle);
    EXPECT_EQ(link.unitStyle(), "XM7.5");
    EXPECT_TRUE(link.isConnected());
    // The style is checked before the reports are switched on and before the Connected event, so
    // neither may have happened.
    EXPECT_EQ(unit.count("meterinfo on"), 0u);
    EXPECT_TRUE(sink.events(link_event::Connected).empty());
    // The reader was let go: it still reads.
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\nstill here\r\n");
    // The result is the number paired with the text that arrived, here 0, and not a position in
    // the list.
    EXPECT_EQ(link.awaitReply({{"still here", 0}}, 2000), 0);
    link.letReaderGo();
}

// The send buffer holds 1024 bytes with the line end: "fplogin " and 1014
// characters fill it.
constexpr size_t kLongestTcpPassword = 1024 - 2 - 8;
// "login " is two characters shorter than "fplogin ", so 1016 characters fit here against 1014
// over TCP.
constexpr size_t kLongestSerialPassword = 1024 - 2 - 6; // "login "

TEST_F(Session, APasswordThatWouldBreakTheLineIsRefusedBeforeSending) {
    const std::string longest(kLongestTcpPassword, 'p');
    unit.on("fplogin " + longest, ScriptedUnit::reply("Invalid password"));
    connect();
    // A line end inside would split the command in two. The others are the empty password, one
    // character too many, and one far beyond the buffer.
    for (const std::string& refused : {std::string("se\r\ncret"), std::string(),
                                       std::string(kLongestTcpPassword + 1, 'p'), std::string(10000, 'p')}) {
        EXPECT_EQ(link.login(refused), result::InvalidArgument) << refused.size() << " characters";
    }
    // The longest that fits is sent, and the unit answers it.
    EXPECT_EQ(link.login(longest), result::WrongPassword);
    ASSERT_TRUE(unit.waitFor("fplogin " + longest));
    // Lines that do not begin with fplogin pass. One that does must be the longest password in
    // full, so a shortened or split one would show up here.
    for (const auto& line : unit.lines())
        EXPECT_TRUE(line.rfind("fplogin", 0) != 0 || line == "fplogin " + longest) << line.substr(0, 40);
}

TEST_F(Session, WithoutAVersionReportTheStyleCheckFails) {
    unit.on("fplogin pw", ScriptedUnit::reply("Level 3"));
    unit.on("versioninfo", std::string());
    testing::FakeLinkClock clock;
    // Declared before inUse, so that on an early return inUse is destroyed first. The destructor
    // of a future from std::async waits for its task to end.
    std::future<int32_t> login;
    testing::FakeClockInUse inUse(link, clock);
    connect();
    // The report's limit is 7000 ms from the request, whatever the login took.
    clock.advanceTo(100);
    // The login blocks until its limit, so it runs on a thread of its own while the test moves the
    // clock.
    login = std::async(std::launch::async, [&] { return link.login("pw"); });
    ASSERT_TRUE(unit.waitFor("versioninfo"));
    // The request goes out at 100, so the limit falls at 100 + 7000 = 7100. One millisecond
    // earlier the login must still be waiting.
    EXPECT_TRUE(clock.stepTo(7099)) << "the login waits on the link's clock";
    EXPECT_EQ(login.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "ended before its limit";
    clock.advanceTo(7100);
    // The 20 s are real time and only bound a failing run; on the fake clock the limit has already
    // passed.
    ASSERT_EQ(login.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(login.get(), result::UnsupportedStyle);
    EXPECT_EQ(link.unitStyle(), "");
    // No left-over lineDone: the reader still stops where asked.
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\nfirst\r\nsecond\r\n");
    // Both lines come in one send, and the wait must end at the first with its number 1. A reader
    // that ran on could have reached "second" instead.
    EXPECT_EQ(link.awaitReply({{"first", 1}, {"second", 2}}, 2000), 1);
    link.letReaderGo();
}

// A serial-kind link over a socket pair: the scripted unit on the far end.
class SerialSession : public Session {
protected:
    // The factory runs when the link connects, so far, port and opened are not set until then.
    // Tests add replies to far after connect for that reason.
    void SetUp() override {
        Session::SetUp();
        link.setTransportFactory([this](int32_t kind, const std::string& address) -> std::unique_ptr<Transport> {
            int fds[2];
            // One end goes to the link's transport and the other to the scripted unit, so no
            // serial device is needed.
            if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return nullptr;
            opened = address;
            far = std::make_unique<ScriptedUnit>(fds[1]);
            far->on("echo", ScriptedUnit::reply("echo."));
            far->on("login pw", ScriptedUnit::reply("Logged on to level 2"));
            far->on("versioninfo", recordBytes(4, versionPayload("AM7.5")));
            far->on("at&f", ScriptedUnit::reply("OK"));
            // dialAnswer is read when the factory runs, so a test that wants another answer must
            // set it before it connects.
            far->on("atdt555", ScriptedUnit::reply(dialAnswer));
            auto transport = std::make_unique<test::FdTransport>(kind, fds[0]);
            // A borrowed pointer: ownership passes to the link with the return, and port may be
            // used only while the link keeps the transport.
            port = transport.get();
            return transport;
        });
    }
    // The link's thread is stopped first, while the far end it talks to still exists.
    void TearDown() override {
        link.stopThread();
        far.reset();
    }
    std::unique_ptr<ScriptedUnit> far;
    test::FdTransport* port = nullptr;
    std::string opened;
    std::string dialAnswer = "CONNECT";
};

TEST_F(SerialSession, DirectLoginWorksAtLevelThreeAndLogsOutAsOftenAsReported) {
    ASSERT_EQ(link.connect("com1:"), 0);
    EXPECT_EQ(opened, "com1:");
    EXPECT_EQ(link.transportKind(), Transport::Serial);
    EXPECT_EQ(port->lastBaud, 19200);
    ASSERT_EQ(link.login("pw"), 0);
    // The 2 comes from "Logged on to level 2" and sets how many logout lines follow, while the
    // listener below is told level 3.
    EXPECT_EQ(link.logoutCount(), 2);
    const auto calls = security.taken();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].level, 3);
    EXPECT_TRUE(inOrder(far->lines(), {"echo off", "login pw", "versioninfo"}));
    EXPECT_EQ(link.unitStyle(), "AM7.5");
    EXPECT_EQ(link.logout(), 0);
    EXPECT_TRUE(far->waitFor("echo on"));
    EXPECT_EQ(far->count("logout"), 2u);
}

TEST_F(SerialSession, AFailedSerialLoginEndsTheSession) {
    ASSERT_EQ(link.connect("com2:"), 0);
    far->on("login bad", ScriptedUnit::reply("Invalid password"));
    EXPECT_EQ(link.login("bad"), result::WrongPassword);
    // Over TCP a wrong password leaves the session as it is; on a serial link the unit is also
    // sent end_session.
    EXPECT_TRUE(far->waitFor("end_session"));
}

TEST_F(SerialSession, APasswordTooLongForTheLoginLineIsRefusedBeforeSending) {
    ASSERT_EQ(link.connect("com1:"), 0);
    const std::string longest(kLongestSerialPassword, 'p');
    far->on("login " + longest, ScriptedUnit::reply("Invalid password"));
    EXPECT_EQ(link.login(std::string(kLongestSerialPassword + 1, 'p')), result::InvalidArgument);
    EXPECT_EQ(link.login(std::string(10000, 'p')), result::InvalidArgument);
    EXPECT_EQ(link.login(longest), result::WrongPassword);
    // Sent after the last failed login, so by now all login lines have been recorded.
    ASSERT_TRUE(far->waitFor("end_session"));
    for (const auto& line : far->lines())
        EXPECT_TRUE(line.rfind("login", 0) != 0 || line == "login " + longest) << line.substr(0, 40);
}

TEST_F(SerialSession, ModemDialsThenShakesHands) {
    // The part before the @ is the number to dial and the part after it is the port to open.
    ASSERT_EQ(link.connect("555@com2:"), 0);
    EXPECT_EQ(opened, "com2:");
    EXPECT_EQ(port->lastBaud, 19200);
    // The modem is reset and dials before the first echo, because the unit can answer only once
    // the call stands.
    EXPECT_TRUE(inOrder(far->lines(), {"at&f", "atdt555", "echo"}));
    EXPECT_EQ(far->count("ath"), 0u);
}

TEST_F(SerialSession, ModemWithoutDialtoneHangsUp) {
    // Set before the connect, since the factory copies it into the script.
    dialAnswer = "NO DIALTONE";
    EXPECT_EQ(link.connect("555@com2:"), result::NoDialtone);
    EXPECT_EQ(link.state(), LinkState::Disconnected);
    // The line went out before the close; the far end reads it on its own thread.
    EXPECT_TRUE(far->waitFor("ath", 1, 2000));
    // The wait above is met by one or more hang-ups; this rules out a second.
    EXPECT_EQ(far->count("ath"), 1u);
}

} // namespace
} // namespace tarvo
