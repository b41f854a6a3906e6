#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::platform {

// The program's few named settings ("Auto Connect", "Last Connection",
// "File Path", ...): 32-bit numbers and 8-bit texts under one key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the value is absent or of the other type.
    virtual std::optional<int32_t> readNumber(std::string_view name) const = 0;
    virtual std::optional<std::string> readText(std::string_view name) const = 0;
    // False when the store could not be written.
    virtual bool writeNumber(std::string_view name, int32_t value) = 0;
    virtual bool writeText(std::string_view name, std::string_view value) = 0;
};

} // namespace tarvo::platform
