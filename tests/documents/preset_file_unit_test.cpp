// Preset and system files against the simulated unit over loopback TCP:
// what the unit receives when a file is saved and loaded back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "documents/preset_file.h"
#include "documents/preset_file_parameters.h"
#include "support/document_fixture.h"
#include "documents/system_file.h"
#include "tables/parameter_lists.h"
#include "tables/style_lists.h"
#include "support/panel_session.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::DocumentBytes;
using testing::DocumentFixture;
using testing::SimProcess;
using testing::TempFolder;

// The simulator's presets: 1 to 10 factory ("Rock" 9 on air, "Jazz" 6),
// user presets 11 "Morning Drive", 12 "Late Night" (fm_5band) and 13
// "Legacy 3band" (fm_3band, an algorithm the card does not hold).
class UnitDocumentTest : public DocumentFixture {
protected:
    // Numbers under which the simulator lists these two presets; they appear in its "preset n"
    // lines and in the posted message.
    static constexpr int kRock = 9;
    static constexpr int kJazz = 6;

    void SetUp() override {
        ASSERT_TRUE(unit.started());
        ASSERT_EQ(testing::openPanelSession(panel, unit.target(), "tarvo"), 0);
        panel.setSessionResult(0);
        panel.applyStyle(StyleFm);
        // The unit's state arrives on its own time after the session opens. Entry 0 stands for the
        // running preset, so the tests start only once the link knows that it is Rock.
        ASSERT_TRUE(waitFor([this] { return link.presetEntry(0, nullptr, nullptr) == kRock; }));
    }
    // The logout needs a connection that is still open, so it comes before the disconnect.
    void TearDown() override {
        link.logout();
        link.disconnect();
    }
    // Polls every 5 ms for at most 5 seconds, because the unit and the link work in other threads
    // or processes. False means that the time ran out.
    static bool waitFor(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The lines the unit received after the first ones, without the blank lines.
    std::vector<std::string> linesFrom(size_t first) const {
        // The index counts raw lines, blank ones included, just as settledLineCount does, so a
        // count taken there can be used here as the start.
        const auto all = unit.receivedLines();
        std::vector<std::string> out;
        for (size_t i = first; i < all.size(); ++i)
            if (!all[i].empty()) out.push_back(all[i]);
        return out;
    }
    // rfind with position 0 tests for a prefix. Callers end the word with a space, as in "para ",
    // so that longer commands starting alike are not counted.
    static int count(const std::vector<std::string>& lines, const std::string& start) {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The "para n v" lines a load of presetBytes sends: values counted from 1.
    static void expectParaLines(const std::vector<std::string>& lines, std::span<const uint32_t> numbers) {
        // Each expected line has to be present, and the total below rules out extra or repeated
        // ones. The order of the lines is not checked.
        for (size_t i = 0; i < numbers.size(); ++i)
            ASSERT_TRUE(has(lines, "para " + std::to_string(numbers[i]) + " " + std::to_string(sampleValue(i) + 1)))
                << numbers[i];
        EXPECT_EQ(count(lines, "para "), static_cast<int>(numbers.size()));
    }
    // The lines the unit has read once what was sent before has reached it
    // (values set while connected go to the unit too): the count stands still
    // for 150 ms.
    size_t settledLineCount() const {
        size_t now = unit.receivedLines().size();
        // Three equal readings in a row, 50 ms apart, end the wait; any new line starts the count
        // again. After 100 rounds, about 5 seconds, it returns even if lines are still coming.
        for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 100; ++rounds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const size_t next = unit.receivedLines().size();
            quiet = next == now ? quiet + 1 : 0;
            now = next;
        }
        return now;
    }
    // The name of the running preset as the link knows it, which may lag behind a command that was
    // just sent.
    std::string current() const {
        std::string name;
        link.presetEntry(0, &name, nullptr);
        return name;
    }

    SimProcess unit{{"--level", "3"}};
};

TEST_F(UnitDocumentTest, SavedPresetLoadedWhileItRunsIsModifiedWithoutSelectOrSave) {
    fillMainCells(kFmPresetFileParameters);
    const std::string path = folder.file("rock.prs");
    presets.savePresetFile(path);
    // filePreset was not set here: the name and algorithm in the file are those of the preset
    // running on the unit.
    DocumentBytes expected = presetBytes("Rock", "fm_5band", kFmPresetFileParameters).pair(0, 0);
    ASSERT_EQ(TempFolder::read(path), expected.str());

    // Moves the cells away from the saved values. As this also sends lines to the unit, the
    // starting count is taken only after they have settled.
    fillMainCells(kFmPresetFileParameters, 2);
    const size_t before = settledLineCount();
    ui = {};
    EXPECT_EQ(presets.loadPresetFile(path, true), 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].question);
    EXPECT_EQ(ui.shown[0].text, "Preset Rock is currently running and will be modified.\nAny changes will be lost.");
    // The lines reach the unit after the load has returned, so the test waits for all 133 before
    // looking at them.
    ASSERT_TRUE(waitFor([&] { return count(linesFrom(before), "para ") == 133; }));
    const auto lines = linesFrom(before);
    expectParaLines(lines, kFmPresetFileParameters);
    // Rock is already running, so no selection is needed, and the changes stay in the running
    // preset without being stored.
    EXPECT_EQ(count(lines, "preset "), 0);
    EXPECT_EQ(count(lines, "saveas"), 0);
    EXPECT_TRUE(ui.posted.empty());
    EXPECT_EQ(ui.pausesOf(PresetFile::kPairPauseMs), 133);
    EXPECT_NE(panel.security().level(), -2);
    // A load to the unit leaves filePreset and the security level alone, unlike an offline load.
    EXPECT_TRUE(filePreset.empty());
}

TEST_F(UnitDocumentTest, CancelAndRefusalsChangeNothing) {
    struct Case {
        const char* name;
        const char* algorithm;
        bool cancel;
        const char* shown;
    };
    // Where cancel is true a question is shown and answered with no; the other rows are refused
    // with a stop message and no choice. The algorithm is compared first: Rock with "fm_3band" is
    // refused even though Rock is running.
    const Case cases[] = {
        {"Rock", "fm_5band", true, "Preset Rock is currently running and will be modified.\nAny changes will be lost."},
        {"Rock", "fm_3band", false, "Preset Rock already exists running a different algorithm."},
        {"Legacy 3band", "fm_5band", false, "Preset Legacy 3band already exists running a different algorithm."},
        {"Jazz", "fm_5band", true,
         "Preset Jazz is currently on the Tarvo.\nIt will be selected and modified.\nAny changes will be lost."},
        {"Brand New", "fm_5band", true,
         "Preset Brand New is not on the Tarvo.\nIt will be selected and saved.\nAny changes will be lost."},
        {"Brand New", "am_9band", false, "Preset Brand New uses an algorithm not available on this card."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.algorithm);
        ui = {};
        // One answer is queued for the question; in the refused cases nothing asks for it.
        ui.answers = {!c.cancel};
        const size_t before = settledLineCount();
        const std::string path = put("x.prs", presetBytes(c.name, c.algorithm, kFmPresetFileParameters).pair(0, 0));
        EXPECT_EQ(presets.loadPresetFile(path, true), 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.shown);
        EXPECT_EQ(ui.shown[0].question, c.cancel);
        EXPECT_EQ(ui.shown[0].icon, c.cancel ? MessageIcon::Question : MessageIcon::Stop);
        EXPECT_EQ(ui.progressOpens, 0);
        EXPECT_TRUE(ui.posted.empty());
        // Lines travel asynchronously, so a line sent by mistake gets 50 ms to show up before the
        // check that there are none.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(linesFrom(before).empty()) << linesFrom(before).front();
        EXPECT_EQ(current(), "Rock");
    }
}

TEST_F(UnitDocumentTest, ANameTheUnitCannotTakeIsRefusedBeforeAnythingIsSent) {
    // The unit reads commands by line and takes a name in double quotes, as in saveas "Evening
    // Mix". A quote or line break inside the name would end it early; a tab is refused too.
    for (const char* name : {"Bad\"Name", "Two\r\nLines", "Line\nFeed", "Carriage\rReturn", "Tab\tbed"}) {
        SCOPED_TRACE(name);
        ui = {};
        const size_t before = settledLineCount();
        const std::string path = put("x.prs", presetBytes(name, "fm_5band", kFmPresetFileParameters).pair(0, 0));
        EXPECT_EQ(presets.loadPresetFile(path, true), 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text,
                  "Failed to load " + path + ",\nbecause its preset name cannot be used on the Tarvo.");
        EXPECT_FALSE(ui.shown[0].question);
        EXPECT_EQ(ui.shown[0].icon, MessageIcon::Stop);
        EXPECT_EQ(ui.progressOpens, 0);
        EXPECT_TRUE(ui.posted.empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(linesFrom(before).empty()) << linesFrom(before).front();
        EXPECT_EQ(current(), "Rock");
    }
}

TEST_F(UnitDocumentTest, PresetOnTheUnitIsSelectedThenModified) {
    // The running preset has changes: the unit asks before selecting another.
    ASSERT_EQ(link.setValue(0, 746, 3), 0);
    // Taken after the change to 746 has reached the unit; otherwise its line would be a 134th
    // "para " line and the exact count would fail.
    const size_t before = settledLineCount();
    const std::string path = put("jazz.prs", presetBytes("Jazz", "fm_5band", kFmPresetFileParameters).pair(0, 0));
    EXPECT_EQ(presets.loadPresetFile(path, true), 1);
    EXPECT_EQ(current(), "Jazz");
    ASSERT_TRUE(waitFor([&] { return count(linesFrom(before), "para ") == 133; }));
    const auto lines = linesFrom(before);
    ASSERT_FALSE(lines.empty());
    // The selection has to come before the values, because the values change whichever preset is
    // running.
    EXPECT_EQ(lines.front(), "preset 6");
    expectParaLines(lines, kFmPresetFileParameters);
    EXPECT_EQ(count(lines, "saveas"), 0);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Preset Jazz is currently on the Tarvo.\nIt will be selected and "
                                                   "modified.\nAny changes will be lost."});
    // Selecting another preset posts one message that carries its number, here 6; the load into
    // the running Rock posted none.
    ASSERT_EQ(ui.posted.size(), 1u);
    EXPECT_EQ(ui.posted[0].id, 1030);
    EXPECT_EQ(ui.posted[0].first, kJazz);
}

TEST_F(UnitDocumentTest, UnknownPresetSelectsTheFirstOfItsAlgorithmAndIsSavedUnderItsName) {
    const size_t before = settledLineCount();
    const std::string path = put("new.prs", presetBytes("Evening Mix", "fm_5band", kFmPresetFileParameters).pair(0, 0));
    EXPECT_EQ(presets.loadPresetFile(path, true), 1);
    ASSERT_TRUE(waitFor([&] { return count(linesFrom(before), "saveas") == 1; }));
    const auto lines = linesFrom(before);
    // A new preset needs a running one with its algorithm to start from, and preset 1 is the first
    // that has "fm_5band".
    EXPECT_EQ(lines.front(), "preset 1");
    expectParaLines(lines, kFmPresetFileParameters);
    // The save comes last because it stores the running preset as it stands, so every value must
    // have been sent before it.
    EXPECT_EQ(lines.back(), "saveas \"Evening Mix\"");
    ASSERT_EQ(ui.posted.size(), 1u);
    EXPECT_EQ(ui.posted[0].id, 1030);
    // The link learns of the new entry from the unit, some time after the command was sent.
    EXPECT_TRUE(waitFor([&] { return link.findPreset("Evening Mix") != 0; }));
}

TEST_F(UnitDocumentTest, TruncatedFileOfANewPresetIsStillSavedAsNew) {
    const size_t before = settledLineCount();
    const std::string full = presetBytes("Half Done", "fm_5band", kFmPresetFileParameters).str();
    // Format byte, 11 bytes for "Half Done", 10 for the algorithm, three whole pairs and two bytes
    // of the fourth: 48 bytes.
    const std::string path = put("half.prs", DocumentBytes().raw(full.substr(0, 1 + 11 + 10 + 3 * 8 + 2)));
    EXPECT_EQ(presets.loadPresetFile(path, true), 1);
    // The first message is the question about the new preset, the second the report of the cut.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_NE(ui.shown[1].text.find("Preset is corrupt."), std::string::npos);
    ASSERT_TRUE(waitFor([&] { return count(linesFrom(before), "saveas") == 1; }));
    const auto lines = linesFrom(before);
    // Just the three whole pairs are sent, and the preset is saved with the other values of the
    // one it started from.
    expectParaLines(lines, std::span<const uint32_t>(kFmPresetFileParameters).first(3));
    EXPECT_EQ(lines.back(), "saveas \"Half Done\"");
}

TEST_F(UnitDocumentTest, SystemFileRoundTrip) {
    // The table's numbers are 400 above those the link and the unit use for system parameters, so
    // 400 is taken off for both the set and the expected lines.
    for (size_t i = 0; i < SystemParameterList.size(); ++i)
        ASSERT_EQ(link.setValue(1, SystemParameterList[i] - 400, 1), 0);
    const std::string path = folder.file("sysatt.sya");
    system.saveSystemFile(path);
    const std::string saved = TempFolder::read(path);
    // 193 is 1 + 24 * 8: one leading byte, 23 parameter pairs and an end pair.
    ASSERT_EQ(saved.size(), 193u);

    const size_t before = settledLineCount();
    EXPECT_EQ(system.loadSystemFile(path), 1);
    ASSERT_TRUE(waitFor([&] { return count(linesFrom(before), "syspara ") == 23; }));
    const auto lines = linesFrom(before);
    ASSERT_EQ(lines.size(), 23u);
    // The cells were set to 1 and the lines carry 2, because the unit's values count from 1.
    // Comparing by index also checks that they are sent in table order.
    for (size_t i = 0; i < SystemParameterList.size(); ++i)
        EXPECT_EQ(lines[i], "syspara " + std::to_string(SystemParameterList[i] - 400) + " 2");
}

} // namespace
} // namespace tarvo
