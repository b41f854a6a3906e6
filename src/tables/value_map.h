#pragma once
#include <array>
#include <cstdint>

#include "tables/table_counts.h"

namespace tarvo {

// How a control's positions turn into the unit's values: a - 1 is the unit
// value at position 0 and b - 1 the one at the control's highest position;
// a > b runs the other way. A control without a row, or with a = 1, uses its
// position as the value.
struct ValueMapRow {
    int32_t controlId;
    int32_t a;
    int32_t b;
};

extern const std::array<ValueMapRow, kValueMapCount> ValueMap;

enum class MapDirection : int32_t {
    ToPosition = 1,  // unit value -> position
    ToUnitValue = 2, // position -> unit value
};

// Maps value in the given direction (1 or 2); any other direction, a control
// without a row or with a = 1 gives the value unchanged.
int32_t mapValue(int32_t controlId, int32_t value, int32_t direction);
inline int32_t mapValue(int32_t controlId, int32_t value, MapDirection direction) {
    return mapValue(controlId, value, static_cast<int32_t>(direction));
}

} // namespace tarvo
