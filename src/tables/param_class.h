#pragma once
#include <cstdint>

namespace tarvo {

// Which of the unit's parameter tables a control id addresses. Processing
// parameters are the table "para" addresses, input/output and system
// parameters the one "syspara" addresses.
enum class ParamClass : int32_t {
    None = -1,
    Processing = 0, // ids 1000 to 2000, number = id - 1000
    System = 1,     // ids 400 to 449, number = id - 400
    Meter = 10,     // ids 450 to 499, number = id - 450
};

struct ParamRef {
    ParamClass paramClass = ParamClass::None;
    int32_t number = 0; // for ParamClass::None the control id itself
};

ParamRef paramClassOf(int32_t controlId);

// The inverse: number + 1000, + 400 or + 450; for any other class the number.
int32_t controlIdOf(ParamClass paramClass, int32_t number);

// Whether the id stands for a unit parameter a panel reads and writes.
inline bool isParameter(int32_t controlId) {
    const ParamClass c = paramClassOf(controlId).paramClass;
    return c == ParamClass::Processing || c == ParamClass::System;
}

} // namespace tarvo
