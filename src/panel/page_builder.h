#pragma once
#include <span>

namespace tarvo {

class ActionTable;
class ControlTable;
class Page;

// Creates the widgets of every record of pageId (in table order, skipping
// hidden records and types that build nothing) and appends them to page.
// Buttons, lists and selectors get their handlers from actions; knobs and
// selectors their value labels.
void buildPage(int pageId, Page& page, const ControlTable& table, const ActionTable& actions);

// The value labels of a control as the widgets hold them, at most count of
// them; empty when the control has none. The texts live for the whole run.
std::span<const char* const> widgetLabelsOf(int controlId, int count);

} // namespace tarvo
