#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>

namespace tarvo {
class Link;
}

namespace tarvo::ctl {

class UnitSession;

// How long a command waits for the reports that follow a login (the preset
// list, the clock) before it goes on without them.
inline constexpr int kReportWaitMs = 7000;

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
