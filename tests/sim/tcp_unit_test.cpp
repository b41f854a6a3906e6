// The real program on a loopback port, driven by a raw socket client.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/support/raw_client.h"
#include "sim/support/stream_reader.h"
#include "support/sim_process.h"

namespace tarvo::sim::testing {
namespace {

using tarvo::testing::SimProcess;

// The process id goes into the name, as in /tmp/tarvo-sim-4242-tcp.log, so two test programs
// running at once don't share a file. Tests inside one program are kept apart by the name they
// pass.
std::string tempPath(const char* name) {
    return std::string("/tmp/tarvo-sim-") + std::to_string(getpid()) + "-" + name;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TcpUnit, SessionOverLoopback) {
    const std::string log = tempPath("tcp.log");
    // Port 0 lets the system pick a free port, so runs never fight over a fixed one. The port
    // really taken is read back through sim.port(), which is why it is checked before the client
    // connects.
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--log", log});
    ASSERT_TRUE(sim.started());
    ASSERT_GT(sim.port(), 0) << sim.firstLine();

    RawClient client(sim.port());
    ASSERT_TRUE(client.connected());
    client.send("echo\r\n\r\n\r\n\r\n");
    // With echo on, the unit first sends the received line back and then its answer, so both are
    // looked for as one sequence.
    EXPECT_NE(client.readUntil("echo.", 2000).find("echo\r\necho.\r\n"), std::string::npos);

    // A second user is told the unit is busy and let go.
    {
        // The first client stays connected here, which is what makes the unit busy. The inner
        // block ends the second client before the first goes on, and the login that follows shows
        // the first session was not disturbed.
        RawClient second(sim.port());
        ASSERT_TRUE(second.connected());
        EXPECT_EQ(second.readUntil("busy", 2000).substr(0, 4), "busy");
        EXPECT_TRUE(second.closedWithin(2000));
    }

    client.send("fplogin tarvo\r\n\r\n\r\n\r\n");
    EXPECT_NE(client.readUntil("Level 2 110100", 2000).find("Level 2 110100"), std::string::npos);
    client.send("versioninfo\r\n\r\n\r\n\r\n");
    client.readUntil("FM7.5", 2000); // not visible as text: look at the decoded stream below
    const std::string all = client.readFor(100);
    StreamReader reader;
    // The flag is needed because a stream without a type 4 record would skip the checks in the
    // loop and pass unnoticed.
    bool version = false;
    for (const Received& r : reader.feed(all))
        if (r.isRecord && r.type == 4) {
            version = true;
            EXPECT_TRUE(r.checksumOk);
            // The name follows eight fixed bytes and ends at a zero byte, so building the string
            // from c_str() + 8 stops there and leaves out the rest of the 34-byte payload.
            EXPECT_EQ(std::string(r.payload.c_str() + 8), "FM7.5");
        }
    EXPECT_TRUE(version);

    client.send("end_session\r\n");
    EXPECT_NE(client.readUntil("end_session_ok", 2000).find("end_session_ok"), std::string::npos);
    EXPECT_TRUE(client.closedWithin(2000));

    // The program is stopped before the log is read, so the transcript can no longer grow while it
    // is being checked.
    EXPECT_EQ(sim.stop(SIGTERM, 3000), 0);
    const std::string transcript = slurp(log);
    EXPECT_NE(transcript.find("\"dir\":\"in\",\"line\":\"echo\""), std::string::npos);
    EXPECT_NE(transcript.find("\"line\":\"fplogin ***\""), std::string::npos);
    EXPECT_EQ(transcript.find("fplogin tarvo"), std::string::npos) << "the password must not be in the transcript";
    EXPECT_NE(transcript.find("\"event\":\"busy\""), std::string::npos);
    // Records are logged by type and payload length: type 4 with 34 bytes is the version report
    // decoded above.
    EXPECT_NE(transcript.find("\"record\":4,\"length\":34"), std::string::npos);
    std::remove(log.c_str());
}

TEST(TcpUnit, TranscriptTimesEachReceivedLineAsItArrives) {
    const std::string log = tempPath("pacing.log");
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--log", log});
    ASSERT_GT(sim.port(), 0);
    RawClient client(sim.port());
    // The name holds the single byte E9, which is "é" in Latin-1. The transcript is expected to
    // hold the same character as UTF-8, the two bytes C3 A9.
    client.send("rename 12 \"Caf\xE9\"\r\n");
    for (int i = 0; i < 3; ++i) {
        // The pause puts 30 ms between the blank lines. If the unit stamped lines in batches,
        // their times would come out nearly equal.
        usleep(30000);
        client.send("\r\n");
    }
    client.send("echo\r\n");
    // Waiting for this answer makes sure the unit has worked through the earlier lines before it
    // is stopped.
    client.readUntil("echo.", 2000);
    EXPECT_EQ(sim.stop(SIGTERM, 3000), 0);

    std::ifstream in(log);
    std::vector<double> blankTimes;
    bool sawName = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"dir\":\"in\"") == std::string::npos) continue;
        if (line.find("\"line\":\"rename 12 \\\"Caf\xC3\xA9\\\"\"") != std::string::npos) sawName = true;
        // A blank line is logged with an empty "line" value. Its time starts four characters after
        // the match, because that is the length of the quoted key and its colon.
        if (line.find("\"line\":\"\"") != std::string::npos)
            blankTimes.push_back(std::stod(line.substr(line.find("\"t\":") + 4)));
    }
    EXPECT_TRUE(sawName) << "the 8-bit name is logged as its code point";
    // This has to be an ASSERT, since the next checks index the vector.
    ASSERT_EQ(blankTimes.size(), 3u);
    // The times are in milliseconds. A limit of 20 under a pause of 30 leaves room for uneven
    // scheduling.
    EXPECT_GE(blankTimes[1] - blankTimes[0], 20.0);
    EXPECT_GE(blankTimes[2] - blankTimes[1], 20.0);
    std::remove(log.c_str());
}

TEST(TcpUnit, NextUserIsServedAfterTheFirstLeaves) {
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0"});
    ASSERT_GT(sim.port(), 0);
    {
        // The block ends the first client before the next one connects. Were it still connected,
        // the next would be answered with "busy", as in SessionOverLoopback.
        RawClient first(sim.port());
        first.send("echo\r\n");
        ASSERT_NE(first.readUntil("echo.", 2000).find("echo."), std::string::npos);
    }
    RawClient next(sim.port());
    next.send("echo\r\n");
    const std::string got = next.readUntil("echo.", 2000);
    EXPECT_EQ(got.find("busy"), std::string::npos);
    EXPECT_NE(got.find("echo."), std::string::npos);
    EXPECT_EQ(sim.stop(SIGINT, 3000), 0);
}

TEST(TcpUnit, DropFaultClosesTheConnectionOnTheNamedCommand) {
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--drop-on", "fplogin"});
    ASSERT_GT(sim.port(), 0);
    RawClient client(sim.port());
    // An ordinary command is answered first, which shows that the fault waits for the named
    // command and does not hit the connection as such.
    client.send("echo\r\n");
    client.readUntil("echo.", 2000);
    client.send("fplogin tarvo\r\n");
    EXPECT_TRUE(client.closedWithin(2000));
}

TEST(TcpUnit, WarmBootDropsTheSessionAndTheUnitComesBack) {
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--boot-seconds", "1"});
    ASSERT_GT(sim.port(), 0);
    RawClient client(sim.port());
    // Both commands go out in one send, so the unit has to take them in order: the login, then the
    // reboot.
    client.send("fplogin tarvo\r\nwarmboot\r\n");
    EXPECT_NE(client.readUntil("Rebooting", 2000).find("Rebooting..."), std::string::npos);
    EXPECT_TRUE(client.closedWithin(2000));
    const auto t0 = std::chrono::steady_clock::now();
    RawClient again(sim.port()); // waits in the queue while the unit boots
    again.send("echo\r\n");
    EXPECT_NE(again.readUntil("echo.", 4000).find("echo."), std::string::npos);
    // The boot takes one second, but the measurement starts after the client has seen the close.
    // Half a second allows for that lost time and still proves that the answer was held back.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
}

TEST(TcpUnit, RefusesNonLoopbackAddressesUnlessAllowed) {
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--bind", "0.0.0.0"});
    EXPECT_FALSE(sim.started());
    // No signal is needed, because the program is expected to end by itself with exit code 1.
    EXPECT_EQ(sim.stop(0, 3000), 1);
}

TEST(TcpUnit, HelpNamesTheInterfaceTestsRelyOn) {
    SimProcess sim(SimProcess::AsGiven{}, {"--help"});
    ASSERT_FALSE(sim.firstLine().empty());
    EXPECT_NE(sim.firstLine().find("Usage: tarvo-unit-sim"), std::string::npos);
    EXPECT_EQ(sim.stop(0, 3000), 0);
}

TEST(TcpUnit, StateFileKeepsPresetsAcrossRuns) {
    const std::string state = tempPath("state.json");
    // A file left by an earlier run with the same process id could already hold "Kept" and make
    // the first saveas fail.
    std::remove(state.c_str());
    {
        // The first program lives in this block and is stopped at its end, so the two runs never
        // use the state file at the same time.
        SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--state", state});
        ASSERT_GT(sim.port(), 0);
        RawClient c(sim.port());
        c.send("echo off\r\nfplogin tarvo\r\n");
        c.readUntil("Level", 2000);
        c.send("saveas \"Kept\"\r\n");
        ASSERT_NE(c.readUntil("Work: Done!", 2000).find("Work: Done!"), std::string::npos);
        EXPECT_EQ(sim.stop(SIGTERM, 3000), 0);
    }
    SimProcess sim(SimProcess::AsGiven{}, {"--port", "0", "--state", state});
    ASSERT_GT(sim.port(), 0);
    RawClient c(sim.port());
    // Saving under the same name again is the proof: the refusal can come only if the second run
    // loaded "Kept" from the file.
    c.send("echo off\r\nfplogin tarvo\r\nsaveas \"Kept\"\r\n");
    EXPECT_NE(c.readUntil("already in use", 2000).find("ERROR: Preset name must not be already in use"),
              std::string::npos);
    EXPECT_EQ(sim.stop(SIGTERM, 3000), 0);
    std::remove(state.c_str());
}

} // namespace
} // namespace tarvo::sim::testing
