// The gateway soak's rig against the real gateway and simulated units: the
// gateway it starts is the one it talks to, and a cycle of each kind takes a
// unit down and brings it back through the gateway.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <fstream>

#include <gtest/gtest.h>

#include "soak/fleet_wait.h"
#include "soak/gateway_cycles.h"
#include "soak/gateway_http.h"
#include "soak/gateway_process.h"
#include "soak/simulated_units.h"

namespace tarvo::soak {
namespace {

constexpr const char* kPassword = "tarvo";
constexpr auto kLoginWait = std::chrono::seconds(60);

class GatewayRig : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "gateway_rig_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    // Starts count units and the gateway watching them, and waits until all are logged in.
    void startFleet(int count) {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(units_.start(count));
        std::vector<GatewayProcess::Unit> configured;
        for (int i = 0; i < count; ++i) {
            configured.push_back({SimulatedUnits::name(i), units_.port(i)});
            names_.push_back(SimulatedUnits::name(i));
        }
        ASSERT_TRUE(gateway_.start(runDir(), configured, kPassword)) << gateway_.problem();
        http_ = std::make_unique<GatewayHttp>(gateway_.port());
        const auto connected = [](const std::string&, const UnitReading& unit) {
            return unit.state == kStateConnected;
        };
        ASSERT_TRUE(waitForUnits(*http_, names_, connected, kLoginWait).empty());
    }
    std::string runDir() const { return dir_.path().toStdString(); }

    QTemporaryDir dir_;
    SimulatedUnits units_;
    GatewayProcess gateway_;
    std::unique_ptr<GatewayHttp> http_;
    std::vector<std::string> names_;
};

TEST_F(GatewayRig, TalksToTheGatewayItStartedNotTheOneOfAnEarlierRun) {
    ASSERT_TRUE(dir_.isValid());
    // What a gateway of an earlier run in the same folder left there.
    constexpr int kEarlierPort = 9;
    std::ofstream(runDir() + "/gateway.out") << "tarvo-gateway listening on http://127.0.0.1:" << kEarlierPort << "/\n";
    startFleet(1);
    EXPECT_NE(gateway_.port(), kEarlierPort);
    EXPECT_TRUE(gateway_.running());
    EXPECT_EQ(gateway_.stop(), 0);
    EXPECT_FALSE(gateway_.running());
}

TEST_F(GatewayRig, ACycleOfEachKindBringsTheUnitBackWithOneLoginMore) {
    startFleet(1);
    FleetReadings before;
    std::string problem;
    ASSERT_TRUE(http_->readFleet(before, problem)) << problem;
    SoakOptions options;
    options.cycles = 2; // one round released and resumed, one with the unit killed and restarted
    options.warmUpCycles = 1;
    options.sampleEveryCycles = 1;
    const GatewayCycleReport report = runGatewayCycles(units_, gateway_, *http_, options);
    EXPECT_EQ(report.failures.total(), 0) << report.failures.describe();
    EXPECT_EQ(report.releaseCycles, 1);
    EXPECT_EQ(report.restartCycles, 1);
    FleetReadings after;
    ASSERT_TRUE(http_->readFleet(after, problem)) << problem;
    const UnitReading& unit = after.at(SimulatedUnits::name(0));
    EXPECT_EQ(unit.state, kStateConnected);
    EXPECT_EQ(unit.connects, before.at(SimulatedUnits::name(0)).connects + 2);
    // A release ends with a logout; only the killed unit is a lost link.
    EXPECT_EQ(unit.losses, before.at(SimulatedUnits::name(0)).losses + 1);
}

} // namespace
} // namespace tarvo::soak
