#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/settings_store.h"

namespace tarvo::testing {

// A settings store that holds texts a test puts in; numbers read as absent
// and writes are accepted and forgotten.
class TextSettings final : public platform::SettingsStore {
public:
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<int32_t> readNumber(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> readText(std::string_view n) const override {
        auto it = texts.find(n);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool writeNumber(std::string_view, int32_t) override { return true; }
    bool writeText(std::string_view, std::string_view) override { return true; }
};

} // namespace tarvo::testing
