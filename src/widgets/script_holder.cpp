/*
 * Keeps two fixed arrays of optional strings that setScripts replaces as a whole, and lends them
 * out as C pointers that stay good until the next setScripts or the holder's end.
 */
#include "widgets/script_holder.h"

#include "tables/control_ids.h"
#include "widgets/widget_host.h"

namespace tarvo {

ScriptHolder::ScriptHolder() : Widget(control_id::ScriptHolder, 0, 0, nullptr, true) {
    kind_ = WidgetType::ScriptHolder;
}

ScriptHolder::~ScriptHolder() {
    if (WidgetHost* panel = host()) panel->closeScriptEditor();
}

int ScriptHolder::copy(Scripts& to, std::span<const std::string> from) {
    int count = 0;
    for (int i = 0; i < ScriptCount; ++i) {
        // Clearing each slot first means a shorter list leaves nothing of the previous one behind.
        to[i].reset();
        if (i < static_cast<int>(from.size()) && !from[i].empty()) {
            to[i] = from[i];
            // The count is a position, not a tally: "a", "", "b" gives 3 with slot 1 none.
            count = i + 1;
        }
    }
    return count;
}

void ScriptHolder::setScripts(std::span<const std::string> start, std::span<const std::string> end,
                              std::uint8_t flags) {
    startCount_ = copy(startScripts_, start);
    endCount_ = copy(endScripts_, end);
    partFlags_ = flags;
}

const char* ScriptHolder::startScript(int i) const {
    return i >= 0 && i < ScriptCount && startScripts_[i] ? startScripts_[i]->c_str() : nullptr;
}

const char* ScriptHolder::endScript(int i) const {
    return i >= 0 && i < ScriptCount && endScripts_[i] ? endScripts_[i]->c_str() : nullptr;
}

} // namespace tarvo
