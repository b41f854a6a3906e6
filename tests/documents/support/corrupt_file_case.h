#pragma once
// Files that are not what they claim, and what the user is shown when a load
// refuses one before anything changed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/fake_document_ui.h"

namespace tarvo::testing {

// A file of a format byte and a number of pairs that the load must refuse.
struct CorruptFileCase {
    const char* what;
    uint8_t format;
    size_t pairs;
    const char* reason; // the reason the message gives
};

// The last message names the file and the reason, and says what is corrupt
// ("Preset", "File"); no pause between pairs was made, no progress shown.
inline void expectRefusedBeforeAnyChange(const FakeDocumentUi& ui, const std::string& path, const CorruptFileCase& c,
                                         std::string_view corrupt) {
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "Failed to completely load " + path + ",\nbecause of '" + c.reason + "'. " +
                                        std::string(corrupt) + " is corrupt.");
    EXPECT_TRUE(ui.pauses.empty());
    EXPECT_EQ(ui.progressOpens, 0);
}

} // namespace tarvo::testing
