/*
 * Renders a UnitStatus as the JSON the API sends. Link, clock, preset and meters become nested
 * objects, and the last three are null when there is nothing to show, so their keys are still
 * present. The counters, lastReport and inputOver are left out: a field added to UnitStatus
 * appears only once unitStatusJson names it.
 */
#include "gateway/unit_status.h"

#include <QJsonArray>

#include "gateway/gateway_config.h"

namespace tarvo::gateway {

namespace {

// An invalid time, such as one that was not set, becomes an empty string.
QString isoUtc(const QDateTime& t) { return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QString(); }

QJsonObject leftRight(double left, double right) { return {{"left", left}, {"right", right}}; }

} // namespace

const char* linkPhaseName(LinkPhase phase) {
    switch (phase) {
    case LinkPhase::Idle: return "idle";
    case LinkPhase::Connecting: return "connecting";
    case LinkPhase::Connected: return "connected";
    case LinkPhase::Busy: return "busy";
    case LinkPhase::Refused: return "refused";
    case LinkPhase::Lost: return "lost";
    case LinkPhase::Released: return "released";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new phase lacks a name.
    return "idle";
}

QJsonObject unitStatusJson(const UnitStatus& s) {
    QJsonObject link{
        {"state", QString::fromLatin1(linkPhaseName(s.phase))}, {"since", isoUtc(s.phaseSince)}, {"reason", s.reason}};
    // UnitWorker keeps the last release time in later phases, so it is shown only while it
    // applies.
    if (s.phase == LinkPhase::Released) link.insert("releasedUntil", isoUtc(s.releasedUntil));
    QJsonObject out{{"name", s.name},   {"target", s.target},   {"link", link},
                    {"style", s.style}, {"version", s.version}, {"level", levelName(s.level)}};
    if (s.unitClock) {
        // The unit's clock is local time and carries no zone suffix, unlike isoUtc's times, which
        // end in Z.
        out.insert("clock",
                   QJsonObject{{"unit", s.unitClock->toString(Qt::ISODate)}, {"offsetSeconds", s.clockOffsetSeconds}});
    } else {
        out.insert("clock", QJsonValue::Null);
    }
    if (s.presetNumber > 0) {
        out.insert("preset",
                   QJsonObject{{"number", s.presetNumber}, {"name", s.presetName}, {"modified", s.presetModified}});
    } else {
        out.insert("preset", QJsonValue::Null);
    }
    if (s.meters) {
        QJsonObject reduction;
        for (const auto& [name, db] : s.meters->gainReduction) reduction.insert(name, db);
        out.insert("meters", QJsonObject{{"input", leftRight(s.meters->inputLeft, s.meters->inputRight)},
                                         {"output", leftRight(s.meters->outputLeft, s.meters->outputRight)},
                                         {"gainReduction", reduction}});
    } else {
        out.insert("meters", QJsonValue::Null);
    }
    QJsonArray alarms;
    for (const ActiveAlarm& a : s.alarms) alarms.append(QJsonObject{{"id", a.id}, {"since", isoUtc(a.since)}});
    out.insert("alarms", alarms);
    return out;
}

} // namespace tarvo::gateway
