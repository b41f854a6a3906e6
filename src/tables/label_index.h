#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "tables/control_record.h"
#include "tables/label_rules.h"
#include "tables/table_counts.h"

namespace tarvo {

class ControlTable;

// The label list of each label-bearing control.
struct LabelIndexEntry {
    int32_t controlId;
    LabelList list;
};

extern const std::array<LabelIndexEntry, kLabelIndexCount> LabelIndex;

// The labels of a control, from its list's start to the end of that list
// (the control shows the first labelCountOf(record) of them); empty when the
// control has no list. The span points into valueLabelTable().
std::span<const std::string> labelsOf(int32_t controlId);

// The same labels as C strings, for widgets that take a pointer list.
std::span<const char* const> labelTextsOf(int32_t controlId);

// The texts of a check box's two states.
inline constexpr const char* kCheckBoxLabels[2] = {"No", "Yes"};

// The label a record shows at position: for a Knob or Selector with a list,
// the label at that position when it lies within the control's label count;
// for a CheckBox "No" (0) or "Yes" (1); null otherwise. The caller reads the
// position (the panel's getValue of the record's id).
const char* valueLabelOf(const ControlRecord& record, int32_t position);
const char* valueLabelOf(const ControlTable& table, int recordIndex, int32_t position);

} // namespace tarvo
