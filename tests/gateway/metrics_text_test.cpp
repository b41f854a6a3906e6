// The metrics text: checked by a real promtool, labels escaped.
#include <QProcess>
#include <gtest/gtest.h>

#include "gateway/metrics_text.h"

namespace tarvo::gateway {
namespace {

// Two opposite units. The first has all its readings, and its name and preset hold a quote, a
// backslash and a newline, the characters that need escaping in a label value. The second has only
// a name and a phase, so its readings must be left out.
std::vector<UnitStatus> someUnits() {
    UnitStatus up;
    up.name = QStringLiteral("Studio \"A\"\\1");
    up.phase = LinkPhase::Connected;
    up.presetNumber = 3;
    up.presetName = QStringLiteral("Rock\nRoll");
    // The four levels all differ, so a mixed-up channel shows as a wrong number: -13 is looked for
    // as the right input and -2.5 as the right output.
    up.meters = MeterLevels{-12, -13, -3, -2.5, false, {{QStringLiteral("agcWideband"), -4}}};
    up.unitClock = QDateTime::currentDateTime();
    up.clockOffsetSeconds = 2.5;
    up.lastReport = QDateTime::currentDateTimeUtc();
    up.connects = 4;
    up.alarms = {{QStringLiteral("input_clipping"), QDateTime::currentDateTimeUtc()}};
    UnitStatus down;
    down.name = QStringLiteral("Mast");
    down.phase = LinkPhase::Released;
    return {up, down};
}

TEST(MetricsText, PassesPromtool) {
    QProcess promtool;
    promtool.start(QStringLiteral("promtool"), {QStringLiteral("check"), QStringLiteral("metrics")});
    ASSERT_TRUE(promtool.waitForStarted(10000)) << "promtool is not installed";
    promtool.write(metricsText(someUnits(), QDateTime::currentDateTimeUtc()));
    // promtool reads its standard input to the end; without this close it would go on waiting and
    // the test would run into the 30 s limit.
    promtool.closeWriteChannel();
    ASSERT_TRUE(promtool.waitForFinished(30000));
    EXPECT_EQ(promtool.exitCode(), 0) << promtool.readAllStandardOutput().constData()
                                      << promtool.readAllStandardError().constData();
}

TEST(MetricsText, HoldsEachUnitsSeries) {
    const QByteArray text = metricsText(someUnits(), QDateTime::currentDateTimeUtc());
    // Without the C++ escapes this reads unit="Studio \"A\"\\1": each quote and the backslash of
    // the name has gained a backslash.
    const QByteArray a = "unit=\"Studio \\\"A\\\"\\\\1\"";
    for (const QByteArray& line : std::initializer_list<QByteArray>{
             "tarvo_link_up{" + a + "} 1", "tarvo_link_up{unit=\"Mast\"} 0", "tarvo_link_released{unit=\"Mast\"} 1",
             "tarvo_link_connects_total{" + a + "} 4",
             "tarvo_preset_info{" + a + ",number=\"3\",name=\"Rock\\nRoll\"} 1",
             "tarvo_input_level_db{" + a + ",channel=\"right\"} -13",
             "tarvo_output_level_db{" + a + ",channel=\"right\"} -2.5",
             "tarvo_gain_reduction_db{" + a + ",meter=\"agcWideband\"} -4", "tarvo_clock_offset_seconds{" + a + "} 2.5",
             "tarvo_alarm_active{" + a + ",alarm=\"input_clipping\"} 1",
             "tarvo_alarm_active{unit=\"Mast\",alarm=\"link_down\"} 0"}) {
        // The added newline pins the end of the value, so a sample of 40 does not pass for the
        // expected 4.
        EXPECT_TRUE(text.contains(line + '\n')) << line.constData();
    }
    // A unit that is not connected reports no readings.
    EXPECT_FALSE(text.contains("tarvo_input_level_db{unit=\"Mast\""));
}

} // namespace
} // namespace tarvo::gateway
