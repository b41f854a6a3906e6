#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "tables/table_counts.h"

namespace tarvo {

class Widget;

// What an action handler is called with. Which fields matter depends on the
// control that calls it:
//   Button    on every activation: controlId.
//   ListBox   once, right after the list is created, to fill it: controlId
//             and widget (the new list). A list's pick handler is called with
//             controlId when an engaged list is released.
//   Selector  once at creation with newChoice = currentChoice = -1 (a valid
//             choice returned becomes the initial choice); then on a change
//             with the new and the current choice: non-zero takes the new
//             choice, the handler having sent the value itself.
struct ActionCall {
    int32_t controlId = 0;
    Widget* widget = nullptr;
    int32_t newChoice = -1;
    int32_t currentChoice = -1;
};

// A handler of a button, list or selector. Empty until the code that owns
// the behaviour binds it; a control whose handler is empty is built without
// an action.
using ActionHandler = std::function<int(const ActionCall&)>;

// The controls that have an action, in lookup order.
inline constexpr std::array<int32_t, kActionCount> kActionIds{
    612, 688, 695,                                                        // navigation
    630, 631, 633, 636, 637, 638, 639, 640, 641, 642, 644, 645, 646, 647, // processing blocks
    658, 664, 665,                                                        // system page
    659, 660, 692, 696,                                                   // preset page
    686, 705, 710, 670, 671,                                              // preset lists, rename, delete
    672, 673, 674, 675, 676, 687, 708, 726,                               // schedule
    433,                                                                  // BS-412 on/off
};

// The lists whose record carries a pick handler.
inline constexpr std::array<int32_t, 1> kPickListIds{705};

// The (controlId, handler) pairs of the panel's buttons, lists and selectors,
// and the pick handlers of the lists that have one. The ids are fixed; each
// handler starts empty and is bound once its behaviour exists.
class ActionTable {
public:
    struct Entry {
        int32_t controlId = 0;
        ActionHandler handler;
    };

    ActionTable();

    int size() const { return static_cast<int>(entries_.size()); }
    const Entry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }

    // Binds the handler of every pair with controlId; false when the id has
    // no action (nothing is bound then).
    bool bind(int32_t controlId, ActionHandler handler);
    // The handler of the first pair with controlId; empty when there is no
    // pair or its handler is not bound.
    ActionHandler actionFor(int32_t controlId) const;

    // The same for the pick handlers of lists.
    bool bindPick(int32_t controlId, ActionHandler handler);
    ActionHandler pickFor(int32_t controlId) const;

private:
    std::array<Entry, kActionCount> entries_;
    std::array<Entry, kPickListIds.size()> picks_;
};

} // namespace tarvo
