#pragma once
#include <functional>

namespace tarvo {

class ListBox;

// What a button does when activated; called with the button's control id.
using ButtonAction = std::function<void(int controlId)>;

// A selector's change handler: called once at creation with (-1, -1), its
// result then being the first choice; later with (new choice, current
// choice), returning non-zero when the selector may take the new choice
// (the handler has then sent the value itself).
using SelectorChangeHandler = std::function<int(int newChoice, int currentChoice)>;

// Fills a new list once, when it is created.
using ListFillHandler = std::function<void(ListBox& list)>;

// Called with the list's control id when an engaged list is released.
using ListPickHandler = std::function<void(int controlId)>;

} // namespace tarvo
