#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>
#include <vector>

#include "link/reports/daypart_list.h"

namespace tarvo::ctl {

class UnitSession;

// A time of day written "H:MM:SS" (hour without a leading zero, as the
// unit writes it) or read from "H:MM[:SS]".
std::string timeOfDayText(int hour, int minute, int second);
bool parseTimeOfDay(const std::string& text, int& hour, int& minute, int& second);

// The unit's schedule with the scripts of every daypart, once its report
// has come; nothing when it did not come in time.
std::optional<std::vector<DaypartInfo>> scheduleFacts(UnitSession& session);

// A daypart as JSON (day word, start, end, preset number and name, flags,
// the start and end scripts) and back; the preset found by name on the unit.
QJsonObject daypartJson(const DaypartInfo& daypart, const std::string& presetName);
std::optional<DaypartInfo> daypartOfJson(const QJsonObject& json, std::string& presetName);

} // namespace tarvo::ctl
