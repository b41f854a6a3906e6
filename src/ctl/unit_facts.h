#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {
class Link;
}

namespace tarvo::ctl {

class UnitSession;

// How long a command waits for the reports that follow a login (the preset
// list, the clock) before it goes on without them.
inline constexpr int kReportWaitMs = 7000;

// The unit's clock as "YYYY-MM-DD" and "HH:MM:SS"; nothing before its
// first clock report.
struct ClockFact {
    std::string date;
    std::string time;
};
std::optional<ClockFact> unitClock(const Link& link);

// The unit's software release from its version report ("6.0.19").
std::string releaseText(const Link& link);

// One preset of the unit's list, its number from 1 (0: the preset on air).
struct PresetFact {
    int number = 0;
    bool user = false;
    std::string name; // UTF-8
    std::string algorithm;
};

// The preset on air and every preset of the list; nothing when the unit
// sent no list in time.
struct PresetFacts {
    PresetFact onAir;
    std::vector<PresetFact> presets;
};
std::optional<PresetFacts> presetFacts(UnitSession& session);

QJsonObject presetJson(const PresetFact& preset);

// The number of preset text names: a number from 1 to the count, or a
// preset's exact name; 0 when it names none.
int presetNumberOf(Link& link, const std::string& text);

} // namespace tarvo::ctl
