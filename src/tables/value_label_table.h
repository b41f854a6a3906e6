#pragma once
#include <span>
#include <string>

#include "tables/label_rules.h"

namespace tarvo {

// Every value label of the panel, list after list in LabelList order, made
// once from kLabelListRules on first use (thread-safe) and constant after.
std::span<const std::string> valueLabelTable();

// One list of the table.
std::span<const std::string> labelList(LabelList list);

// The same list as C strings (pointing at the labels above), for widgets.
std::span<const char* const> labelListTexts(LabelList list);

// Where a list starts in valueLabelTable().
int labelListStart(LabelList list);

// A number in hundredths as a label writes it: two decimals with trailing
// zeros dropped down to minDecimals, "-" before negatives, "+" before
// positives when plus is set.
std::string formatHundredths(int64_t hundredths, int minDecimals, bool plus);

} // namespace tarvo
