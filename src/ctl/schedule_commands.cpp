// "schedule list|add|remove|load|save": the unit's daypart schedule.
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/daypart_writer.h"
#include "ctl/exit_status.h"
#include "ctl/schedule_facts.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "operations/daypart_rules.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {
namespace {

int noSchedule(CommandContext& c) {
    return c.out.fail({exit_status::Timeout, "schedule: the unit sent no schedule in time"});
}

// The guard matters because entry 0 stands for the preset on air: without it, a daypart with no
// preset would show the running preset's name. The name stays in CP1252, as daypartJson expects
// it.
std::string presetNameOf(Link& link, int number) {
    std::string name;
    if (number > 0) link.presetEntry(number, &name, nullptr);
    return name;
}

int list(CommandContext& c) {
    // Fetched for the preset names only. The result is not checked, so the dayparts are listed
    // even when the preset list did not come.
    presetFacts(c.session);
    const auto schedule = scheduleFacts(c.session);
    if (!schedule) return noSchedule(c);
    QJsonArray json;
    int number = 0;
    for (const DaypartInfo& d : *schedule) {
        const std::string name = presetNameOf(c.session.link(), d.preset);
        QJsonObject entry = daypartJson(d, name);
        // Counts from 1, the number removeDaypart takes, although the link's own daypart index
        // starts at 0.
        entry["number"] = ++number;
        json.append(entry);
        int scripts = 0;
        // Each filled script adds 1, so two start scripts and one end script show as "(3
        // scripts)"; with none the note is left out.
        for (size_t k = 0; k < d.startScripts.size(); ++k)
            scripts += !d.startScripts[k].empty() + !d.endScripts[k].empty();
        c.out.line(std::to_string(number) + "  " + spinnerDayWord(d.day) + "  " +
                   timeOfDayText(d.startHour, d.startMinute, d.startSecond) + " - " +
                   timeOfDayText(d.endHour, d.endMinute, d.endSecond) + "  " + platform::cp1252ToUtf8(name) +
                   (scripts ? "  (" + std::to_string(scripts) + " scripts)" : ""));
    }
    c.out.object({{"schedule", json}});
    return exit_status::Ok;
}

// The day and times are checked before the first wait for the unit, so a typing error is answered
// at once. Flags and scripts keep the defaults of DaypartInfo, as the command line has no words
// for them.
int addDaypart(CommandContext& c) {
    // "schedule" and "add" count too, which makes six; a preset name with blanks must therefore
    // arrive as a single word.
    if (c.line.words.size() != 6) return c.usage("schedule add needs DAY START END PRESET");
    DaypartInfo d;
    d.day = dayCodeOfWord(c.line.word(2));
    if (d.day < 0) return c.usage("not a day: " + c.line.word(2) + " (Sun to Sat, M-F, S-S or All)");
    if (!parseTimeOfDay(c.line.word(3), d.startHour, d.startMinute, d.startSecond) ||
        !parseTimeOfDay(c.line.word(4), d.endHour, d.endMinute, d.endSecond))
        return c.usage("times are written H:MM or H:MM:SS");
    if (!presetFacts(c.session)) return c.out.fail({exit_status::Timeout, "schedule add: no preset list in time"});
    // Needs the preset list awaited just above; 0 means that no preset matched.
    d.preset = presetNumberOf(c.session.link(), c.line.word(5));
    if (d.preset == 0) return c.usage("the unit has no preset " + c.line.word(5));
    // addDaypartWithScripts takes the present dayparts along with the new one, so they have to be
    // read before it is called.
    const auto schedule = scheduleFacts(c.session);
    if (!schedule) return noSchedule(c);
    if (const auto failure = addDaypartWithScripts(c.session.link(), d, *schedule)) return c.out.fail(*failure);
    c.out.line("schedule add: done");
    c.out.object({{"command", "schedule add"}, {"result", "done"}});
    return exit_status::Ok;
}

// The number is a position in the present list, not a lasting name: after a removal the later
// dayparts move up, so it has to be read from the list again before the next one.
int removeDaypart(CommandContext& c) {
    if (c.line.words.size() != 3) return c.usage("schedule remove needs the daypart's number from schedule list");
    const auto schedule = scheduleFacts(c.session);
    if (!schedule) return noSchedule(c);
    // Text that is no number gives 0, which the range check refuses. With four dayparts 1 to 4
    // pass, and with an empty schedule nothing does.
    const int number = std::atoi(c.line.word(2).c_str());
    if (number < 1 || number > static_cast<int>(schedule->size()))
        return c.usage("the schedule has no daypart " + c.line.word(2));
    const int32_t code = c.session.link().removeDaypart(number);
    if (code != result::Ok) return c.out.fail(unitFailure("schedule remove", code));
    c.out.line("schedule remove: done");
    c.out.object({{"command", "schedule remove"}, {"result", "done"}});
    return exit_status::Ok;
}

// Serves both memory card commands, which differ only in the Link method called. The text in what
// is used for the failure, the printed line and the JSON command alike.
int card(CommandContext& c, const std::string& what, int32_t (Link::*command)()) {
    const int32_t code = (c.session.link().*command)();
    if (code != result::Ok) return c.out.fail(unitFailure(what, code));
    c.out.line(what + ": done");
    c.out.object({{"command", QString::fromStdString(what)}, {"result", "done"}});
    return exit_status::Ok;
}

int runSchedule(CommandContext& c) {
    const std::string verb = c.line.word(1);
    if (verb == "list") return list(c);
    if (verb == "add") return addDaypart(c);
    if (verb == "remove") return removeDaypart(c);
    if (verb == "load") return card(c, "schedule load", &Link::loadDayparts);
    if (verb == "save") return card(c, "schedule save", &Link::saveDayparts);
    // A missing verb is empty, matches none of the words above and gets the list of verbs instead
    // of being quoted back.
    return c.usage(verb.empty() ? "schedule needs list, add, remove, load or save" : "schedule has no " + verb);
}

} // namespace

const CommandEntry kScheduleCommand{
    "schedule", "schedule list | add DAY START END PRESET | remove N | load | save",
    "list               the dayparts: day, start, end, preset (with --json also their\n"
    "                   start and end scripts).\n"
    "add DAY START END PRESET\n"
    "                   adds a daypart (DAY: Sun to Sat, M-F, S-S, All; times H:MM[:SS]);\n"
    "                   refused when it overlaps another.\n"
    "remove N           removes daypart N of the list.\n"
    "load               loads the schedule from the unit's memory card.\n"
    "save               saves the schedule to the unit's memory card.",
    nullptr, runSchedule};

} // namespace tarvo::ctl
