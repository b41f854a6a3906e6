// What the soak reads from the gateway's answers.
#include <gtest/gtest.h>

#include "soak/fleet_readings.h"

namespace tarvo::soak {
namespace {

// The second unit's name carries escaped quotes, so a reader that stops at the first quote or
// keeps the backslashes fails the lookups below. That unit has no tarvo_seconds_since_report line,
// and the alarm and level lines are there to be passed over.
constexpr const char* kMetrics = R"(# HELP tarvo_link_up 1 while the gateway is logged in to the unit
# TYPE tarvo_link_up gauge
tarvo_link_up{unit="U01"} 1
tarvo_link_up{unit="Studio \"A\""} 0
tarvo_link_connects_total{unit="U01"} 21
tarvo_link_connects_total{unit="Studio \"A\""} 3
tarvo_link_losses_total{unit="U01"} 10
tarvo_link_losses_total{unit="Studio \"A\""} 2
tarvo_seconds_since_report{unit="U01"} 0.031
tarvo_alarm_active{unit="U01",alarm="link_down"} 1
tarvo_input_level_db{unit="U01",channel="left"} -12.5
)";

TEST(FleetReadings, MetricsGiveEachUnitsCounters) {
    FleetReadings readings;
    ASSERT_TRUE(readMetricsText(kMetrics, readings));
    // Nine sample lines name two units: the lines of one unit merge into one reading, keyed by its
    // label.
    ASSERT_EQ(readings.size(), 2u);
    const UnitReading& first = readings.at("U01");
    EXPECT_EQ(first.linkUp, 1);
    EXPECT_EQ(first.connects, 21);
    EXPECT_EQ(first.losses, 10);
    EXPECT_DOUBLE_EQ(first.sinceReport, 0.031);
    // The key is the name with its escapes resolved, not the text as it stands in the label.
    const UnitReading& second = readings.at("Studio \"A\"");
    EXPECT_EQ(second.linkUp, 0);
    EXPECT_EQ(second.connects, 3);
    EXPECT_EQ(second.losses, 2);
    // Not connected: the gateway gives no age of the last report.
    EXPECT_EQ(second.sinceReport, UnitReading::kAbsent);
}

TEST(FleetReadings, MetricsWithoutLinkCountersAreRefused) {
    const char* const refused[] = {
        "",
        "# only comments\n",
        "tarvo_link_up 1\n",                       // no unit label
        "tarvo_link_up{unit=\"U01\"} many\n",      // no number
        "tarvo_link_up{xunit=\"U01\"} 1\n",        // another label that ends in "unit"
        "tarvo_input_level_db{unit=\"U01\"} -3\n", // a family the soak does not read
    };
    // Each text gets a fresh map, so an entry left behind by one text cannot be blamed on the
    // next. A refused text must also leave the map empty, not just return false.
    for (const char* text : refused) {
        FleetReadings readings;
        EXPECT_FALSE(readMetricsText(text, readings)) << text;
        EXPECT_TRUE(readings.empty()) << text;
    }
}

TEST(FleetReadings, UnitsGiveStateAndWhetherMetersArrive) {
    // Whether meters arrive is told by the value of "meters": an object for U01, null for U02. The
    // link state is kept as the word the gateway sends.
    const QByteArray body = R"({"units":[
        {"name":"U01","link":{"state":"connected"},"meters":{"input":{"left":-12,"right":-13}}},
        {"name":"U02","link":{"state":"lost","reason":"the link to the unit was lost"},"meters":null}]})";
    FleetReadings readings;
    ASSERT_TRUE(readUnitsJson(body, readings));
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings.at("U01").state, "connected");
    EXPECT_TRUE(readings.at("U01").hasMeters);
    EXPECT_EQ(readings.at("U02").state, "lost");
    EXPECT_FALSE(readings.at("U02").hasMeters);
}

TEST(FleetReadings, UnitsBodiesThatAreNotTheListAreRefused) {
    // In order: an empty body, text that is no JSON, an array at the top, an object without
    // "units", and a unit without a name to file it under.
    const char* const refused[] = {"", "not json", "[]", R"({"error":"forbidden"})", R"({"units":[{"link":{}}]})"};
    for (const char* body : refused) {
        FleetReadings readings;
        EXPECT_FALSE(readUnitsJson(body, readings)) << body;
    }
}

} // namespace
} // namespace tarvo::soak
