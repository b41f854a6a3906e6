// The daypart Scripts window's text fields from arbitrary bytes: whatever is
// typed, the scripts kept are at most 20 lines of at most 84 characters with
// no line break (LF) inside, the other script is left alone, and reading the kept
// text back in changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/schedule_scripts.h"
#include "scripts/script_field.h"
#include "widgets/script_holder.h"

namespace {

using tarvo::DaypartScript;

void checkKept(const std::string& text) {
    const std::vector<std::string> lines = tarvo::script_field::lines(text);
    if (lines.size() > static_cast<size_t>(tarvo::script_field::kMaxLines)) std::abort();
    for (const std::string& line : lines) {
        if (line.size() > tarvo::script_field::kMaxLineLength) std::abort();
        // A lone CR is no break in the field: only LF (alone or after CR) is.
        if (line.find('\n') != std::string::npos) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const DaypartScript which = (data[0] & 1) ? DaypartScript::End : DaypartScript::Start;
    const DaypartScript other = which == DaypartScript::Start ? DaypartScript::End : DaypartScript::Start;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    tarvo::ScriptHolder holder;
    const std::vector<std::string> starts{"preset 1", "", "para 12 1"};
    const std::vector<std::string> ends{"preset 2"};
    holder.setScripts(starts, ends, 0);
    tarvo::ScheduleScriptsEditing editing(holder, nullptr, [](const std::string&) {});

    const std::string otherBefore = editing.fieldText(other);
    editing.fieldLeft(which, text);
    const std::string kept = editing.fieldText(which);
    checkKept(kept);
    if (editing.fieldText(other) != otherBefore) std::abort();

    editing.fieldLeft(which, kept);
    if (editing.fieldText(which) != kept) std::abort();
    return 0;
}
