/*
 * Writes the units' statuses as Prometheus text, driven by one table. metricsText() walks the
 * families and for each writes its HELP and TYPE lines, then calls its samples function once per
 * unit, which appends lines through sample(). Link state, counters and alarms are written whether
 * or not the unit is connected; preset, meter, report and clock values are left out without a
 * connection, so that old numbers do not look current. Label values have to pass through
 * escapeLabelValue() before they reach sample().
 */
#include "gateway/metrics_text.h"

#include <cmath>
#include <functional>

#include "gateway/alarm_tracker.h"

namespace tarvo::gateway {

namespace {

// One metric. For a unit, samples may append no line, one or several, and must repeat name
// exactly, or its lines would fall outside the family that HELP and TYPE announce.
struct Family {
    const char* name;
    const char* type;
    const char* help;
    // Appends the samples of one unit; unitLabel is `unit="NAME"`.
    std::function<void(QByteArray& out, const QByteArray& unitLabel, const UnitStatus& s, const QDateTime& now)>
        samples;
};

// Qt would write nan in lower case. Ten significant digits are kept, so a counter at 12345678901
// is written as 1.23456789e+10.
QByteArray number(double v) {
    if (std::isnan(v)) return "NaN";
    return QByteArray::number(v, 'g', 10);
}

// Gives a line such as tarvo_link_up{unit="A"} 1. The labels go in as they are, so they must be
// escaped already.
void sample(QByteArray& out, const char* name, const QByteArray& labels, double value) {
    out += name;
    out += '{';
    out += labels;
    out += "} ";
    out += number(value);
    out += '\n';
}

// Only the value is escaped; key has to be a valid label name. Calls can be nested to add several
// labels, as tarvo_preset_info does.
QByteArray withLabel(const QByteArray& unitLabel, const char* key, const QString& value) {
    return unitLabel + ',' + key + "=\"" + escapeLabelValue(value) + '"';
}

bool connected(const UnitStatus& s) { return s.phase == LinkPhase::Connected; }

// Built on the first call and then kept; the functions capture nothing, so the list serves each
// later call as it is. Its order is the order of the output.
const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        {"tarvo_link_up", "gauge", "1 while the gateway is logged in to the unit",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             sample(o, "tarvo_link_up", u, connected(s) ? 1 : 0);
         }},
        {"tarvo_link_released", "gauge", "1 while the unit is released to a local user",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             sample(o, "tarvo_link_released", u, s.phase == LinkPhase::Released ? 1 : 0);
         }},
        {"tarvo_link_connects_total", "counter", "Logins that succeeded since the gateway started",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             sample(o, "tarvo_link_connects_total", u, static_cast<double>(s.connects));
         }},
        {"tarvo_link_losses_total", "counter", "Sessions that ended with a lost link",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             sample(o, "tarvo_link_losses_total", u, static_cast<double>(s.losses));
         }},
        {"tarvo_damaged_records_total", "counter", "Damaged reports dropped and asked for again",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             sample(o, "tarvo_damaged_records_total", u, static_cast<double>(s.damagedRecords));
         }},
        {"tarvo_preset_unscheduled_changes_total", "counter", "Preset changes at a time no daypart starts",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             sample(o, "tarvo_preset_unscheduled_changes_total", u, static_cast<double>(s.unscheduledPresetChanges));
         }},
        {"tarvo_preset_info", "gauge", "The preset on air (value 1)",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             // Number and name are labels and the value stays 1, so a change of preset starts a
             // new series. Without a positive preset number there is no line.
             if (!connected(s) || s.presetNumber <= 0) return;
             sample(o, "tarvo_preset_info",
                    withLabel(withLabel(u, "number", QString::number(s.presetNumber)), "name", s.presetName), 1);
         }},
        {"tarvo_preset_modified", "gauge", "1 while the preset on air has unsaved changes",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             // A 0 for a unit that is not connected would claim that nothing is unsaved.
             if (connected(s)) sample(o, "tarvo_preset_modified", u, s.presetModified ? 1 : 0);
         }},
        {"tarvo_input_level_db", "gauge", "Input level in dB below full scale",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             if (!connected(s) || !s.meters) return;
             sample(o, "tarvo_input_level_db", withLabel(u, "channel", QStringLiteral("left")), s.meters->inputLeft);
             sample(o, "tarvo_input_level_db", withLabel(u, "channel", QStringLiteral("right")), s.meters->inputRight);
         }},
        {"tarvo_output_level_db", "gauge", "Output level in dB below full scale",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             if (!connected(s) || !s.meters) return;
             sample(o, "tarvo_output_level_db", withLabel(u, "channel", QStringLiteral("left")), s.meters->outputLeft);
             sample(o, "tarvo_output_level_db", withLabel(u, "channel", QStringLiteral("right")),
                    s.meters->outputRight);
         }},
        {"tarvo_gain_reduction_db", "gauge", "Gain reduction of each AGC, limiter band and the clipper in dB",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             if (!connected(s) || !s.meters) return;
             for (const auto& [name, db] : s.meters->gainReduction)
                 sample(o, "tarvo_gain_reduction_db", withLabel(u, "meter", name), db);
         }},
        {"tarvo_seconds_since_report", "gauge", "Seconds since the unit's last report",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime& now) {
             // With an invalid lastReport msecsTo() gives 0, which would read as a report just
             // now. 2500 ms is written as 2.5.
             if (connected(s) && s.lastReport.isValid())
                 sample(o, "tarvo_seconds_since_report", u, static_cast<double>(s.lastReport.msecsTo(now)) / 1000.0);
         }},
        {"tarvo_clock_offset_seconds", "gauge", "The unit's clock minus the gateway's clock",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             if (connected(s) && s.unitClock) sample(o, "tarvo_clock_offset_seconds", u, s.clockOffsetSeconds);
         }},
        {"tarvo_alarm_active", "gauge", "1 while one of the gateway's alarms is active",
         [](QByteArray& o, const QByteArray& u, const UnitStatus& s, const QDateTime&) {
             // Goes through the known alarms and not the active ones, so an inactive alarm is
             // written as 0 instead of vanishing.
             for (const char* id : AlarmTracker::kAll) {
                 bool on = false;
                 for (const ActiveAlarm& a : s.alarms) on = on || a.id == QLatin1String(id);
                 sample(o, "tarvo_alarm_active", withLabel(u, "alarm", QString::fromLatin1(id)), on ? 1 : 0);
             }
         }},
    };
    return list;
}

} // namespace

// Going byte by byte through UTF-8 works because the three escaped characters are ASCII and never
// occur inside a longer sequence.
QByteArray escapeLabelValue(const QString& value) {
    QByteArray out;
    for (char c : value.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

QByteArray metricsText(const std::vector<UnitStatus>& units, const QDateTime& now) {
    QByteArray out;
    // Families are the outer loop because the format wants the lines of one metric in one group;
    // with units outside they would be scattered.
    for (const Family& f : families()) {
        // The help text goes in unescaped, so it must hold no backslash or line end.
        out += QByteArray("# HELP ") + f.name + ' ' + f.help + '\n';
        out += QByteArray("# TYPE ") + f.name + ' ' + f.type + '\n';
        for (const UnitStatus& s : units) f.samples(out, "unit=\"" + escapeLabelValue(s.name) + '"', s, now);
    }
    return out;
}

} // namespace tarvo::gateway
