#pragma once
#include <array>
#include <cstdint>

#include "tables/table_counts.h"

namespace tarvo {

// One help text of a control.
struct HelpEntry {
    int32_t controlId;
    const char* text;
};

// The help texts, in their fixed order. The n-th entry (from 0) of an id is
// that control's help text number n: number 0 is the control's own text, and
// for a selector number k + 1 is the text of choice k.
extern const std::array<HelpEntry, kHelpCount> HelpTable;

// Help text number n of the control, or null when it has fewer.
const char* helpTextOf(int32_t controlId, int n);

} // namespace tarvo
