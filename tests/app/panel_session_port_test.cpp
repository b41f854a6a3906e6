// The session port opens and ends the panel's session on its link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/support/panel_client.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"

namespace tarvo {
namespace {

using testing::PanelClient;
using testing::SimProcess;

// The panel's session parts, with the pages a reset shows.
struct Client : PanelClient {
    Client() { panel.buildBasePages(); }
};

TEST(PanelSessionPort, OpenFailsCleanlyWithoutAUnit) {
    Client client;
    // Nothing listens on this port: the open fails and no login is tried.
    const int32_t result = client.port.openSession("tcp://127.0.0.1:1", "secret", "");
    EXPECT_LT(result, 0);
    // The failed open is kept as the connect result only. The session result still says that there
    // has been no session.
    EXPECT_EQ(client.panel.connectResult(), result);
    EXPECT_EQ(client.panel.sessionResult(), result::NoSession);
}

// The name becomes the suffix of the generated test's name, so it may hold only letters, digits
// and underscores.
struct ResetCase {
    const char* name;
    bool logout;
};

class ResetSession : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetSession, ShowsOffLineAndClosesTheLinkLoggingOutWhenAsked) {
    const ResetCase& c = GetParam();
    SimProcess sim({"--log-no-meters"});
    ASSERT_TRUE(sim.started());
    Client client;
    ASSERT_EQ(client.port.openSession("tcp://" + sim.address(), "tarvo", ""), result::Ok);
    // The session result and the level are set to values other than those expected after the
    // reset. Otherwise the checks below would pass even if resetSession() left them alone.
    client.panel.setSessionResult(result::Ok);
    client.panel.security().setLevel(3);
    ASSERT_TRUE(client.link.isConnected());

    client.port.resetSession(c.logout);
    EXPECT_FALSE(client.link.isConnected());
    EXPECT_EQ(client.panel.sessionResult(), result::NoSession);
    EXPECT_EQ(client.panel.connectResult(), result::NoSession);
    EXPECT_EQ(client.panel.security().level(), 0);
    EXPECT_EQ(client.panel.currentPageId(), page_id::MainMenu);
    EXPECT_EQ(client.panel.statusLineText(), "OFF-LINE");
    const std::vector<std::string> lines = sim.receivedLines();
    // Compares in both directions: with logout the line must have reached the unit, and without it
    // the line must be absent.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "logout") != lines.end(), c.logout);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetSession,
                         ::testing::Values(ResetCase{"WithLogout", true}, ResetCase{"WithoutLogout", false}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo
