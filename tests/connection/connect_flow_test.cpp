/*
 * Tests the connect flow against a fake window and a fake session that write their calls into one
 * shared log, so the order across both can be compared. A test scripts the session's result, and
 * through whileOpening acts in the middle of openSession: it lets the animation tick, presses
 * Cancel or looks at the window. The flow then has to close the window, undo as much of the
 * session as was reached, and show at most one message. Later tests cover quiet reconnects with
 * the kept password and the cancel path.
 */
#include "connection/connect_flow.h"

#include <gtest/gtest.h>

#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "support/fake_connect.h"
#include "link/result_codes.h"

namespace tarvo {
namespace {

using testing::FakeConnectUi;
using testing::FakeSession;
using testing::Log;

// log is declared first because ui and session are constructed with it, and flow comes after the
// two it works on. The three entries differ in how they are reached: Tcp by its network address
// although it also has a phone number, Modem by phone number over a port, and Cable by the port
// alone. Cable stores no password, so it is the entry that makes the flow ask for one.
class ConnectFlowTest : public ::testing::Test {
protected:
    ConnectFlowTest() : ui(log), session(log), flow(session, ui) {
        db.add("Tcp", "5551234", "tcp-pw", 3, true, "127.0.0.1:2323", "ATZ");
        db.add("Modem", "5551234", "modem-pw", 2, false, "10.0.0.1", "ATM0");
        db.add("Cable", "", "", 2, false, "", "");
    }
    Log log;
    FakeConnectUi ui;
    FakeSession session;
    ConnectFlow flow;
    ConnectionDatabase db;
};

// Names are matched with case, so "tcp" doesn't find "Tcp". The successful connect comes first to
// show that an unknown name also clears the current connection; opens stays at 1 because the
// second call never reaches the session.
TEST_F(ConnectFlowTest, UnknownNameDoesNothing) {
    flow.connectByName(db, "Tcp");
    EXPECT_EQ(flow.connectByName(db, "tcp"), 0);
    EXPECT_FALSE(flow.currentConnection().has_value());
    EXPECT_EQ(session.opens, 1);
    EXPECT_EQ(log, (Log{"open", "openSession", "close"}));
}

TEST_F(ConnectFlowTest, FormsTheTargetAndHandsOverPasswordAndModemInit) {
    struct Case {
        const char* name;
        const char* target;
        const char* password;
        const char* modemInit;
    };
    // Only Cable may pick this up; the other two must use their stored passwords even though a
    // typed one is available.
    ui.typedPassword = "typed";
    for (const Case& c : std::vector<Case>{{"Tcp", "tcp://127.0.0.1:2323", "tcp-pw", "ATZ"},
                                           {"Modem", "5551234@com2:", "modem-pw", "ATM0"},
                                           {"Cable", "com2:", "typed", ""}}) {
        EXPECT_EQ(flow.connectByName(db, c.name), 1);
        EXPECT_EQ(session.target, c.target);
        EXPECT_EQ(session.password, c.password);
        EXPECT_EQ(session.modemInit, c.modemInit);
        EXPECT_EQ(flow.currentConnectionName(), c.name);
    }
}

// The flow must replace the earlier -2 by -1000 before openSession runs, and must not write a
// result of its own after a success.
TEST_F(ConnectFlowTest, SuccessLeavesTheResultToTheSessionUpEvent) {
    session.whileOpening = [&] { EXPECT_EQ(session.session, -1000); };
    session.session = -2;
    EXPECT_EQ(flow.connectByName(db, "Tcp"), 1);
    EXPECT_EQ(session.session, -1000);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.open);
    EXPECT_EQ(ui.stepMs, 500);
}

TEST_F(ConnectFlowTest, PasswordAskedOnlyWhenNoneIsStoredAndCancelGivesUp) {
    session.session = -2;
    // An empty optional stands for a dismissed password dialog. The call still returns 1, because
    // the name was found, and the earlier session value of -2 stays untouched.
    ui.typedPassword.reset();
    EXPECT_EQ(flow.connectByName(db, "Cable"), 1);
    EXPECT_EQ(session.opens, 0);
    EXPECT_EQ(session.session, -2);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(log, (Log{"open", "ask", "close"}));
    EXPECT_EQ(flow.currentConnectionName(), "Cable");
}

// The window closes before anything else, and the message comes last, once the link has been
// cleaned up. Whether a disconnect follows depends on the transport being open, not on the code:
// InvalidArgument appears both ways, and its message differs too. Only the unsupported style needs
// a logout here, since in that case the login had gone through.
TEST_F(ConnectFlowTest, FailuresAreReportedAfterTheRightDisconnect) {
    struct Case {
        int32_t code;
        bool connected;
        std::string message;
        Log tail; // after openSession
    };
    const std::string style = "This version of remote supports only Tarvo, Style(s) FM7.5, AM7.5.\n"
                              "You are connecting to Tarvo, Style XX9.1. Disconnecting now...";
    const std::vector<Case> cases = {
        {result::WrongPassword, true, "Invalid password.", {"close", "disconnect", "message"}},
        {result::Refused, false, "The specified port can not be opened.", {"close", "message"}},
        {result::UnitBusy,
         false,
         "Another user is connected to Tarvo over TCP/IP. Unable to connect.\n"
         "A Tarvo gateway may hold the unit; it can be released from the gateway (POST /api/v1/units/NAME/release).",
         {"close", "message"}},
        {result::UnsupportedStyle, true, style, {"close", "logout", "disconnect", "message"}},
        // The unit is gone: no logout it could not answer.
        {result::LinkLost, true, "Bad link to Tarvo. Disconnecting...", {"close", "disconnect", "message"}},
        {result::Timeout, true, "Unable to connect.", {"close", "disconnect", "message"}},
        {result::BadLoginReply, true, "Unable to connect.", {"close", "disconnect", "message"}},
        {result::NoCarrier, false, "Unable to connect.", {"close", "message"}},
        {result::InvalidArgument, true, connect_text::kPasswordNotSendable, {"close", "disconnect", "message"}},
        {result::InvalidArgument, false, "Unable to connect.", {"close", "message"}},
    };
    session.style = "XX9.1";
    for (const Case& c : cases) {
        log.clear();
        ui.messages.clear();
        session.result = c.code;
        // Decides whether the fake counts as connected after openSession, and so whether the flow
        // has something to disconnect.
        session.connects = c.connected;
        EXPECT_EQ(flow.connectByName(db, "Tcp"), 1);
        Log expected{"open", "openSession"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log, expected) << c.code;
        ASSERT_EQ(ui.messages.size(), 1u) << c.code;
        EXPECT_EQ(ui.messages[0], c.message);
        // The session is told the plain result code, whatever text the user saw.
        EXPECT_EQ(session.session, c.code);
    }
}

TEST_F(ConnectFlowTest, AnUnopenablePortIsExplainedForSerialEntriesOnly) {
    std::vector<std::string> asked;
    // The callback returns extra text for Cable and an empty string otherwise. Recording the names
    // shows whether the flow asked at all, which the message alone can't tell for Modem and Tcp.
    flow.setPortProblem([&](const ConnectionEntry& entry) {
        asked.push_back(entry.name);
        return entry.name == "Cable" ? std::string("You are not allowed to use /dev/ttyS1.") : std::string();
    });
    session.result = result::Refused;
    ui.typedPassword = "typed";
    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        {"Cable", "The specified port can not be opened.\n\nYou are not allowed to use /dev/ttyS1."},
        {"Modem", "The specified port can not be opened."}, // nothing more to say
        {"Tcp", "The specified port can not be opened."},   // not asked: no port
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        flow.connectByName(db, c.name);
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0], c.message) << c.name;
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Cable", "Modem"}));
    // The same entry with another failure must not reach the callback, so the count stays at two.
    session.result = result::Timeout;
    flow.connectByName(db, "Cable");
    EXPECT_EQ(asked.size(), 2u) << "only a port that did not open is explained";
}

TEST_F(ConnectFlowTest, AnimationCyclesFiveIconsAndTimesOutAfter59Steps) {
    session.result = result::Ok;
    // More ticks than the limit allows: steps 1 to 58 each show an icon, the 59th ends the attempt
    // instead, and the remaining 41 must change nothing. At 500 ms a step the limit is 29.5
    // seconds.
    session.whileOpening = [&] { ui.ticks(100); };
    flow.connectByName(db, "Tcp");
    ASSERT_EQ(ui.icons.size(), 58u);
    // Seven icons are enough to see the cycle close: five different ones, then 176 and 180 again.
    const std::vector<int> first = {ui.icons.begin(), ui.icons.begin() + 7};
    EXPECT_EQ(first, (std::vector<int>{176, 180, 179, 178, 177, 176, 180}));
    EXPECT_TRUE(flow.lastAttemptTimedOut());
    // The time-out was shown once; connect and login that still came are undone quietly.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Timeout waiting for response from Tarvo."});
    // openSession returned Ok in the end, but the time-out was decided first and stays the result.
    EXPECT_EQ(session.session, result::Timeout);
    // The flow cancels and reports while openSession is still running; the logout and disconnect
    // follow after it has returned with a login nobody wants any more.
    EXPECT_EQ(log, (Log{"open", "openSession", "cancelAttempt", "close", "message", "logout", "disconnect"}));
}

TEST_F(ConnectFlowTest, FailureAfterTheTimeoutShowsNothingMore) {
    session.result = result::WrongPassword;
    // Exactly the limit, so the time-out is already settled when the wrong password is returned.
    // That failure adds no second message, and as no login took place, there is a disconnect
    // without a logout.
    session.whileOpening = [&] { ui.ticks(59); };
    flow.connectByName(db, "Tcp");
    EXPECT_EQ(ui.messages, std::vector<std::string>{connect_text::kTimeout});
    EXPECT_EQ(session.session, result::Timeout);
    EXPECT_EQ(log, (Log{"open", "openSession", "cancelAttempt", "close", "message", "disconnect"}));
}

TEST_F(ConnectFlowTest, AttemptEndingJustBeforeTheLimitIsNotTimedOut) {
    session.result = result::Ok;
    // One step below the limit; together with the 59 ticks of the test above this fixes the
    // boundary.
    session.whileOpening = [&] { ui.ticks(58); };
    flow.connectByName(db, "Tcp");
    EXPECT_FALSE(flow.lastAttemptTimedOut());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(log, (Log{"open", "openSession", "close"}));
}

// The flow has to keep its own copy of the entry; a pointer or reference into the database would
// dangle after clear().
TEST_F(ConnectFlowTest, CurrentConnectionOutlivesTheDatabase) {
    flow.connectByName(db, "Modem");
    db.clear();
    ASSERT_TRUE(flow.currentConnection().has_value());
    EXPECT_EQ(flow.currentConnection()->phone, "5551234");
}

TEST_F(ConnectFlowTest, ReconnectReusesTheSessionPasswordQuietly) {
    // Without an earlier connect there is no entry or password to reuse, so the call fails before
    // it opens anything.
    EXPECT_EQ(flow.reconnect(), result::InvalidArgument);
    ui.typedPassword = "typed-once";
    flow.connectByName(db, "Cable");
    // From here on a password dialog would count as dismissed, so the reconnect can only work with
    // the password kept from the connect above.
    ui.typedPassword.reset();
    log.clear();
    session.result = result::Refused;
    // With no transport open there is nothing to disconnect, which is why the log ends at "close".
    // It also holds no "ask" and no "message".
    session.connects = false;
    EXPECT_EQ(flow.reconnect(), result::Refused);
    EXPECT_EQ(session.password, "typed-once");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(log, (Log{"open", "openSession", "close"}));
    // Failed attempts keep it; a timed-out one says nothing either.
    session.result = result::Ok;
    // The 59 ticks reach the limit during the attempt, so Timeout wins over the Ok that
    // openSession returns.
    session.whileOpening = [&] { ui.ticks(59); };
    EXPECT_EQ(flow.reconnect(), result::Timeout);
    EXPECT_TRUE(ui.messages.empty());
    flow.forgetSessionPassword();
    EXPECT_EQ(flow.reconnect(), result::InvalidArgument);
}

// After a password change the unit confirmed, a reconnect logs in with the
// new password, whether the entry stores one or it was typed.
TEST_F(ConnectFlowTest, ReconnectAfterAPasswordChangeUsesTheNewPassword) {
    ui.typedPassword = "typed-once";
    for (const char* name : {"Tcp", "Cable"}) {
        // Connecting by name again starts from the entry's own password or the typed one, so the
        // change made in the first round doesn't carry over into the second.
        flow.connectByName(db, name);
        flow.passwordChanged("changed");
        EXPECT_EQ(flow.reconnect(), result::Ok) << name;
        EXPECT_EQ(session.password, "changed") << name;
    }
    // The database's own entry is not touched: saving it is the user's choice.
    EXPECT_EQ(db.find("Tcp")->password, "tcp-pw");
}

// A password is kept for reconnects only once a connect has succeeded with it. That differs from a
// failed reconnect, which leaves a password that worked before in place.
TEST_F(ConnectFlowTest, PasswordOfAFailedAttemptIsNotKept) {
    ui.typedPassword = "wrong";
    session.result = result::WrongPassword;
    flow.connectByName(db, "Cable");
    EXPECT_EQ(flow.reconnect(), result::InvalidArgument);
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// Adds nothing to the fixture; it gives the cancel tests a suite name of their own.
class ConnectCancelFlow : public ConnectFlowTest {};

TEST_F(ConnectCancelFlow, TheWindowNamesTheEntryAndWhereItLeads) {
    std::string shown;
    // The text is read while the attempt runs, when the window is open. A network entry shows its
    // address, a modem entry its number and port.
    session.whileOpening = [&] { shown = ui.target; };
    flow.connectByName(db, "Tcp");
    EXPECT_EQ(shown, "Connecting to Tcp (127.0.0.1:2323)");
    flow.connectByName(db, "Modem");
    EXPECT_EQ(shown, "Connecting to Modem (5551234 on COM 2)");
}

// What a Cancel undoes depends on how far the attempt had come when the
// link gave up: nothing, the open transport, or a login the unit took.
TEST_F(ConnectCancelFlow, CancelUndoesWhatTheAttemptReachedAndSaysNothing) {
    // connects and accepted are separate because an attempt can end as Cancelled after the unit
    // took the login. The result code alone then doesn't tell that a logout is due, so the flow
    // has to find out from the session.
    struct Case {
        const char* name;
        int32_t linkResult; // what openSession returns after the cancel
        bool connects;
        bool accepted;
        Log after; // what follows the press
    };
    const Case cases[] = {
        {"before the transport opened", result::Cancelled, false, false, {"cancelAttempt", "close"}},
        {"in the handshake or the login", result::Cancelled, true, false, {"cancelAttempt", "close", "disconnect"}},
        {"after the unit took the password",
         result::Cancelled,
         true,
         true,
         {"cancelAttempt", "close", "logout", "disconnect"}},
        {"just as the login succeeded", result::Ok, true, true, {"cancelAttempt", "close", "logout", "disconnect"}},
    };
    for (const Case& c : cases) {
        log.clear();
        ui.messages.clear();
        session.result = c.linkResult;
        session.connects = c.connects;
        session.accepted = c.accepted;
        session.whileOpening = [&] {
            // Drops "open" and "openSession", so that the comparison starts at the press.
            log.clear();
            // The press arrives inside openSession, as it would from a window that stays
            // responsive during the attempt. The flow can only ask the link to give up and close
            // the window here; the undoing waits until openSession returns.
            ui.pressCancel();
            EXPECT_FALSE(ui.open) << c.name << ": the window closes at once";
        };
        EXPECT_EQ(flow.connectByName(db, "Tcp"), 1) << c.name;
        Log expected = {"press cancel"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(log, expected) << c.name;
        EXPECT_TRUE(ui.messages.empty()) << c.name;
        // Holds for the last case too, where the link reported Ok: the user's cancel outranks a
        // login that succeeded at the same moment.
        EXPECT_EQ(session.session, result::Cancelled) << c.name;
    }
}

TEST_F(ConnectCancelFlow, ACancelAfterTheAttemptEndedDoesNothing) {
    session.result = result::Ok;
    std::function<void()> lateCancel;
    // Copies the window's cancel callback while it is valid, to call it later like a click that
    // was still queued when the attempt ended. By then a session is up, and the late call must not
    // reach cancelAttempt.
    session.whileOpening = [&] { lateCancel = ui.cancel; };
    flow.connectByName(db, "Tcp");
    ASSERT_TRUE(lateCancel);
    log.clear();
    lateCancel();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(session.cancelled);
}

// The first line follows from the result code and the second from the cause the link recorded,
// with the address filled in. Without a cause no line is added; the second line of the busy
// message belongs to that message itself and appears even so.
TEST_F(ConnectCancelFlow, FailuresSayWhatTheLinkFoundOnASecondLine) {
    struct Case {
        int32_t code;
        ConnectFailure failure;
        std::string message;
    };
    const Case cases[] = {
        {result::Refused,
         {ConnectCause::Refused, "10.0.0.5:23"},
         "The specified port can not be opened.\n10.0.0.5:23 refused the connection: nothing listens on that port."},
        {result::Timeout,
         {ConnectCause::NotATarvo, "10.0.0.5:23"},
         "Unable to connect.\n10.0.0.5:23 accepted the connection, but what answered is not a Tarvo."},
        {result::Refused, {ConnectCause::None, ""}, "The specified port can not be opened."},
        {result::UnitBusy,
         {ConnectCause::None, ""},
         "Another user is connected to Tarvo over TCP/IP. Unable to connect.\n"
         "A Tarvo gateway may hold the unit; it can be released from the gateway (POST /api/v1/units/NAME/release)."},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        session.result = c.code;
        session.connects = false;
        session.failure = c.failure;
        flow.connectByName(db, "Tcp");
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    }
}

} // namespace
} // namespace tarvo
