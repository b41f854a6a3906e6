// "status" and "presets": what the unit runs and holds.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <optional>

#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "panel/panel.h"
#include "printing/print_rows.h"

namespace tarvo::ctl {
namespace {

// The clock report follows the login shortly; status waits this long for it.
constexpr int kClockWaitMs = 2000;
// With a wait of 2000 ms this allows about 100 looks at the clock.
constexpr int kPollMs = 20;

// Looks before it checks the deadline, so a clock that is already there returns without any sleep
// and one that comes during the last sleep is still found.
std::optional<ClockFact> awaitClock(Link& link) {
    QDeadlineTimer deadline(kClockWaitMs);
    for (;;) {
        if (auto clock = unitClock(link)) return clock;
        if (deadline.hasExpired()) return std::nullopt;
        QThread::msleep(kPollMs);
    }
}

// Gathers everything first, then writes the text lines and the JSON side by side. Facts that did
// not come are left out of both: a missing clock is accepted, a missing preset list makes the
// command fail at the end.
int runStatus(CommandContext& c) {
    Link& link = c.session.link();
    const UnitVersion version = unitVersionOf(&link);
    const auto& v = version.bytes;
    const std::string release = releaseText(link);
    // The parts are plain numbers without padding, so bytes 2 and 5 read "2.5".
    const std::string bios = std::to_string(v[0]) + "." + std::to_string(v[1]);
    const std::string loadset = std::to_string(v[4]) + "." + std::to_string(v[5]);
    const int level = c.session.panel().security().level();
    const auto facts = presetFacts(c.session);
    const auto clock = awaitClock(link);

    QJsonObject json{{"style", QString::fromStdString(version.style)},
                     {"release", QString::fromStdString(release)},
                     {"bios", QString::fromStdString(bios)},
                     {"loadset", QString::fromStdString(loadset)},
                     {"level", level}};
    c.out.line("Style: " + version.style);
    c.out.line("Release: " + release + "  BIOS: " + bios + "  Loadset: " + loadset);
    c.out.line("Level: " + std::to_string(level));
    // The "preset" key exists only when the list came; readers of the JSON must not count on it,
    // nor on "date" and "time".
    if (facts) {
        json["preset"] = presetJson(facts->onAir);
        c.out.line("Preset: " + std::to_string(facts->onAir.number) + " " + facts->onAir.name + " (" +
                   facts->onAir.algorithm + ")");
    }
    if (clock) {
        json["date"] = QString::fromStdString(clock->date);
        json["time"] = QString::fromStdString(clock->time);
        c.out.line("Clock: " + clock->date + " " + clock->time);
    }
    c.out.object(json);
    // Comes after the output so that the version, level and clock are still shown when the preset
    // list is late.
    if (!facts) return c.out.fail({exit_status::Timeout, "status: the unit sent no preset list in time"});
    return exit_status::Ok;
}

// Without the preset list there is nothing to show, so unlike status it fails before any output.
int runPresets(CommandContext& c) {
    const auto facts = presetFacts(c.session);
    if (!facts) return c.out.fail({exit_status::Timeout, "presets: the unit sent no preset list in time"});
    QJsonArray list;
    for (const PresetFact& p : facts->presets) {
        QJsonObject entry = presetJson(p);
        // Compared by number, the same test that sets the "*" in the text line.
        entry["onAir"] = p.number == facts->onAir.number;
        list.append(entry);
        char number[8];
        // Right-aligned to three places, so 7 and 42 end in the same column; snprintf keeps the
        // text within the buffer.
        std::snprintf(number, sizeof number, "%3d", p.number);
        // "user" is padded to the width of "factory" to keep the names aligned. User preset 42 on
        // air gives "*  42  user    NAME  (ALGORITHM)".
        c.out.line(std::string(p.number == facts->onAir.number ? "* " : "  ") + number + "  " +
                   (p.user ? "user    " : "factory ") + p.name + "  (" + p.algorithm + ")");
    }
    c.out.object({{"onAir", facts->onAir.number}, {"presets", list}});
    return exit_status::Ok;
}

} // namespace

const CommandEntry kStatusCommand{"status", "status",
                                  "Shows the unit's style, software versions, the login level, the preset on air\n"
                                  "and the unit's clock.",
                                  nullptr, runStatus};

const CommandEntry kPresetsCommand{"presets", "presets",
                                   "Lists every preset of the unit: number, kind (factory or user), name and\n"
                                   "algorithm; the preset on air is marked with \"*\".",
                                   nullptr, runPresets};

} // namespace tarvo::ctl
