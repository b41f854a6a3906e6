/*
 * Checks a JSON number for type, range and fraction before the cast to int, which is undefined for
 * out-of-range doubles.
 */
#include "gateway/json_fields.h"

#include <cmath>

namespace tarvo::gateway {

std::optional<int> wholeNumber(const QJsonValue& value, int low, int high) {
    if (!value.isDouble()) return std::nullopt;
    const double n = value.toDouble();
    if (!std::isfinite(n) || n < low || n > high || std::floor(n) != n) return std::nullopt;
    return static_cast<int>(n);
}

} // namespace tarvo::gateway
