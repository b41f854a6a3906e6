#pragma once
#include <QJsonValue>
#include <optional>

namespace tarvo::gateway {

// A JSON number that is a whole number from low to high; nothing for any
// other value (a fraction, a text, a number out of range).
std::optional<int> wholeNumber(const QJsonValue& value, int low, int high);

} // namespace tarvo::gateway
