/*
 * Reads the report's little-endian words at bytes 0 and 4; bytes after the first eight are
 * ignored.
 */
#include "link/reports/unit_clock.h"

#include "link/reports/record_fields.h"

namespace tarvo {

bool UnitClock::apply(const uint8_t* payload, size_t length) {
    if (payload == nullptr || length < kReportLength) return false;
    seconds = wordAt(payload, 0);
    unused = wordAt(payload, 4);
    known = true;
    return true;
}

} // namespace tarvo
