// The soak's command line.
#include <gtest/gtest.h>

#include "soak/soak_options.h"

namespace tarvo::soak {
namespace {

// The parser's result for no arguments, with literal numbers, so a changed default in the header
// shows up here.
TEST(SoakOptions, DefaultsAreTheFullSoak) {
    const ParsedSoakOptions parsed = parseSoakOptions({});
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.options.cycles, 1000);
    EXPECT_EQ(parsed.options.warmUpCycles, 50);
    EXPECT_EQ(parsed.options.meteredSeconds, 3600);
    EXPECT_FALSE(parsed.options.pty);
    EXPECT_TRUE(parsed.options.targets.empty());
}

TEST(SoakOptions, TakesCountsTargetsAndThePassword) {
    // The warm-up of 2 is needed: the default of 50 is not below 10 cycles and would be refused.
    // The default session warm-up of 30 does no harm, because a session of 0 seconds skips that
    // check.
    const ParsedSoakOptions parsed =
        parseSoakOptions({"--cycles", "10", "--warm-up-cycles", "2", "--metered-seconds", "0", "--target",
                          "tcp://127.0.0.1:2323", "--target", "/dev/ttyUSB0", "--password", "secret"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.cycles, 10);
    EXPECT_EQ(parsed.options.warmUpCycles, 2);
    EXPECT_EQ(parsed.options.meteredSeconds, 0);
    // Repeated targets add up in the order given, where a repeated count would replace the earlier
    // one.
    EXPECT_EQ(parsed.options.targets, (std::vector<std::string>{"tcp://127.0.0.1:2323", "/dev/ttyUSB0"}));
    EXPECT_EQ(parsed.options.password, "secret");
}

// Each row breaks one rule and leaves the rest at defaults that pass. With "--metered-seconds 20"
// and a warm-up of 20, for example, the default 1000 cycles and warm-up of 50 are fine, so the
// error comes from the session check.
TEST(SoakOptions, RefusesWhatItCannotRun) {
    const std::vector<std::vector<std::string>> refused = {
        {"--cycles"},
        {"--cycles", "-1"},
        {"--cycles", "10x"},
        {"--cycles", ""},
        {"--sample-every", "0"},
        {"--cycles", "10", "--warm-up-cycles", "10"},
        {"--metered-seconds", "20", "--warm-up-seconds", "20"},
        {"--target"},
        {"--target", ""},
        {"--password"},
        {"--pty", "--target", "tcp://127.0.0.1:2323"},
        {"--soak-forever"},
    };
    for (const auto& args : refused) {
        const ParsedSoakOptions parsed = parseSoakOptions(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_TRUE(parsed.error) << joined;
    }
}

// The warm-ups keep their defaults of 50 and 30, which are not below 0, yet the command line is
// accepted.
TEST(SoakOptions, SkippedPhasesNeedNoWarmUpBelowThem) {
    EXPECT_FALSE(parseSoakOptions({"--cycles", "0", "--metered-seconds", "0"}).error);
}

} // namespace
} // namespace tarvo::soak
