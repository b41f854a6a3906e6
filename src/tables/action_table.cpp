/*
 * Pairs fixed control ids with handlers bound later, in one array for actions and one for list
 * picks. The constructor writes the ids, and the bind and lookup methods run the same two linear
 * searches over either array.
 */
#include "tables/action_table.h"

namespace tarvo {
namespace {

// There is no early exit, so an id listed twice gets a copy of the handler in both entries.
template <size_t N>
bool bindIn(std::array<ActionTable::Entry, N>& entries, int32_t controlId, ActionHandler& handler) {
    bool bound = false;
    for (auto& e : entries) {
        if (e.controlId == controlId) {
            e.handler = handler;
            bound = true;
        }
    }
    return bound;
}

// An unknown id and an unbound one look alike to the caller.
template <size_t N>
ActionHandler findIn(const std::array<ActionTable::Entry, N>& entries, int32_t controlId) {
    for (const auto& e : entries) {
        if (e.controlId == controlId) return e.handler;
    }
    return {};
}

} // namespace

ActionTable::ActionTable() {
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].controlId = kActionIds[i];
    for (size_t i = 0; i < picks_.size(); ++i) picks_[i].controlId = kPickListIds[i];
}

bool ActionTable::bind(int32_t controlId, ActionHandler handler) { return bindIn(entries_, controlId, handler); }

ActionHandler ActionTable::actionFor(int32_t controlId) const { return findIn(entries_, controlId); }

bool ActionTable::bindPick(int32_t controlId, ActionHandler handler) { return bindIn(picks_, controlId, handler); }

ActionHandler ActionTable::pickFor(int32_t controlId) const { return findIn(picks_, controlId); }

} // namespace tarvo
