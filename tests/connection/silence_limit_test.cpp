/*
 * Checks how the silence limit is worked out: seconds from the settings, held within a range and
 * turned into milliseconds, with a default when nothing is set.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "connection/silence_limit.h"
#include "platform/setting_names.h"
#include "platform/settings_store.h"

namespace tarvo {
namespace {

// A store holding at most the one number the limit reads.
class OneNumber final : public platform::SettingsStore {
public:
    explicit OneNumber(std::optional<int32_t> seconds) : seconds_(seconds) {}
    std::optional<int32_t> readNumber(std::string_view name) const override {
        // Other names give nothing, so reading the wrong setting would yield the default and fail
        // the other rows.
        return name == setting_name::kSilentLinkSeconds ? seconds_ : std::nullopt;
    }
    std::optional<std::string> readText(std::string_view) const override { return std::nullopt; }
    bool writeNumber(std::string_view, int32_t) override { return true; }
    bool writeText(std::string_view, std::string_view) override { return true; }

private:
    std::optional<int32_t> seconds_;
};

TEST(SilenceLimit, FromTheSettingWithinItsRange) {
    // Nothing set means 5000 ms, while 0 stays 0; -4 is raised to 0 and a value past the longest
    // is cut to it.
    const std::vector<std::pair<std::optional<int32_t>, int>> cases = {
        {std::nullopt, 5000}, {0, 0}, {12, 12000}, {-4, 0}, {kLongestSilenceSeconds + 1, kLongestSilenceSeconds * 1000},
    };
    for (const auto& [seconds, ms] : cases) EXPECT_EQ(silenceLimitMs(OneNumber(seconds)), ms) << seconds.value_or(-99);
}

} // namespace
} // namespace tarvo
