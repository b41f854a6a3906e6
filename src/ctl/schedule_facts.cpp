/*
 * Reads the unit's dayparts and converts them to and from JSON. scheduleFacts waits for the report
 * and copies the dayparts out of the link; daypartJson and daypartOfJson are counterparts that
 * must agree on keys and on the time format. Text is CP1252 in a DaypartInfo and UTF-8 in JSON,
 * and the conversion happens here in both directions.
 */
#include "ctl/schedule_facts.h"

#include <cstdio>

#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "operations/daypart_rules.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {
namespace {

constexpr int kLastHour = 23;
// Also the upper limit for seconds.
constexpr int kLastMinute = 59;

QJsonArray scriptsJson(const DaypartScripts& scripts) {
    QJsonArray list;
    for (const std::string& s : scripts) list.append(QString::fromStdString(platform::cp1252ToUtf8(s)));
    return list;
}

void scriptsOfJson(const QJsonArray& list, DaypartScripts& scripts) {
    // Stops at the shorter of the two: missing scripts leave their slots as they were, and surplus
    // ones are dropped.
    for (size_t i = 0; i < scripts.size() && i < static_cast<size_t>(list.size()); ++i)
        scripts[i] = platform::utf8ToCp1252(list[static_cast<qsizetype>(i)].toString().toStdString());
}

} // namespace

std::string timeOfDayText(int hour, int minute, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hour, minute, second);
    return text;
}

bool parseTimeOfDay(const std::string& text, int& hour, int& minute, int& second) {
    // Set beforehand because sscanf leaves it alone for "7:30". The outputs may be changed even
    // when the result is false.
    second = 0;
    char rest = 0;
    // The count tells the forms apart: "7:30" gives 2, "7:30:15" gives 3, and "7:30:15x" gives 4
    // because rest catches the x, so it is refused.
    const int n = std::sscanf(text.c_str(), "%d:%d:%d%c", &hour, &minute, &second, &rest);
    if (n != 2 && n != 3) return false;
    return hour >= 0 && hour <= kLastHour && minute >= 0 && minute <= kLastMinute && second >= 0 &&
           second <= kLastMinute;
}

std::optional<std::vector<DaypartInfo>> scheduleFacts(UnitSession& session) {
    if (!session.awaitEvent(link_event::Dayparts, kReportWaitMs)) return std::nullopt;
    std::vector<DaypartInfo> schedule;
    DaypartInfo daypart;
    // The first index the link does not answer with Ok ends the list, so a unit without dayparts
    // gives an empty vector, not nullopt.
    for (int i = 0; session.link().daypart(i, daypart, true) == result::Ok; ++i) schedule.push_back(daypart);
    return schedule;
}

QJsonObject daypartJson(const DaypartInfo& d, const std::string& presetName) {
    return {{"day", spinnerDayWord(d.day)},
            {"start", QString::fromStdString(timeOfDayText(d.startHour, d.startMinute, d.startSecond))},
            {"end", QString::fromStdString(timeOfDayText(d.endHour, d.endMinute, d.endSecond))},
            {"preset", d.preset},
            {"presetName", QString::fromStdString(platform::cp1252ToUtf8(presetName))},
            {"flags", d.flags},
            {"startScripts", scriptsJson(d.startScripts)},
            {"endScripts", scriptsJson(d.endScripts)}};
}

// Day, start and end must be valid; the other keys fall back to 0 or empty text when absent.
// presetName is set only once those three have passed.
std::optional<DaypartInfo> daypartOfJson(const QJsonObject& json, std::string& presetName) {
    DaypartInfo d;
    d.day = dayCodeOfWord(json["day"].toString().toStdString());
    if (d.day < 0) return std::nullopt;
    if (!parseTimeOfDay(json["start"].toString().toStdString(), d.startHour, d.startMinute, d.startSecond) ||
        !parseTimeOfDay(json["end"].toString().toStdString(), d.endHour, d.endMinute, d.endSecond))
        return std::nullopt;
    d.preset = json["preset"].toInt();
    d.flags = json["flags"].toInt();
    presetName = platform::utf8ToCp1252(json["presetName"].toString().toStdString());
    scriptsOfJson(json["startScripts"].toArray(), d.startScripts);
    scriptsOfJson(json["endScripts"].toArray(), d.endScripts);
    return d;
}

} // namespace tarvo::ctl
