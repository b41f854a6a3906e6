// "watch": one line per report of the unit until SIGINT or SIGTERM.
#include <QThread>
#include <cstdio>

#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/control_lookup.h"
#include "ctl/exit_status.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "platform/main_thread_event_queue.h"
#include "platform/text_codec.h"
#include "tables/param_class.h"

namespace tarvo::ctl {
namespace {

// The pause between two turns of the watch loop; it adds to the delay before a signal or a queued
// event is noticed.
constexpr int kIdleMs = 20;

// The line of one event; an empty object for events watch does not show.
QJsonObject eventJson(UnitSession& session, const platform::LinkEvent& e) {
    Link& link = session.link();
    switch (e.id) {
    case link_event::Presets: {
        std::string name;
        // The name and number are read when the event is handled, not when it was queued, so two
        // quick changes may both show the later preset.
        const int number = link.presetEntry(0, &name, nullptr);
        return {{"event", "preset"}, {"number", number}, {"name", unitText(name)}};
    }
    case link_event::Value: {
        // The event names a parameter by its class and its number within the class; the panel's
        // tables go by control id.
        const int id = controlIdOf(static_cast<ParamClass>(e.first), static_cast<int32_t>(e.second));
        QJsonObject json{{"event", "value"}, {"id", id}};
        // findControl takes text, as typed for "get", so the id is passed as a decimal string.
        const ControlLookup lookup = findControl(session.panel().controlTable(), std::to_string(id));
        int position = 0;
        // Without a known control or a readable position the event is still shown, with its id
        // alone.
        if (lookup.control && session.panel().readPosition(id, position) == result::Ok) {
            json["caption"] = QString::fromStdString(lookup.control->caption);
            json["position"] = position;
            json["label"] =
                QString::fromStdString(positionLabel(session.panel().controlTable(), *lookup.control, position));
        }
        return json;
    }
    case link_event::Clock: {
        const auto clock = unitClock(link);
        // A clock report with the date or the time still unknown gives an empty object, which the
        // handler skips.
        if (!clock) return {};
        return {{"event", "clock"},
                {"date", QString::fromStdString(clock->date)},
                {"time", QString::fromStdString(clock->time)}};
    }
    case link_event::Dayparts: return {{"event", "schedule"}};
    case link_event::Triggers: return {{"event", "triggers"}};
    case link_event::LinkLost: return {{"event", "linkLost"}};
    default: return {};
    }
}

std::string eventText(const QJsonObject& json) {
    std::string text = json["event"].toString().toStdString();
    // QJsonObject runs through its keys in sorted order, not in the order written above: preset 3
    // named "Jazz" gives "preset name=Jazz number=3".
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "event") continue;
        // The values that are not strings are whole numbers in every object eventJson builds, so
        // toInt loses nothing.
        text += " " + it.key().toStdString() + "=" +
                (it.value().isString() ? it.value().toString().toStdString() : std::to_string(it.value().toInt()));
    }
    return text;
}

int runWatch(CommandContext& c) {
    if (c.line.words.size() != 1) return c.usage("watch takes no argument");
    bool lost = false;
    c.session.onEvent([&c, &lost](const platform::LinkEvent& e) {
        const QJsonObject json = eventJson(c.session, e);
        if (json.isEmpty()) return;
        // Once set it stays set, whatever events follow in the same turn.
        lost = lost || e.id == link_event::LinkLost;
        c.out.line(eventText(json));
        c.out.object(json);
    });
    // Tells a caller that the session is up and the events follow.
    c.out.note("watching; SIGINT or SIGTERM ends it");
    // The loss is tested only after a turn of the pump, so the line for the lost link is printed
    // before the loop ends.
    while (!c.interrupted() && !lost) {
        c.session.pumpEvents();
        QThread::msleep(kIdleMs);
    }
    // The handler refers to the local variable lost, so it must be removed before this function
    // returns.
    c.session.onEvent({});
    // A lost link is a failure even if a signal came in the same turn; a signal alone ends the
    // command with Ok.
    if (lost) return c.out.fail({exit_status::CannotConnect, "watch: the link to the unit was lost"});
    return exit_status::Ok;
}

} // namespace

// The logout named in the help is not done by runWatch: it comes when the session is closed or
// destroyed.
const CommandEntry kWatchCommand{"watch", "watch",
                                 "Shows one line for each report of the unit (with --json one JSON object a\n"
                                 "line): the preset on air, a changed value, the clock, the schedule, the\n"
                                 "trigger scripts, a lost link. Runs until SIGINT or SIGTERM, then logs out.",
                                 nullptr, runWatch};

} // namespace tarvo::ctl
