#pragma once
#include <cstdint>

#include "tables/style_lists.h"
#include "tables/table_counts.h"

namespace tarvo {

// The sizes of the front-panel tables and the processing style now applied.
// The first four counts bound the linear searches of the tables.
struct ControlTableInfo {
    int32_t controlCount = kControlRecordCount;
    int32_t labelIndexCount = kLabelIndexCount;
    int32_t helpCount = kHelpCount;
    int32_t actionCount = kActionCount;
    int32_t style = kNoStyle; // StyleFm or StyleAm once applied
    int32_t presetParamCount = kPresetParamCount;
    int32_t systemParamCount = kSystemParamCount;
};

} // namespace tarvo
