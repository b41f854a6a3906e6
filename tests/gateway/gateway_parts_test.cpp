// The gateway's small parts: routes, back-off, daypart starts, alarms,
// control lookup and meter scale.
#include <gtest/gtest.h>

#include "gateway/alarm_tracker.h"
#include "gateway/api_route.h"
#include "gateway/control_lookup.h"
#include "gateway/daypart_starts.h"
#include "gateway/meter_scale.h"
#include "gateway/reconnect_backoff.h"
#include "tables/control_table.h"

namespace tarvo::gateway {
namespace {

// Rows with Unknown check the kind alone, so they say nothing about what parseRoute leaves in unit
// and control when it refuses a path.
TEST(ApiRoutes, NameWhatThePathAsks) {
    struct Case {
        const char* path;
        RouteKind kind;
        const char* unit;
        const char* control;
    };
    // An escaped slash belongs to the name: A%2FB must come out as the one unit A/B, not as a unit
    // followed by a further path segment. Escapes that decode to a control character, here %0A and
    // %00, make the whole path unknown, as does an empty unit name. A trailing slash is accepted
    // after units but not after metrics.
    const std::vector<Case> cases = {
        {"/api/v1/units", RouteKind::Units, "", ""},
        {"/api/v1/units/", RouteKind::Units, "", ""},
        {"/api/v1/units/Studio%20A", RouteKind::Unit, "Studio A", ""},
        {"/api/v1/units/A%2FB", RouteKind::Unit, "A/B", ""},
        {"/api/v1/units/A/presets", RouteKind::Presets, "A", ""},
        {"/api/v1/units/A/preset", RouteKind::SelectPreset, "A", ""},
        {"/api/v1/units/A/release", RouteKind::Release, "A", ""},
        {"/api/v1/units/A/resume", RouteKind::Resume, "A", ""},
        {"/api/v1/units/A/parameters/Clipper%20Drive", RouteKind::Parameter, "A", "Clipper Drive"},
        {"/api/v1/units/A/parameters/1941", RouteKind::Parameter, "A", "1941"},
        {"/api/v1/openapi.json", RouteKind::OpenApi, "", ""},
        {"/metrics", RouteKind::Metrics, "", ""},
        {"/metrics/", RouteKind::Unknown, "", ""},
        {"/api/v1/units/A/parameters", RouteKind::Unknown, "", ""},
        {"/api/v1/units/A/parameters/x/y", RouteKind::Unknown, "", ""},
        {"/api/v1/units/%0A", RouteKind::Unknown, "", ""},
        {"/api/v1/units/%00/presets", RouteKind::Unknown, "", ""},
        {"/api/v1/units//presets", RouteKind::Unknown, "", ""},
        {"/api/v2/units", RouteKind::Unknown, "", ""},
        {"api/v1/units", RouteKind::Unknown, "", ""},
        {"", RouteKind::Unknown, "", ""},
    };
    for (const Case& c : cases) {
        const ApiRoute r = parseRoute(QByteArray(c.path));
        EXPECT_EQ(r.kind, c.kind) << c.path;
        // Without this guard a wrongly recognised path would report three failures for one cause.
        if (r.kind == c.kind && c.kind != RouteKind::Unknown) {
            EXPECT_EQ(r.unit, QString::fromUtf8(c.unit)) << c.path;
            EXPECT_EQ(r.control, QString::fromUtf8(c.control)) << c.path;
        }
    }
    // This has the shape of a valid unit path, 14 bytes of prefix and 3000 of name, so only its
    // length can be the reason for the refusal.
    EXPECT_EQ(parseRoute(QByteArray("/api/v1/units/") + QByteArray(3000, 'a')).kind, RouteKind::Unknown);
}

TEST(ApiRoutes, AcceptOnlyTheirMethods) {
    EXPECT_TRUE(routeAccepts(RouteKind::Parameter, HttpMethod::Put));
    EXPECT_TRUE(routeAccepts(RouteKind::Parameter, HttpMethod::Get));
    EXPECT_FALSE(routeAccepts(RouteKind::Parameter, HttpMethod::Post));
    EXPECT_FALSE(routeAccepts(RouteKind::SelectPreset, HttpMethod::Get));
    EXPECT_FALSE(routeAccepts(RouteKind::Unit, HttpMethod::Put));
    EXPECT_FALSE(routeAccepts(RouteKind::Units, HttpMethod::Other));
}

TEST(ReconnectBackoff, DoublesFromTwoSecondsToAMinute) {
    ReconnectBackoff b;
    // The sixth delay would be 64000 if it merely doubled, so it shows the cap at 60000, and the
    // seventh shows that the delay stays there.
    const std::vector<int> expected = {2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (int ms : expected) EXPECT_EQ(b.nextDelayMs(), ms);
    // After a reset the next delay is the first one again, not the one that follows the cap.
    b.reset();
    EXPECT_EQ(b.nextDelayMs(), 2000);
}

TEST(DaypartStarts, MatchTheDayCodesAndTheReportLag) {
    // Each start is a day code and a second of the day. Codes above 6 cover several weekdays: the
    // rows below expect 7 to match weekday 3 but not 0, and 8 to match weekday 6 but not 5.
    const std::vector<DaypartStart> starts = {{1, 6 * 3600}, {7, 12 * 3600}, {8, 9 * 3600}, {9, 23 * 3600 + 3595}};
    struct Case {
        int weekday;
        int second;
        bool start;
    };
    // The last argument of isDaypartStart is a lag of 10 s that counts inclusively: 10 s after the
    // start still matches, 11 s does not, and neither does one second before it. The midnight row
    // has to look back into the previous day: 86400 + 3 - 86395 is 8 s, which is within the lag.
    const std::vector<Case> cases = {
        {1, 6 * 3600, true},   {1, 6 * 3600 + 10, true}, {1, 6 * 3600 + 11, false},
        {2, 6 * 3600, false},  {1, 6 * 3600 - 1, false}, {3, 12 * 3600, true},
        {0, 12 * 3600, false}, {6, 9 * 3600 + 5, true},  {5, 9 * 3600, false},
        {4, 3, true}, // just after midnight, for the start at 23:59:55
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDaypartStart(starts, c.weekday, c.second, 10), c.start) << c.weekday << " " << c.second;
}

// Each level fills two neighbouring meter fields. The unit clock is the real time while most tests
// hand update() a fixed one, so the clock alarm has to follow from the offset and not from
// comparing those two times.
UnitStatus connectedWith(double inL, double outL, double offset = 0) {
    UnitStatus s;
    s.phase = LinkPhase::Connected;
    s.meters = MeterLevels{inL, inL, outL, outL, false, {}};
    s.unitClock = QDateTime::currentDateTime();
    s.clockOffsetSeconds = offset;
    return s;
}

// Comparing the whole list also proves that no other alarm is active at that moment.
QStringList ids(const std::vector<ActiveAlarm>& alarms) {
    QStringList out;
    for (const ActiveAlarm& a : alarms) out << a.id;
    return out;
}

TEST(AlarmTracker, RaisesEachAlarmAfterItsHoldTime) {
    // One tracker runs through all steps and remembers when a condition began, so the times must
    // rise and each part must end with a reading that clears its alarm before the next begins.
    AlarmTracker t;
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    EXPECT_TRUE(t.update(connectedWith(-20, -10), t0).empty());
    // Output silent: only after 30 s below -60 dB.
    EXPECT_TRUE(t.update(connectedWith(-20, -61), t0.addSecs(1)).empty());
    // The silence began at second 1, so this is 29 s into it. The next update is at exactly 30 s
    // and must raise the alarm.
    EXPECT_TRUE(t.update(connectedWith(-20, -61), t0.addSecs(30)).empty());
    EXPECT_EQ(ids(t.update(connectedWith(-20, -61), t0.addSecs(31))), QStringList{"output_silent"});
    // A single good reading clears the alarm, without a hold time of its own.
    EXPECT_TRUE(t.update(connectedWith(-20, -10), t0.addSecs(32)).empty());
    // Clipping at once at -0.5 dB, not below.
    EXPECT_TRUE(t.update(connectedWith(-0.6, -10), t0.addSecs(33)).empty());
    EXPECT_EQ(ids(t.update(connectedWith(-0.5, -10), t0.addSecs(34))), QStringList{"input_clipping"});
    // Clock more than 5 s off, either way.
    EXPECT_TRUE(t.update(connectedWith(-20, -10, 5), t0.addSecs(35)).empty());
    EXPECT_EQ(ids(t.update(connectedWith(-20, -10, -5.5), t0.addSecs(36))), QStringList{"clock_offset"});
}

TEST(AlarmTracker, LinkDownAfterAMinuteButNotWhileReleased) {
    AlarmTracker t;
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    UnitStatus lost;
    lost.phase = LinkPhase::Lost;
    EXPECT_TRUE(t.update(lost, t0).empty());
    EXPECT_TRUE(t.update(lost, t0.addSecs(59)).empty());
    const auto down = t.update(lost, t0.addSecs(60));
    ASSERT_EQ(ids(down), QStringList{"link_down"});
    // The alarm carries the time the link was first seen lost, not the time at which the minute
    // was up.
    EXPECT_EQ(down[0].since, t0);
    UnitStatus released;
    released.phase = LinkPhase::Released;
    // Releasing the unit clears the alarm at once, and 539 s later, far past the minute, it still
    // has not come back.
    EXPECT_TRUE(t.update(released, t0.addSecs(61)).empty());
    EXPECT_TRUE(t.update(released, t0.addSecs(600)).empty());
}

TEST(AlarmTracker, PresetOffScheduleUntilAScheduledChange) {
    AlarmTracker t;
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    // The flag says whether the change was scheduled. The tracker has to keep it between updates,
    // since the status passed in later holds nothing about it.
    t.presetChanged(false, t0);
    EXPECT_EQ(ids(t.update(connectedWith(-20, -10), t0.addSecs(1))), QStringList{"preset_off_schedule"});
    t.presetChanged(true, t0.addSecs(2));
    EXPECT_TRUE(t.update(connectedWith(-20, -10), t0.addSecs(3)).empty());
}

TEST(ThresholdsFromConfig, ChangeWhenAlarmsRise) {
    AlarmThresholds th;
    th.silenceDb = -40;
    // With no hold time the very first update may raise the alarm. The level of -41 lies below the
    // new limit but above the usual -60, so only the configured threshold can explain it.
    th.silenceSeconds = 0;
    AlarmTracker t(th);
    EXPECT_EQ(ids(t.update(connectedWith(-20, -41), QDateTime::currentDateTimeUtc())), QStringList{"output_silent"});
}

TEST(ControlLookup, FindsParametersByIdOrCaption) {
    const ControlTable table;
    const ControlLookup byId = findControl(table, "1941");
    ASSERT_TRUE(byId.match);
    EXPECT_EQ(byId.match->caption, "Clipper Drive");
    EXPECT_EQ(byId.match->positions, 121);
    // There is one label for every position, so a label's index is its position, which the lookup
    // of label 70 relies on.
    EXPECT_EQ(byId.match->labels.size(), 121);
    // Captions match regardless of case and surplus spaces.
    const ControlLookup byCaption = findControl(table, "  clipper   DRIVE ");
    ASSERT_TRUE(byCaption.match);
    EXPECT_EQ(byCaption.match->controlId, 1941);
    EXPECT_EQ(positionFor(*byCaption.match, byCaption.match->labels[70]), 70);
    EXPECT_FALSE(positionFor(*byCaption.match, "loud"));
    // A failed lookup must explain itself: every one of these, even the empty text, needs a
    // problem message as well as no match.
    for (const char* missing : {"0", "-3", "99999", "609", "No Such Control", ""}) {
        const ControlLookup none = findControl(table, missing);
        EXPECT_FALSE(none.match) << missing; // 609 is a page, no parameter
        EXPECT_FALSE(none.problem.isEmpty()) << missing;
    }
}

TEST(ControlLookup, ACaptionOfSeveralControlsNamesTheirIds) {
    const ControlTable table;
    // Find a caption that several parameter controls share, from the table itself.
    std::map<QString, std::set<int>> byCaption;
    for (const ControlRecord& r : table.records()) {
        // The key is simplified and put in lower case because captions are matched that way, and
        // the set drops repeated records of the same control.
        if (r.caption() && r.controlId > 0)
            byCaption[QString::fromLatin1(r.caption()).simplified().toLower()].insert(r.controlId);
    }
    for (const auto& [caption, controlIds] : byCaption) {
        std::set<int> parameters;
        for (int id : controlIds) {
            // Not every control in the table is a parameter, so each id is first looked up by
            // itself. Only captions with two or more real parameters are ambiguous.
            if (findControl(table, QString::number(id)).match) parameters.insert(id);
        }
        if (parameters.size() < 2) continue;
        const ControlLookup l = findControl(table, caption);
        EXPECT_FALSE(l.match) << caption.toStdString();
        EXPECT_TRUE(l.problem.contains(QString::number(*parameters.begin()))) << l.problem.toStdString();
        // One shared caption is enough. If the loop ends without finding any, the test is skipped
        // rather than passed, because nothing was checked.
        return;
    }
    GTEST_SKIP() << "no caption is shared by two parameters";
}

TEST(MeterScale, LevelsAndGainReductionInDb) {
    EXPECT_EQ(levelDb(63), 0.0);
    // The over flag shares the byte with the level and must be masked out before the conversion,
    // which is the value minus 63.
    EXPECT_EQ(levelDb(63 | kMeterOverFlag), 0.0);
    EXPECT_EQ(levelDb(3), -60.0);
    EXPECT_EQ(levelDb(0), -63.0);
    // The two meters count in opposite directions: the first rests at 63 and falls, so 59 is -4
    // dB, while the other rests at 0 and rises, so 4 is -4 dB.
    const GainReductionMeter agc = kGainReductionMeters[0];
    const GainReductionMeter band = kGainReductionMeters[3];
    EXPECT_EQ(gainReductionDb(agc, 63), 0.0);
    EXPECT_EQ(gainReductionDb(agc, 59), -4.0);
    EXPECT_EQ(gainReductionDb(band, 0), 0.0);
    EXPECT_EQ(gainReductionDb(band, 4), -4.0);
}

} // namespace
} // namespace tarvo::gateway
