// What a failed save of a preset or system file leaves on disk and shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "documents/preset_file_parameters.h"
#include "support/document_fixture.h"
#include "support/file_size_limit.h"
#include "tables/parameter_lists.h"
#include "tables/style_lists.h"

namespace tarvo {
namespace {

using testing::DocumentFixture;
using testing::FileSizeLimit;
using testing::TempFolder;

class DocumentSaveTest : public DocumentFixture {
protected:
    // The style decides which parameter list a preset save walks, and filePreset supplies the name
    // and algorithm for the file's header.
    DocumentSaveTest() {
        panel.applyStyle(StyleFm);
        filePreset.set("Rock", "fm_5band");
    }
    // One way of saving, so that each test can run the same checks on preset and system files.
    struct Kind {
        const char* name;
        std::function<void(DocumentSaveTest&, const std::string&)> save;
        // Bytes the disk takes before it is full: less than the file needs.
        size_t room;
        // The number of the file's first parameter.
        uint32_t firstNumber;
    };
    // An FM preset named "Rock" takes 1 + 6 + 10 header bytes, 133 pairs of 8 bytes and an end
    // pair, 1089 in all, so 512 bytes cut it among its pairs.
    static std::vector<Kind> kinds() {
        return {
            {"preset", [](DocumentSaveTest& t, const std::string& p) { t.presets.savePresetFile(p); }, 512,
             kFmPresetFileParameters.front()},
            {"system", [](DocumentSaveTest& t, const std::string& p) { t.system.saveSystemFile(p); }, 100,
             static_cast<uint32_t>(SystemParameterList.front() - 400)},
        };
    }
    // Counts all entries of the folder, whatever their names, so a leftover temporary file is
    // found without knowing what it is called.
    size_t filesInFolder() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(folder.path())) ++n;
        return n;
    }
};

TEST_F(DocumentSaveTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    fillMainCells(kFmPresetFileParameters);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // Clears the messages of the previous kind, otherwise the check for exactly one message
        // would fail on the second round.
        ui = {};
        const std::string path = folder.file(std::string("good.") + kind.name);
        kind.save(*this, path);
        const std::string good = TempFolder::read(path);
        // Makes sure the limit will be hit: a file that fits the room would be saved and the test
        // would prove nothing.
        ASSERT_GT(good.size(), kind.room);

        {
            // The limit lasts for this block only, so the reading and checking below run without
            // it.
            FileSizeLimit full(kind.room);
            kind.save(*this, path);
        }
        // The old bytes must survive whole, so a save may not truncate or overwrite the file
        // before the new content is complete.
        EXPECT_EQ(TempFolder::read(path), good);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "Failed to save " + path + ",\nbecause of 'File too large'");
        EXPECT_FALSE(ui.progressOpen);
        // Nothing half-written is left beside it.
        EXPECT_EQ(filesInFolder(), 1u);
        // Leaves the folder empty for the next kind, whose count must be 1 again.
        std::filesystem::remove(path);
    }
}

TEST_F(DocumentSaveTest, AFileThatCannotBeCreatedIsReported) {
    // A regular file used as a folder: opening "plain/x" fails with "Not a directory" for any
    // user, root included, which a permission test would not do.
    TempFolder::write(folder.file("plain"), "not a folder");
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        ui = {};
        const std::string path = folder.file("plain/x");
        kind.save(*this, path);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "Failed to save " + path + ",\nbecause of 'Not a directory'");
        EXPECT_EQ(ui.shown[0].icon, MessageIcon::None);
        EXPECT_EQ(TempFolder::read(folder.file("plain")), "not a folder");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// The link's thread has stopped: it can give no value, only its failure.
TEST_F(DocumentSaveTest, AValueTheLinkCannotGiveRefusesTheSaveAndLeavesNoFile) {
    // Done once before both kinds, since each of them reads its values through the same link.
    link.stopThread();
    for (const Kind& c : kinds()) {
        SCOPED_TRACE(c.name);
        ui = {};
        const std::string fresh = folder.file(std::string("fresh.") + c.name);
        c.save(*this, fresh);
        EXPECT_FALSE(std::filesystem::exists(fresh));
        ASSERT_EQ(ui.shown.size(), 1u);
        // The save reads in list order and gives up at the first failure, so the message names the
        // front of the list.
        EXPECT_EQ(ui.shown[0].text, "Failed to save " + fresh + ",\nbecause the value of parameter " +
                                        std::to_string(c.firstNumber) + " could not be read from the Tarvo.");
        EXPECT_FALSE(ui.progressOpen);

        // Second half: the same refusal with a file already in place, which must keep its content.
        const std::string old = folder.file(std::string("old.") + c.name);
        TempFolder::write(old, "the good old file");
        c.save(*this, old);
        EXPECT_EQ(TempFolder::read(old), "the good old file");
    }
    // One old file for each of the two kinds; a fresh or temporary file would raise the count.
    EXPECT_EQ(filesInFolder(), 2u);
}

} // namespace
} // namespace tarvo
