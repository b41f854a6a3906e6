#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace tarvo::gateway {

// Where a unit's link stands, as the API and the metrics show it.
enum class LinkPhase { Idle, Connecting, Connected, Busy, Refused, Lost, Released };
const char* linkPhaseName(LinkPhase phase);

struct MeterLevels {
    double inputLeft = 0, inputRight = 0, outputLeft = 0, outputRight = 0;
    bool inputOver = false;
    std::vector<std::pair<QString, double>> gainReduction;
};

struct ActiveAlarm {
    QString id;
    QDateTime since;
};

// One unit's published state: written by the unit's thread, read by the
// server as a copy.
struct UnitStatus {
    QString name;
    QString target;
    LinkPhase phase = LinkPhase::Idle;
    QDateTime phaseSince;
    QString reason;
    QDateTime releasedUntil;
    QString style;
    QString version;
    int level = 0;
    std::optional<QDateTime> unitClock; // the unit's local time, as reported
    double clockOffsetSeconds = 0;
    int presetNumber = 0;
    QString presetName;
    bool presetModified = false;
    std::optional<MeterLevels> meters;
    QDateTime lastReport;
    std::vector<ActiveAlarm> alarms;

    // Counters since the gateway started.
    quint64 connects = 0;
    quint64 losses = 0;
    quint64 damagedRecords = 0;
    quint64 unscheduledPresetChanges = 0;
};

// The status in the JSON form of GET /api/v1/units/NAME.
QJsonObject unitStatusJson(const UnitStatus& status);

} // namespace tarvo::gateway
