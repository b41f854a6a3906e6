/*
 * Runs a unit session inside the test program, without sockets or real waiting. Command lines go
 * in through handleLine, the session's queued output is drained into a string, and a stream reader
 * turns that into text lines and records for the tests to compare. Two clocks drive it: now, in
 * milliseconds, is moved on by the collecting loop, while host, in seconds, stands still until a
 * test changes it. Most fault tests change config first and then call start() again, which
 * replaces both the unit state and the session.
 */
#include "sim/unit_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/line_splitter.h"
#include "sim/param_catalog.h"
#include "sim/report_payloads.h"
#include "sim/support/stream_reader.h"

namespace tarvo::sim {
namespace {

using testing::Received;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Builds a factory unit with two accounts and attaches a new session at the current now. The
    // clocks and the reader keep their values over a restart, and so does config, so faults set by
    // a test stay in force.
    void start(LinkKind kind = LinkKind::Tcp) {
        state = UnitState::factory(config.identity);
        state.addAccount("tarvo", config.level, config.flags);
        state.addAccount("boss", 3, "111111");
        session = std::make_unique<UnitSession>(state, config, kind, nullptr);
        // The lambda reads host at each call, so a test moves the unit's wall clock just by
        // changing that field.
        session->setHostClock([this] { return host; });
        session->attach(now, "test");
    }

    // Sends a line and returns what the unit sent by the time given.
    // A text with "\r\n" inside is sent as its lines, as the client's two-line formats do.
    std::vector<Received> say(const std::string& text, std::int64_t advance = 0) {
        LineSplitter splitter;
        // All lines of one text are handled at the same now, before any tick or drain. A two-line
        // text therefore shows whether the second line is taken as a command or as the answer to a
        // question.
        for (const std::string& line : splitter.feed(text + "\r\n")) session->handleLine(line, now);
        return collect(advance);
    }
    // Ticks and drains once for each millisecond from now to now + advance, both ends included,
    // and leaves now at the end. With an advance of 0 there is still one pass, which is enough for
    // immediate replies.
    std::vector<Received> collect(std::int64_t advance = 0) {
        const std::int64_t until = now + advance;
        std::string bytes;
        // Reports every byte as accepted, so the output queue never meets a slow or full
        // connection here.
        auto writer = [&](const char* d, std::size_t n) -> long {
            bytes.append(d, n);
            return static_cast<long>(n);
        };
        for (;;) {
            session->tick(now);
            session->output().drain(now, writer);
            if (now >= until) break;
            now = std::min(until, now + 1);
        }
        return reader.feed(bytes);
    }
    // Drops the records, so a comparison of lines isn't disturbed by reports that arrive among the
    // replies.
    static std::vector<std::string> lines(const std::vector<Received>& got) {
        std::vector<std::string> out;
        for (const Received& r : got)
            if (!r.isRecord) out.push_back(r.line);
        return out;
    }
    static std::vector<Received> records(const std::vector<Received>& got, int type) {
        std::vector<Received> out;
        for (const Received& r : got)
            if (r.isRecord && r.type == type) out.push_back(r);
        return out;
    }
    // Uses the TCP form of the login and discards its reply. Echo stays on, so tests either switch
    // it off next or look only at the last line.
    void login() { say("fplogin tarvo"); }

    SimConfig config;
    UnitState state;
    std::unique_ptr<UnitSession> session;
    testing::StreamReader reader;
    std::int64_t now = 1000;
    // The time of day is 8:00:00, that is 28800 seconds into the day; the schedule tests place
    // their dayparts one second after it.
    std::int64_t host = daysFromCivil(2024, 5, 6) * 86400 + 8 * 3600;
};

using Lines = std::vector<std::string>;

// With echo on, the command comes back before its answer, which gives two lines for one command.
TEST_F(SessionTest, EchoesLinesAndAnswersEcho) {
    EXPECT_EQ(lines(say("echo")), (Lines{"echo", "echo."}));
    say("echo off");
    EXPECT_EQ(lines(say("echo")), (Lines{"echo."}));
    say("echo on");
    EXPECT_EQ(lines(say("echo")), (Lines{"echo", "echo."}));
}

TEST_F(SessionTest, TcpLoginReportsLevelAndFlags) {
    say("echo off");
    EXPECT_EQ(lines(say("fplogin wrong")), (Lines{"Invalid password"}));
    EXPECT_EQ(session->level(), 0);
    EXPECT_EQ(lines(say("fplogin tarvo")), (Lines{"Level 2 110100"}));
    // A second login replaces the level without a logout, and the level 3 reply carries no flags.
    EXPECT_EQ(lines(say("fplogin boss")), (Lines{"Level 3"}));
}

TEST_F(SessionTest, SerialLoginReportsTheLevelAndLogoutStepsDown) {
    // Replaces the TCP session from SetUp, since the login wording depends on the kind of link.
    start(LinkKind::Serial);
    say("echo off");
    EXPECT_EQ(lines(say("login tarvo")), (Lines{"Logged on to level 2"}));
    say("logout");
    EXPECT_EQ(session->level(), 1);
    say("logout");
    EXPECT_EQ(session->level(), 0);
}

TEST_F(SessionTest, CommandsNeedALogin) {
    say("echo off");
    EXPECT_EQ(lines(say("preset 2")), (Lines{"ERROR: Not logged in"}));
    EXPECT_EQ(lines(say("meterinfo on")), (Lines{"ERROR: Not logged in"}));
    // Switching a report off is accepted without a login and gives no reply, unlike switching it
    // on.
    EXPECT_TRUE(lines(say("meterinfo off")).empty());
}

TEST_F(SessionTest, RefusedLoginsWhenAskedTo) {
    config.faults.refuseLogins = true;
    // Echo is still on, so the reply is the last line and not the only one.
    EXPECT_EQ(lines(say("fplogin tarvo")).back(), "Invalid password");
}

TEST_F(SessionTest, VersionReportCarriesStyleAndVersionBytes) {
    login();
    const auto got = records(say("versioninfo"), kVersionReport);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].payload.size(), 34u);
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    EXPECT_EQ(got[0].payload.substr(0, 8), std::string("\x02\x01\x00\x00\x04\x02\x06\x00", 8));
    // The text starts at offset 8 and ends at its first zero byte, so what follows it in the field
    // isn't compared.
    EXPECT_EQ(std::string(got[0].payload.c_str() + 8), "FM7.5");
    EXPECT_EQ(static_cast<unsigned char>(got[0].payload[33]), 19);
}

TEST_F(SessionTest, MetersComeAboutThirtyTimesASecondWhileSwitchedOn) {
    login();
    say("meterinfo on");
    const auto got = records(collect(1000), kMeterReport);
    // The range allows for where in its period the first report falls.
    EXPECT_GE(got.size(), 28u);
    EXPECT_LE(got.size(), 32u);
    for (const Received& r : got) EXPECT_EQ(r.payload.size(), 30u);
    // They move.
    EXPECT_NE(got.front().payload, got.back().payload);
    say("meterinfo off");
    EXPECT_TRUE(records(collect(500), kMeterReport).empty());
}

TEST_F(SessionTest, ClockEverySecondInTheUnitsLocalTime) {
    login();
    const auto first = records(say("timeinfo on"), kClockReport);
    ASSERT_EQ(first.size(), 1u);
    // Puts the four bytes together with the lowest first: 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The
    // unsigned casts stop bytes above 127 from turning negative, and the cast of the last byte
    // keeps its shift out of a sign bit.
    auto seconds = [](const std::string& p) {
        return static_cast<std::int64_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8 |
                                         static_cast<unsigned char>(p[2]) << 16 |
                                         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24);
    };
    EXPECT_EQ(seconds(first[0].payload), host);
    // host stands still here, so it is now that paces the reports: 2000 ms bring two more after
    // the immediate one.
    EXPECT_EQ(records(collect(2000), kClockReport).size(), 2u);
    const auto set = records(say("time 13 5 9"), kClockReport);
    ASSERT_EQ(set.size(), 1u);
    // Only the time of day is compared, 13:05:09 being 47109 seconds, because the command gives no
    // date.
    EXPECT_EQ(seconds(set[0].payload) % 86400, 13 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(lines(say("time 25 0 0")).back(), "ERROR: Time");
}

TEST_F(SessionTest, PresetChangeWithChangesAsksAndTakesTheAnswer) {
    login();
    say("presetinfo on");
    say("echo off");
    const int index = 662;
    say("para " + std::to_string(index) + " 4"); // the wire value is one more than the unit's
    EXPECT_EQ(state.value(kProcessingTable, index), 3);
    EXPECT_TRUE(state.modified());

    // Unconfirmed, as the client sends it: the "echo" after it is the answer, so no.
    auto got = lines(say("preset 2"));
    EXPECT_EQ(got, (Lines{"WARN : Lose changes to current preset (y/[N])?"}));
    // The pending question takes the next line whatever it is. "echo" isn't a yes, so the change
    // is dropped and the preset stays.
    say("echo");
    EXPECT_NE(state.currentPreset(), 2);

    say("preset 2");
    const auto after = say("y");
    EXPECT_EQ(state.currentPreset(), 2);
    EXPECT_FALSE(state.modified());
    const auto presets = records(after, kPresetReport);
    ASSERT_EQ(presets.size(), 1u);
    // Preset numbers start at 1 and the list at 0, so preset 2 is element 1.
    EXPECT_EQ(std::string(presets[0].payload.c_str()), state.presets()[1].name);
    EXPECT_FALSE(records(after, kValueReport).empty());
}

TEST_F(SessionTest, PresetSelectionWithoutChangesAnswersTheFollowingEcho) {
    login();
    // Without unsaved changes no question is asked, so the echo in the same text is run as a
    // command and not used up as an answer.
    EXPECT_EQ(lines(say("preset 3\r\necho")).back(), "echo.");
    EXPECT_EQ(state.currentPreset(), 3);
    EXPECT_EQ(lines(say("preset " + std::to_string(state.findPreset("Legacy 3band")))).back(), "ERROR: Algorithm");
}

// The steps build on each other. Saving as "Mine" makes that preset current, so a plain save then
// works but deleting it is refused; only after preset 1 is selected does the delete get as far as
// its question.
TEST_F(SessionTest, PresetRepliesUseTheUnitsWords) {
    login();
    say("echo off");
    say("presetinfo on");
    say("preset 1");
    EXPECT_EQ(lines(say("save")), (Lines{"ERROR: Can not save factory. Use save as"}));
    EXPECT_EQ(lines(say("saveas \"Rock\"")), (Lines{"ERROR: Preset name must not be already in use"}));
    const auto saved = say("saveas \"Mine\"");
    EXPECT_EQ(lines(saved), (Lines{"Work: Done!"}));
    EXPECT_EQ(records(saved, kPresetReport).size(), 1u);
    EXPECT_EQ(lines(say("save")), (Lines{"Work: Done!"}));
    const int mine = state.findPreset("Mine");
    EXPECT_EQ(lines(say("delete " + std::to_string(mine))), (Lines{"ERROR: Preset must be user and not current"}));
    say("preset 1");
    EXPECT_EQ(lines(say("delete " + std::to_string(mine))), (Lines{"QUES : Confirm destruction of preset Mine ?"}));
    EXPECT_EQ(lines(say("y")), (Lines{"Work: Done!"}));
    // findPreset gives 0 for a name that isn't there, which can't be mistaken for a preset since
    // numbers start at 1.
    EXPECT_EQ(state.findPreset("Mine"), 0);
}

TEST_F(SessionTest, RenameAsksBeforeWritingOverAnotherPreset) {
    login();
    say("echo off");
    // Makes sure that neither of the two presets renamed below is the current one, which the unit
    // would refuse to rename.
    say("preset 1");
    const int morning = state.findPreset("Morning Drive");
    EXPECT_EQ(lines(say("rename " + std::to_string(morning) + " \"Late Night\"")),
              (Lines{"WARN : Preset Late Night exists. Write over? (y/[N])"}));
    say(""); // a blank line is the default answer, no
    EXPECT_NE(state.findPreset("Morning Drive"), 0);
    say("rename " + std::to_string(morning) + " \"Late Night\"");
    EXPECT_EQ(lines(say("y")), (Lines{"Work: Done!"}));
    // Writing over the other preset moves this one to the new name, so the old name is gone.
    EXPECT_EQ(state.findPreset("Morning Drive"), 0);
    EXPECT_EQ(lines(say("rename 1 \"X\"")), (Lines{"ERROR: Preset must be user and not current"}));
    // "Dawn" is free, so the rename is carried out without a question.
    EXPECT_EQ(lines(say("rename " + std::to_string(state.findPreset("Late Night")) + " \"Dawn\"")),
              (Lines{"Work: Done!"}));
}

TEST_F(SessionTest, DaypartsAreCheckedForOverlapAndReported) {
    login();
    say("echo off");
    say("partinfo on");
    auto got = say("partadd \"M-F 9:00:00\" \"11:00:00\" 3 1\r\necho");
    ASSERT_FALSE(lines(got).empty());
    // Only the start of the message is compared, because more text follows it.
    EXPECT_EQ(lines(got)[0].rfind("ERROR: Overlap ", 0), 0u);
    EXPECT_EQ(lines(got).back(), "echo.");
    got = say("partadd \"Sat 1:00:00\" \"2:00:00\" 3 1\r\necho");
    // A successful partadd says nothing, so the echo answer alone shows that no error was sent.
    EXPECT_EQ(lines(got), (Lines{"echo."}));
    const auto reports = records(got, kDaypartReport);
    ASSERT_EQ(reports.size(), 1u);
    // 50 fixed bytes and 40 script texts a daypart; the first factory daypart has a 12-character script.
    EXPECT_EQ(reports[0].payload.size(), 90 * state.dayparts().size() + 12);
    EXPECT_EQ(state.dayparts().back().day, 6);
    const int n = static_cast<int>(state.dayparts().size());
    say("partmod \"Sat 1:00:00\" \"2:00:00\" 1 preset 5");
    // Script 1 in the command is element 0 of the start scripts.
    EXPECT_EQ(state.dayparts().back().startScripts[0], "preset 5");
    // Dayparts are numbered from 1 in the command, so n names the last one, the Saturday entry
    // added above.
    say("partremove " + std::to_string(n) + " 1");
    EXPECT_EQ(static_cast<int>(state.dayparts().size()), n - 1);
}

TEST_F(SessionTest, CardCommandsAndTheSystemLoadQuestion) {
    login();
    say("echo off");
    EXPECT_EQ(lines(say("syssave")), (Lines{"Work: Done!"}));
    EXPECT_EQ(lines(say("partsave")), (Lines{"Work: Done!"}));
    EXPECT_EQ(lines(say("partload\r\necho")), (Lines{"Work: Done!", "echo."}));
    // Changes the live value behind the session's back, so that it differs from what syssave put
    // on the card and the load has something to undo.
    state.setValue(kSystemTable, 3, 10);
    EXPECT_EQ(lines(say("sysload")), (Lines{"WARN : Losing current system settings. Continue? ([Y]/n)?"}));
    const auto loaded = say("y");
    EXPECT_EQ(lines(loaded), (Lines{"Work: Done!"}));
    EXPECT_NE(state.value(kSystemTable, 3), 10);
    EXPECT_EQ(records(loaded, kValueReport).size(), 1u);
    state.card().present = false;
    // Without a card each command fails at once; sysload doesn't even ask its question first.
    EXPECT_EQ(lines(say("syssave"))[0].rfind("ERROR:", 0), 0u);
    EXPECT_EQ(lines(say("partload\r\necho"))[0].rfind("ERROR:", 0), 0u);
    EXPECT_EQ(lines(say("sysload"))[0].rfind("ERROR:", 0), 0u);
}

TEST_F(SessionTest, PasswordChange) {
    login();
    say("echo off");
    // The old password is checked before the two new ones are compared. Both refused attempts
    // leave the password alone, as the third still gives "tarvo" as the old one.
    EXPECT_EQ(lines(say("passwd bad n n")), (Lines{"ERROR: Old"}));
    EXPECT_EQ(lines(say("passwd tarvo n1 n2")), (Lines{"ERROR: New"}));
    EXPECT_EQ(lines(say("passwd tarvo n1 n1")), (Lines{"Password set"}));
    // The account keeps its level and flags under the new password.
    EXPECT_EQ(lines(say("fplogin n1")), (Lines{"Level 2 110100"}));
}

TEST_F(SessionTest, ValueReportsForAskedCellsAndChangesWhileSwitchedOn) {
    login();
    say("echo off");
    const auto asked = records(say("parainfo on 1 3"), kValueReport);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].payload.size(), 5u);
    // The low two bits of byte 2 hold the table; the rest of that byte is masked off because it
    // carries high bits of the index and value.
    EXPECT_EQ(static_cast<unsigned char>(asked[0].payload[2]) & 3, 1);
    EXPECT_EQ(static_cast<unsigned char>(asked[0].payload[3]), 3);
    EXPECT_EQ(static_cast<unsigned char>(asked[0].payload[4]), state.value(kSystemTable, 3));

    EXPECT_TRUE(records(say("syspara 3 11"), kValueReport).empty()); // switched off at login by the client
    say("parainfo on");
    const auto changed = records(say("syspara 3 21"), kValueReport);
    ASSERT_EQ(changed.size(), 1u);
    // The value sent in a command is one more than the one stored and reported, so 21 comes back
    // as 20.
    EXPECT_EQ(static_cast<unsigned char>(changed[0].payload[4]), 20);
}

TEST_F(SessionTest, LargeIndexesAndValuesUseTheHighBits) {
    // Value 263 at index 288 of table 1 travels as x = 0x15, y = 0x20, z = 0x07.
    const std::string p = valuePayload({{1, 288, 263}});
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(static_cast<unsigned char>(p[2]), 0x15);
    EXPECT_EQ(static_cast<unsigned char>(p[3]), 0x20);
    EXPECT_EQ(static_cast<unsigned char>(p[4]), 0x07);
}

TEST_F(SessionTest, TriggerReportsForTheEditor) {
    login();
    say("echo off");
    // Switching the report on sends all triggers at once, while a later change sends only the one
    // concerned.
    const auto all = records(say("triggerinfo on"), kTriggerReport);
    EXPECT_GE(all.size(), 8u);
    for (const Received& r : all) EXPECT_EQ(r.payload.size(), 172u);
    const auto one = records(say("trigger 11 5 preset 3"), kTriggerReport);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].payload[0], 2);
    // The 5 of the command travels as 4, and the script text follows from offset 2 up to a zero
    // byte.
    EXPECT_EQ(one[0].payload[1], 4);
    EXPECT_EQ(std::string(one[0].payload.c_str() + 2), "preset 3");
}

TEST_F(SessionTest, EndSessionAnswersAndClosesTcp) {
    login();
    EXPECT_EQ(lines(say("end_session")).back(), "end_session_ok");
    // The session only raises a flag; closing the connection is left to whoever owns it.
    EXPECT_TRUE(session->closeRequested());
    EXPECT_EQ(session->level(), 0);
}

TEST_F(SessionTest, BadChecksumFaultSpoilsTheFirstRecordsOfAType) {
    config.faults.badChecksumType = kPresetReport;
    // A count of 1 spoils only the first preset report. The reader still delivers that record,
    // marked with checksumOk false, so the test can tell a bad record from a lost one.
    config.faults.badChecksumCount = 1;
    start();
    login();
    const auto first = records(say("presetinfo on"), kPresetReport);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].checksumOk);
    const auto second = records(say("presetinfo on"), kPresetReport);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0].checksumOk);
}

TEST_F(SessionTest, DelayFaultHoldsRepliesBack) {
    config.faults.delayMs = 200;
    start();
    // The line arrives at 1000 and its output is due at 1200, so nothing has come by 1150 and
    // everything has by 1250. The echoed command is held back just like the answer.
    EXPECT_TRUE(say("echo", 150).empty());
    EXPECT_EQ(lines(collect(100)), (Lines{"echo", "echo."}));
}

TEST_F(SessionTest, StallFaultStopsAnsweringAndDropFaultAsksToClose) {
    config.faults.stallOnCommand = "preset";
    start();
    login();
    // Echo is on, so an empty result means that not even the command came back.
    EXPECT_TRUE(say("preset 2").empty());
    EXPECT_TRUE(say("echo").empty());
    EXPECT_TRUE(session->stalled());

    config.faults.stallOnCommand.clear();
    config.faults.dropAfterSeconds = 0.5;
    // The half second counts from this attach: 400 ms is too early and 600 ms is past it.
    start();
    collect(400);
    EXPECT_FALSE(session->closeRequested());
    collect(200);
    EXPECT_TRUE(session->closeRequested());
}

TEST_F(SessionTest, IgnoreFaultLeavesOnlyThatCommandUnanswered) {
    config.faults.ignoreCommand = "save";
    start();
    login();
    // The ignored command isn't echoed either, which is why the result is completely empty.
    EXPECT_TRUE(say("save").empty());
    EXPECT_FALSE(say("echo").empty()) << "the unit stopped answering altogether";
    EXPECT_FALSE(session->stalled());
}

TEST_F(SessionTest, GarbageFaultSendsStrayBytesThatEndInALineEnd) {
    config.faults.garbageEveryMs = 100;
    start();
    login();
    std::string bytes;
    // Ticks straight at the moment the garbage is due and collects the raw bytes, because the
    // reader would split them into lines and hide the line end checked below.
    session->tick(now + 100);
    session->output().drain(now + 100, [&](const char* d, std::size_t n) -> long {
        bytes.append(d, n);
        return static_cast<long>(n);
    });
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(SessionTest, FloodFaultSendsMeterRecordsAtItsRateOnlyWhileLoggedIn) {
    config.faults.floodPerSecond = 1000;
    start();
    EXPECT_TRUE(records(collect(200), kMeterReport).empty()) << "no flood before the login";
    login();
    // Meters stay off: every meter record of the second is the flood's.
    const auto flood = records(collect(1000), kMeterReport);
    // An exact count, unlike the range allowed for ordinary meters: at 1000 a second the flood
    // must neither lose nor gain a record over a second of 1 ms ticks.
    EXPECT_EQ(flood.size(), 1000u);
    for (const Received& r : flood) EXPECT_TRUE(r.checksumOk);
}

TEST_F(SessionTest, ByteEveryMsFaultSendsEachByteAlone) {
    config.faults.byteEveryMs = 10;
    start();
    say("echo off");
    collect(1000); // the echo of "echo off" has left
    // Queues ten answers of seven bytes each directly, without the tick and drain that say() would
    // add after every line.
    for (int i = 0; i < 10; ++i) session->handleLine("echo", now);
    std::vector<std::size_t> pieces;
    std::string bytes;
    for (int ms = 0; ms < 200; ++ms, ++now) {
        session->tick(now);
        session->output().drain(now, [&](const char* d, std::size_t n) -> long {
            // Notes the size of each write, since the joined bytes alone wouldn't show whether
            // they left one by one.
            pieces.push_back(n);
            bytes.append(d, n);
            return static_cast<long>(n);
        });
    }
    // The eighth byte already belongs to the second answer, so the pacing runs on across replies
    // without a break.
    EXPECT_EQ(bytes.substr(0, 8), "echo.\r\ne");
    EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](std::size_t n) { return n == 1; }));
    // Of the 70 bytes queued, 200 ms carry 20, give or take the first.
    EXPECT_GE(bytes.size(), 19u);
    EXPECT_LE(bytes.size(), 21u);
}

TEST_F(SessionTest, WarmBootTakesTheUnitAwayForAWhile) {
    config.bootSeconds = 2;
    start();
    login();
    EXPECT_EQ(lines(say("warmboot")).back(), "Rebooting...");
    EXPECT_TRUE(session->rebooting(now));
    EXPECT_TRUE(session->closeRequested());
    // The reboot is over exactly at two seconds; the end point no longer counts as rebooting.
    EXPECT_FALSE(session->rebooting(now + 2000));
}

TEST_F(SessionTest, ScheduleSwitchesThePresetWhenADaypartStarts) {
    login();
    say("presetinfo on");
    // Removes the factory dayparts, so that only the one added next can switch the preset.
    state.mutableDayparts().clear();
    // 6 May 2024 was a Monday; the host clock stands at 8:00:00.
    ASSERT_EQ(state.addDaypart(1, 8 * 3600 + 1, 9 * 3600, 4, 1), DaypartCheck::Ok);
    // Lets the session see 8:00:00, before the daypart starts, so that the next second is a real
    // start and not a daypart already running.
    collect(10);
    EXPECT_NE(state.currentPreset(), 4);
    host += 1;
    const auto got = collect(10);
    EXPECT_EQ(state.currentPreset(), 4);
    EXPECT_EQ(records(got, kPresetReport).size(), 1u);
}

TEST_F(SessionTest, ScheduleRunsStartAndEndScriptsWhenEnabled) {
    login();
    state.mutableDayparts().clear();
    // Flags 2 and 4 enable the start and end scripts, and without flag 1 preset 1 isn't selected.
    // The daypart lasts one second, so one more step of host reaches its end. Day 9 takes in this
    // Monday as well.
    ASSERT_EQ(state.addDaypart(9, 8 * 3600 + 1, 8 * 3600 + 2, 1, 2 | 4), DaypartCheck::Ok);
    state.setDaypartScript(9, 8 * 3600 + 1, 8 * 3600 + 2, 1, "syspara 36 2");
    // Script 1 runs at the start and script 21 at the end. As stored values are one less than
    // those sent, they leave 1 and then 0 in cell 36.
    state.setDaypartScript(9, 8 * 3600 + 1, 8 * 3600 + 2, 21, "syspara 36 1");
    const int before = state.currentPreset();
    collect(10);
    host += 1;
    const auto started = collect(10);
    EXPECT_EQ(state.value(kSystemTable, 36), 1);
    EXPECT_EQ(state.currentPreset(), before) << "the preset flag is not set";
    EXPECT_EQ(records(started, kValueReport).size(), 1u);
    host += 1;
    collect(10);
    EXPECT_EQ(state.value(kSystemTable, 36), 0);
}

TEST_F(SessionTest, ScheduleStaysStillWhenAutomationIsDisabled) {
    login();
    state.mutableDayparts().clear();
    ASSERT_EQ(state.addDaypart(9, 8 * 3600 + 1, 9 * 3600, 4, 1), DaypartCheck::Ok);
    // Writes the stored value directly; 1 turns the schedule off. The same daypart would otherwise
    // select preset 4 once host moves on.
    state.setValue(kSystemTable, kScheduleParamIndex, 1);
    collect(10);
    host += 1;
    collect(10);
    EXPECT_NE(state.currentPreset(), 4);
}

} // namespace
} // namespace tarvo::sim
