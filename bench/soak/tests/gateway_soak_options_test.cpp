// The gateway soak's command line.
#include <gtest/gtest.h>

#include "soak/gateway_soak_options.h"

namespace tarvo::soak {
namespace {

// An empty command line has to pass the parser's own checks, so the defaults must agree with each
// other.
TEST(GatewaySoakOptions, DefaultsAreFiftyUnitsAndTheFullSoak) {
    const ParsedGatewaySoakOptions parsed = parseGatewaySoakOptions({});
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.options.units, 50);
    EXPECT_EQ(parsed.options.soak.cycles, 1000);
    EXPECT_EQ(parsed.options.soak.meteredSeconds, 3600);
    EXPECT_TRUE(parsed.options.fleetViewer);
    EXPECT_TRUE(parsed.options.runDir.empty());
}

// The gateway's options stand between the shared ones here, which shows that neither group has to
// come first. The warm-up of 8 stays below the 40 cycles; a warm-up equal to the cycles is
// refused, as the next test shows.
TEST(GatewaySoakOptions, TakesItsOwnOptionsBesideTheSharedOnes) {
    const ParsedGatewaySoakOptions parsed =
        parseGatewaySoakOptions({"--cycles", "40", "--units", "4", "--warm-up-cycles", "8", "--run-dir", "/tmp/gw",
                                 "--metered-seconds", "120", "--no-fleet-viewer"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.units, 4);
    EXPECT_EQ(parsed.options.soak.cycles, 40);
    EXPECT_EQ(parsed.options.soak.warmUpCycles, 8);
    EXPECT_EQ(parsed.options.soak.meteredSeconds, 120);
    EXPECT_EQ(parsed.options.runDir, "/tmp/gw");
    EXPECT_FALSE(parsed.options.fleetViewer);
}

// Units of 0 and 201 are outside the accepted range, and "5u" has a trailing letter. The options
// --pty, --target and --password belong to the plain soak's command line and are errors here, even
// with a well-formed value.
TEST(GatewaySoakOptions, RefusesWhatItCannotRun) {
    const std::vector<std::vector<std::string>> refused = {
        {"--units"},
        {"--units", "0"},
        {"--units", "201"},
        {"--units", "5u"},
        {"--run-dir"},
        {"--run-dir", ""},
        {"--pty"},
        {"--target", "tcp://127.0.0.1:2323"},
        {"--password", "secret"},
        {"--cycles", "10", "--warm-up-cycles", "10"},
        {"--soak-forever"},
    };
    for (const auto& args : refused) {
        // The arguments joined together name the failing row in the message.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_TRUE(parseGatewaySoakOptions(args).error) << joined;
    }
}

} // namespace
} // namespace tarvo::soak
