#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/process/support/remote_process.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::RemoteProcess;
using testing::SimProcess;
using testing::TempFolder;

constexpr const char* kPassword = "Blue-Heron-7731";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Where each event is, in this order, among the log's lines; -1 for one
// that is missing or out of order. A line is "<date> <time> <event>...".
std::vector<long> eventsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    std::vector<long> at;
    auto it = lines.begin();
    for (const std::string& w : wanted) {
        it = std::find_if(it, lines.end(), [&](const std::string& line) { return line.find(" " + w) == 23; });
        at.push_back(it == lines.end() ? -1 : it - lines.begin());
        if (it != lines.end()) ++it;
    }
    return at;
}

// The unit drops every connection a second after it opened: the log shows
// the connect, the lost link and Auto-Reconnect's try that brings it back,
// each with its time, and never the password.
TEST(SupportLog, ConnectLostLinkAndReconnectAreWrittenWithoutThePassword) {
    if (!testing::inPrivateKeyring()) GTEST_SKIP() << "run inside scripts/with-keyring.sh";
    testing::coreApp();
    SimProcess unit({"--password", kPassword, "--drop-after", "1"});
    ASSERT_TRUE(unit.started());
    RemoteProcess remote;
    ASSERT_TRUE(remote.saveConnection(unit.address(), kPassword)) << remote.output();
    remote.writeSettings("Auto%20Reconnect=1\n");
    const std::string log = remote.folder().file("support.log");
    remote.setVariable("TARVO_LOG", QString::fromStdString(log));
    ASSERT_TRUE(remote.start({"--connect", RemoteProcess::kConnectionName}));

    const std::string target = "tcp://" + unit.address();
    const std::string name = RemoteProcess::kConnectionName;
    const std::vector<std::string> sequence = {
        "connect attempt: " + target, "connected: " + target, "link lost: " + name,  "reconnect try: " + name,
        "connect attempt: " + target, "connected: " + target, "reconnected: " + name};
    std::vector<long> at;
    const bool all = testing::waitUntil(
        [&] {
            at = eventsInOrder(linesOf(TempFolder::read(log)), sequence);
            return std::find(at.begin(), at.end(), -1) == at.end();
        },
        90000);
    ASSERT_EQ(::kill(static_cast<pid_t>(remote.pid()), SIGTERM), 0);
    ASSERT_TRUE(remote.waitForExit(90000)) << remote.output();

    const std::string text = TempFolder::read(log);
    ASSERT_TRUE(all) << text;
    for (const std::string& line : linesOf(text)) {
        // "2026-12-31 18:41:15.123 " before each event.
        ASSERT_GE(line.size(), 24u) << line;
        EXPECT_EQ(line[4], '-') << line;
        EXPECT_EQ(line[10], ' ') << line;
        EXPECT_EQ(line[19], '.') << line;
    }
    EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
    struct stat st {};
    ASSERT_EQ(::stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
} // namespace tarvo
