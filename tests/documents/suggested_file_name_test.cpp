/*
 * Checks how a preset name becomes a file name and how a path is cut down to its folder.
 */
#include "documents/suggested_file_name.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(SuggestedFileNameTest, PresetNamesBecomeSafeFileNames) {
    struct Case {
        const char* name;
        const char* file;
    };
    // Spaces stay, each other offending byte becomes one underscore, and the name is cut at 24
    // characters before the extension: the last case loses its 25th, the x.
    const Case cases[] = {
        {"Rock & Roll!", "Rock _ Roll_.prs"},
        {"News/Talk", "News_Talk.prs"},
        {"A-C", "A_C.prs"},
        {"", ".prs"},
        {"..\\..\\etc", "______etc.prs"},
        {"Caf\xE9 \xB5S", "Caf_ _S.prs"},
        {"Twenty-five characters!!x", "Twenty_five characters__.prs"},
    };
    for (const Case& c : cases) EXPECT_EQ(presetFileNameFor(c.name), c.file) << c.name;
}

TEST(SuggestedFileNameTest, FolderIsEverythingBeforeTheLastSlash) {
    EXPECT_EQ(folderOf("/home/op/presets/rock.prs"), "/home/op/presets");
    EXPECT_EQ(folderOf("/rock.prs"), "");
    EXPECT_EQ(folderOf("rock.prs"), "");
    EXPECT_EQ(folderOf("/a/b/"), "/a/b");
}

} // namespace
} // namespace tarvo
