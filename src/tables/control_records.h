#pragma once
#include <array>

#include "tables/control_record.h"
#include "tables/table_counts.h"

namespace tarvo {

inline constexpr int kControlCount = kControlRecordCount;
inline constexpr int kProcessFlowPointCount = 28;

// The signal-flow drawing of the "Process" page: 14 segments, each two
// consecutive points, in pane pixels.
extern const std::array<LinePoint, kProcessFlowPointCount> kProcessFlowPoints;

// Every control of the front panel, in table order. The order is the build
// and focus order of each page; a page's title is the nearest PageTitle
// before its records; a lookup by id takes the first record that has it.
// These are the records as laid out for FM style with nothing hidden; a
// ControlTable (control_table.h) holds the working copy that styles change.
// The table is written in the row helpers of control_rows.h.
extern const std::array<ControlRecord, kControlCount> kControlRecords;

} // namespace tarvo
