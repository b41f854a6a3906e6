/*
 * Keeps each unit's status as ready-made JSON bytes under its name, so a test decides exactly what
 * the fleet reports. Changes go into the map first and are announced by name afterwards; a
 * listener then asks for the new bytes.
 */
#include "gateway/web/support/fake_fleet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvo::testing {

FakeFleet::FakeFleet(int count) {
    for (int i = 1; i <= count; ++i) {
        // Zero padding keeps the sorted map in number order up to 999. Unit 007 gets preset 8 and
        // a silent-output alarm, as every seventh unit does; unit 010 wraps round to preset 1.
        const QString name = QStringLiteral("Unit %1").arg(i, 3, 10, QLatin1Char('0'));
        units_.insert(name, status(name, i % 10 + 1, QStringLiteral("Preset %1").arg(i % 10 + 1),
                                   i % 7 == 0 ? QStringList{QStringLiteral("output_silent")} : QStringList{}));
    }
}

void FakeFleet::setUnit(const QString& name, const QByteArray& json) {
    units_.insert(name, json);
    emit unitChanged(name);
}

void FakeFleet::removeUnit(const QString& name) {
    units_.remove(name);
    // Removal uses the same signal as a change; a listener that looks the name up now gets an
    // empty array.
    emit unitChanged(name);
}

QByteArray FakeFleet::status(const QString& name, int preset, const QString& presetName, const QStringList& alarms) {
    QJsonArray alarmList;
    for (const QString& id : alarms) alarmList.append(QJsonObject{{"id", id}, {"since", "2026-12-31T18:00:00Z"}});
    // The times are fixed, so equal arguments give equal bytes.
    const QJsonObject unit{
        {"name", name},
        {"target", "127.0.0.1:5000"},
        {"link", QJsonObject{{"state", "connected"}, {"since", "2026-12-31T17:00:00Z"}, {"reason", ""}}},
        {"style", "FM"},
        {"level", "Engineer"},
        {"clock", QJsonObject{{"unit", "2026-12-31T18:00:03"}, {"offsetSeconds", 3.0}}},
        {"preset", QJsonObject{{"number", preset}, {"name", presetName}, {"modified", false}}},
        {"meters", QJsonObject{{"input", QJsonObject{{"left", -12.5}, {"right", -13.0}}},
                               {"output", QJsonObject{{"left", -3.1}, {"right", -3.0}}}}},
        {"alarms", alarmList}};
    return QJsonDocument(unit).toJson(QJsonDocument::Compact);
}

} // namespace tarvo::testing
