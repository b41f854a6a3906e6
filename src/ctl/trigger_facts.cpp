/*
 * Reads a unit's trigger scripts, turns them into JSON and back, and writes a set to the unit.
 * Reading and writing each open a new editor on the session's link and fill it from the unit's
 * reports before using it; the JSON functions touch no unit. A TriggerScriptSet holds its text in
 * code page 1252, while the JSON and the returned messages are UTF-8.
 */
#include "ctl/trigger_facts.h"

#include <QJsonObject>
#include <QThread>

#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {
namespace {

constexpr const char* kSideNames[2] = {"high", "low"};
constexpr ScriptSide kSides[2] = {ScriptSide::High, ScriptSide::Low};

// The editor's field text of one script: its lines, each with CR LF.
std::string fieldTextOf(const ScriptLines& script) {
    // Two lines "A" and nothing give "A\r\n\r\n": an empty line still gets its CR LF, so the lines
    // after it keep their places.
    std::string text;
    for (int i = 0; i < script.count; ++i) text += script.lines[static_cast<size_t>(i)].value_or("") + "\r\n";
    return text;
}

// Opens an editor on the unit and fills it once the reports have come.
bool openFilled(UnitSession& session, TriggerScriptEditing& editing) {
    if (editing.open() != result::Ok) return false;
    // The session remembers the events seen since the login, so a trigger report handled earlier
    // ends this wait at once.
    if (!session.awaitEvent(link_event::Triggers, kReportWaitMs)) return false;
    // The unit sends one report a trigger; the editor fills once they have settled.
    QThread::msleep(TriggerScriptEditing::kFillDelayMs);
    // The sleep handles no events; those queued meanwhile are handled here, before the editor
    // fills.
    session.pumpEvents();
    return editing.fill();
}

} // namespace

std::optional<TriggerScriptSet> readTriggerScripts(UnitSession& session) {
    TriggerScriptEditing editing(&session.link(), [](const std::string&) {});
    if (!openFilled(session, editing)) return std::nullopt;
    return editing.received();
}

QJsonArray triggerScriptsJson(const TriggerScriptSet& set) {
    QJsonArray triggers;
    for (int t = 0; t < TriggerScriptSet::kTriggers; ++t) {
        QJsonObject trigger{{"trigger", t + 1}};
        for (int s = 0; s < 2; ++s) {
            const ScriptLines& script = set.script(t, kSides[s]);
            QJsonArray lines;
            // Only the first count lines are written; one without a value becomes "", so the index
            // in the array stays the line's index.
            for (int i = 0; i < script.count; ++i)
                lines.append(
                    QString::fromStdString(platform::cp1252ToUtf8(script.lines[static_cast<size_t>(i)].value_or(""))));
            trigger[kSideNames[s]] = lines;
        }
        triggers.append(trigger);
    }
    return triggers;
}

std::optional<TriggerScriptSet> triggerScriptsOfJson(const QJsonArray& json) {
    TriggerScriptSet set;
    for (const QJsonValue& value : json) {
        const QJsonObject trigger = value.toObject();
        // JSON counts triggers from 1, the set from 0. A missing "trigger" reads as 0, gives -1
        // and refuses the whole array.
        const int t = trigger["trigger"].toInt() - 1;
        if (t < 0 || t >= TriggerScriptSet::kTriggers) return std::nullopt;
        for (int s = 0; s < 2; ++s) {
            const QJsonArray lines = trigger[kSideNames[s]].toArray();
            ScriptLines& script = set.script(t, kSides[s]);
            // Checked before the copy, so that i stays inside script.lines.
            if (lines.size() > static_cast<qsizetype>(script.lines.size())) return std::nullopt;
            script.count = static_cast<int>(lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const std::string line = platform::utf8ToCp1252(lines[i].toString().toStdString());
                // An empty text is kept as no value, the reverse of value_or("") in
                // triggerScriptsJson.
                script.lines[static_cast<size_t>(i)] = line.empty() ? std::nullopt : std::optional(line);
            }
        }
    }
    return set;
}

std::string writeTriggerScripts(UnitSession& session, const TriggerScriptSet& set) {
    std::string messages;
    TriggerScriptEditing editing(&session.link(), [&messages](const std::string& text) {
        messages += (messages.empty() ? "" : " ") + platform::cp1252ToUtf8(text);
    });
    if (!openFilled(session, editing)) return "the unit sent no trigger scripts in time";
    for (int t = 0; t < TriggerScriptSet::kTriggers; ++t) {
        // The field calls below name a side but no trigger, so the trigger must be shown first.
        editing.showTrigger(t);
        for (ScriptSide side : kSides) {
            editing.fieldEdited(side);
            editing.fieldLeft(side, fieldTextOf(set.script(t, side)));
        }
    }
    // An empty result means success, so an apply that fails without a message gets this text.
    if (!editing.apply() && messages.empty()) messages = "the trigger scripts were not all sent";
    return messages;
}

} // namespace tarvo::ctl
