/*
 * Reads and writes the start and end scripts and their enable flags directly in the ScriptHolder,
 * keeping no copy of its own. After detach() the readers return empty text or false and the
 * setters do nothing, while test() still works because it needs only the link.
 */
#include "scripts/schedule_scripts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "scripts/script_field.h"
#include "widgets/script_holder.h"

namespace tarvo {

namespace {

constexpr int kScheduleLines = ScriptHolder::ScriptCount;
using ScriptList = std::array<std::string, kScheduleLines>;

// Copies every slot, not just those below the count, with a null script as an empty string,
// because setScripts takes both complete lists.
ScriptList startScripts(const ScriptHolder& holder) {
    ScriptList out;
    for (int i = 0; i < kScheduleLines; ++i) {
        if (const char* s = holder.startScript(i)) out[i] = s;
    }
    return out;
}

ScriptList endScripts(const ScriptHolder& holder) {
    ScriptList out;
    for (int i = 0; i < kScheduleLines; ++i) {
        if (const char* s = holder.endScript(i)) out[i] = s;
    }
    return out;
}

std::uint8_t flagOf(DaypartScript which) {
    return which == DaypartScript::Start ? ScheduleScriptsEditing::kStartEnabled : ScheduleScriptsEditing::kEndEnabled;
}

} // namespace

ScheduleScriptsEditing::ScheduleScriptsEditing(ScriptHolder& holder, Link* link, MessageSink message)
    : holder_(&holder), link_(link), message_(std::move(message)) {}

std::string ScheduleScriptsEditing::fieldText(DaypartScript which) const {
    if (!holder_) return {};
    const bool start = which == DaypartScript::Start;
    const int count = start ? holder_->startCount() : holder_->endCount();
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The break goes between lines, so field line i is script i: "A", none, "C" becomes "A",
        // an empty line and "C", with no break at the end.
        if (i > 0) text += "\r\n";
        if (const char* s = start ? holder_->startScript(i) : holder_->endScript(i)) text += s;
    }
    return text;
}

bool ScheduleScriptsEditing::executionEnabled(DaypartScript which) const {
    return holder_ && (holder_->partFlags() & flagOf(which)) != 0;
}

void ScheduleScriptsEditing::fieldLeft(DaypartScript which, std::string_view text) {
    if (!holder_) return;
    const bool start = which == DaypartScript::Start;
    const std::vector<std::string> field = script_field::lines(text);
    const int count = start ? holder_->startCount() : holder_->endCount();
    // Covers the old count as well as the new lines, so removed lines are blanked. With 5 scripts
    // and a field of 3 lines, n is 5 and the last two become empty.
    const int n = std::min(kScheduleLines, std::max(count, static_cast<int>(field.size())));
    ScriptList starts = startScripts(*holder_);
    ScriptList ends = endScripts(*holder_);
    ScriptList& edited = start ? starts : ends;
    for (int i = 0; i < n; ++i) {
        const auto line = i < static_cast<int>(field.size()) ? script_field::storedLine(field[i]) : std::nullopt;
        edited[i] = line.value_or(std::string());
    }
    // The script that was not edited and the flags are passed back as they were read.
    holder_->setScripts(starts, ends, holder_->partFlags());
}

void ScheduleScriptsEditing::setExecutionEnabled(DaypartScript which, bool ticked) {
    if (!holder_) return;
    const std::uint8_t flags = holder_->partFlags();
    // Changes only the bit of this script: with flags 6, unticking the end script gives 6 & ~4 =
    // 2.
    holder_->setPartFlags(static_cast<std::uint8_t>(ticked ? flags | flagOf(which) : flags & ~flagOf(which)));
}

int ScheduleScriptsEditing::test(std::string_view text) {
    return script_field::testLines(
        link_, text, message_ ? message_ : [](const std::string&) {});
}

} // namespace tarvo
