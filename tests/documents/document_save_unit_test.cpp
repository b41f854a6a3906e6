// Saving preset and system files while the unit does not give its values.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "documents/preset_file_parameters.h"
#include "support/document_fixture.h"
#include "tables/style_lists.h"
#include "support/panel_session.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::DocumentFixture;
using testing::SimProcess;
using testing::TempFolder;

// A unit that stops answering once asked for a value it has not reported.
class SilentUnitDocumentTest : public DocumentFixture {
protected:
    // The order is needed: the process must be up before its target can be connected to, and the
    // style must be applied before a save has a parameter list.
    void SetUp() override {
        ASSERT_TRUE(unit.started());
        ASSERT_EQ(testing::openPanelSession(panel, unit.target(), "tarvo"), 0);
        panel.setSessionResult(0);
        panel.applyStyle(StyleFm);
    }
    // Runs before the members are destroyed, so the link is closed while the unit's process object
    // still exists.
    void TearDown() override { link.disconnect(); }

    SimProcess unit{{"--level", "3", "--stall-on", "parainfo"}};
};

TEST_F(SilentUnitDocumentTest, APresetWhoseValueCannotBeFetchedIsNotSaved) {
    // No cell is filled in this test, so the first number of the list is already a value that has
    // to come from the unit.
    const uint32_t first = kFmPresetFileParameters.front();
    const std::string path = folder.file("rock.prs");
    TempFolder::write(path, "the good old file");

    presets.savePresetFile(path);
    EXPECT_EQ(TempFolder::read(path), "the good old file");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Failed to save " + path + ",\nbecause the value of parameter " +
                                    std::to_string(first) + " could not be read from the Tarvo.");
    EXPECT_FALSE(ui.progressOpen);
    // Only the old file may remain; a second entry would be a leftover of the refused save.
    size_t files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace tarvo
