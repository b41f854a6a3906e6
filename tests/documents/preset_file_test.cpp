/*
 * Checks how preset files are written and read, byte by byte, on a panel without a unit. A file is
 * a format byte, a name, an algorithm, pairs of parameter number and value, and an end pair of two
 * zeros. The tests build such bytes, load or save them through the fixture, then compare the
 * link's values, the panel's style and security level, the file preset and what the user interface
 * was shown. Cells are often filled beforehand with values the file does not hold, so that a cell
 * left alone can be told from one that was written.
 */
#include "documents/preset_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "documents/preset_file_parameters.h"
#include "documents/support/corrupt_file_case.h"
#include "support/document_fixture.h"
#include "tables/control_ids.h"
#include "tables/style_lists.h"

namespace tarvo {
namespace {

using testing::CorruptFileCase;
using testing::DocumentBytes;
using testing::DocumentFixture;
using testing::expectRefusedBeforeAnyChange;
using testing::TempFolder;

// The expected AM list is derived from the FM list in FM order: six numbers drop out and 354
// follows 770. That gives 133 - 6 + 1 = 128 numbers. The order matters as well as the content,
// since a save writes its pairs in list order.
TEST(PresetFileParametersTest, AmListIsTheFmListWithoutFmOnlyAndWith354After770) {
    const std::vector<uint32_t> fm(kFmPresetFileParameters.begin(), kFmPresetFileParameters.end());
    std::vector<uint32_t> expected;
    for (uint32_t n : fm) {
        if (n == 961 || n == 943 || n == 931 || n == 935 || n == 934 || n == 932) continue;
        expected.push_back(n);
        if (n == 770) expected.push_back(354);
    }
    EXPECT_EQ(std::vector<uint32_t>(kAmPresetFileParameters.begin(), kAmPresetFileParameters.end()), expected);
    EXPECT_EQ(fm.front(), 961u);
    EXPECT_EQ(fm.back(), 976u);
    // No number twice.
    std::sort(expected.begin(), expected.end());
    // Sorting has put equal numbers next to each other, so comparing neighbours is enough to find
    // a repeat.
    EXPECT_EQ(std::adjacent_find(expected.begin(), expected.end()), expected.end());
}

// A new object has no numbers until AM or FM is selected. A style without a list of its own, 7
// here, leaves the previous list in place, so the count stays 128 until FM makes it 133.
TEST(PresetFileParametersTest, StyleSelectsTheListAndOtherStylesKeepIt) {
    PresetFileParameters p;
    EXPECT_TRUE(p.numbers().empty());
    p.select(kNoStyle);
    EXPECT_TRUE(p.numbers().empty());
    p.select(StyleAm);
    EXPECT_EQ(p.numbers().size(), 128u);
    p.select(7);
    EXPECT_EQ(p.numbers().size(), 128u);
    p.select(StyleFm);
    EXPECT_EQ(p.numbers().size(), 133u);
}

class PresetFileTest : public DocumentFixture {};

// The saved file is compared as a whole with bytes built by hand, so a change in the order, a
// length or the end pair shows up.
TEST_F(PresetFileTest, SaveWritesHeaderAPairPerListNumberAndTheEndPair) {
    struct Case {
        int32_t style;
        std::span<const uint32_t> numbers;
        const char* name;
        const char* algorithm;
    };
    // The second name holds the byte 0xB5, which is outside ASCII, so the comparison covers such a
    // text too.
    const Case cases[] = {
        {StyleFm, kFmPresetFileParameters, "Drive Time", "fm_5band"},
        {StyleAm, kAmPresetFileParameters, "Talk \xB5 AM", "am_5band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.applyStyle(c.style);
        fillMainCells(c.numbers);
        filePreset.set(c.name, c.algorithm);
        const std::string path = folder.file(std::string("saved") + std::to_string(c.style) + ".prs");
        presets.savePresetFile(path);

        DocumentBytes golden = presetBytes(c.name, c.algorithm, c.numbers);
        // presetBytes stops after the last parameter. The end pair is added by the caller, which
        // lets other tests leave it out.
        golden.pair(0, 0);
        EXPECT_EQ(TempFolder::read(path), golden.str());
        EXPECT_EQ(ui.progressTitle, "Save Progress");
        EXPECT_EQ(ui.progressText, "Saving File...");
        EXPECT_EQ(ui.progressRange, static_cast<int>(c.numbers.size()));
        // A save reports the index of the pair, counted from zero, so 133 pairs end at position
        // 132.
        EXPECT_EQ(ui.progressPosition, static_cast<int>(c.numbers.size()) - 1);
        EXPECT_FALSE(ui.progressOpen);
        EXPECT_TRUE(ui.shown.empty());
    }
}

// The length byte counts the closing zero, so 24 characters give 25, which is 0x19. The format
// byte and the name fill 1 + 1 + 24 + 1 = 27 bytes, and the algorithm's 26 bytes follow at offset
// 27.
TEST_F(PresetFileTest, SaveCutsLongTextsTo24Characters) {
    panel.applyStyle(StyleFm);
    filePreset.set("A name of more than twenty-four", "an algorithm that is too long");
    const std::string path = folder.file("long.prs");
    presets.savePresetFile(path);
    const std::string bytes = TempFolder::read(path);
    ASSERT_GT(bytes.size(), 60u);
    // The literal is split because the A after \x19 is a hexadecimal digit and would be taken into
    // the escape. The count 26 covers the two leading bytes and the 24 characters; the zero is
    // added separately.
    EXPECT_EQ(bytes.substr(0, 27), std::string("\x02\x19"
                                               "A name of more than twen",
                                               26) +
                                       '\0');
    EXPECT_EQ(bytes.substr(27, 26), std::string("\x19"
                                                "an algorithm that is too",
                                                25) +
                                        '\0');
}

// The panel starts in FM so that the switch caused by am_5band can be seen. Saving again must give
// the same bytes, which needs the name, the algorithm, the AM list and the values all taken over
// from the file.
TEST_F(PresetFileTest, OfflineAmFileSwitchesStyleShowsValuesAndASaveWritesItsName) {
    panel.applyStyle(StyleFm);
    const std::string path = put("talk.prs", presetBytes("Talk", "am_5band", kAmPresetFileParameters).pair(0, 0));

    EXPECT_EQ(presets.loadPresetFile(path, false), 1);
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().front();
    EXPECT_EQ(panel.style(), StyleAm);
    EXPECT_EQ(filePreset.name(), "Talk");
    EXPECT_EQ(filePreset.algorithm(), "am_5band");
    EXPECT_EQ(panel.statusLineText(), "Talk");
    // Level -2 is the file mode that a load without a unit leaves the panel in. The tests for
    // refused files check that it is not reached.
    EXPECT_EQ(panel.security().level(), -2);
    EXPECT_EQ(panel.currentPageId(), page_id::MainMenu);
    for (size_t i = 0; i < kAmPresetFileParameters.size(); ++i)
        ASSERT_EQ(link.getValue(0, static_cast<int>(kAmPresetFileParameters[i])), sampleValue(i)) << i;
    // There is one pause for each of the 128 pairs and none for the end pair.
    EXPECT_EQ(ui.pausesOf(PresetFile::kPairPauseMs), 128);
    EXPECT_EQ(ui.progressTitle, "Load Progress");
    EXPECT_EQ(ui.progressText, "Loading File...");
    // The range comes from the list of the style before the load.
    EXPECT_EQ(ui.progressRange, 133);
    // A load ends at the number of pairs read, unlike a save, which ends one below it.
    EXPECT_EQ(ui.progressPosition, 128);
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(ui.posted.empty());

    // Saved again: the file's name and algorithm, the AM list, the same values.
    const std::string again = folder.file("again.prs");
    presets.savePresetFile(again);
    EXPECT_EQ(TempFolder::read(again), TempFolder::read(path));
}

// An empty name alone must not make the file preset count as empty. If it did, the second save
// would lose the algorithm and the bytes would differ.
TEST_F(PresetFileTest, OfflineFileWithoutANameSavesAgainWithItsAlgorithm) {
    panel.applyStyle(StyleFm);
    const std::string path = put("unnamed.prs", presetBytes("", "am_5band", kAmPresetFileParameters).pair(0, 0));
    EXPECT_EQ(presets.loadPresetFile(path, false), 1);
    EXPECT_EQ(panel.style(), StyleAm);
    EXPECT_FALSE(filePreset.empty());

    const std::string again = folder.file("unnamed-again.prs");
    presets.savePresetFile(again);
    EXPECT_EQ(TempFolder::read(again), TempFolder::read(path));
}

// The algorithm fm_3band selects no style, so the panel stays in AM. The progress range is then
// 128 from the AM list although 133 pairs are read and applied.
TEST_F(PresetFileTest, OfflineFileOfAnotherAlgorithmLeavesTheStyle) {
    panel.applyStyle(StyleAm);
    const std::string path = put("x.prs", presetBytes("Legacy", "fm_3band", kFmPresetFileParameters).pair(0, 0));
    EXPECT_EQ(presets.loadPresetFile(path, false), 1);
    EXPECT_EQ(panel.style(), StyleAm);
    // Every pair the file holds is applied, also those the AM list lacks.
    EXPECT_EQ(link.getValue(0, 961), sampleValue(0));
    EXPECT_EQ(ui.pausesOf(PresetFile::kPairPauseMs), 133);
    EXPECT_EQ(ui.progressRange, 128);
}

// A refused file must leave no trace. The cells are filled with the sample values plus 1, so a
// single pair applied from the file would show as a value that is 1 too low.
TEST_F(PresetFileTest, FilesThatAreNotWhatTheyClaimAreRefusedBeforeAnythingChanges) {
    panel.applyStyle(StyleFm);
    const CorruptFileCase cases[] = {
        {"format byte 0", 0, 133, "Unknown file format"},
        {"format byte 7", 7, 133, "Unknown file format"},
        {"format byte 255", 255, 133, "Unknown file format"},
        {"one pair more than a preset holds", 2, kFmPresetFileParameters.size() + 1,
         "More parameters than the file can hold"},
        {"200,000 pairs", 2, 200000, "More parameters than the file can hold"},
    };
    for (const CorruptFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui = {};
        fillMainCells(kFmPresetFileParameters, 1);
        DocumentBytes b;
        // The file names the AM algorithm while the panel is in FM, so a style switched too early
        // would be noticed.
        b.byte(c.format).text("Rock").text("am_5band");
        // Beyond 133 pairs the numbers start again from the front: pair 133 repeats number 0 of
        // the list with its value. Each pair is therefore valid by itself and only their count is
        // wrong.
        for (size_t i = 0; i < c.pairs; ++i)
            b.pair(kFmPresetFileParameters[i % kFmPresetFileParameters.size()], sampleValue(i % 133));
        const std::string path = put("f.prs", b.pair(0, 0));

        EXPECT_EQ(presets.loadPresetFile(path, false), 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        expectRefusedBeforeAnyChange(ui, path, c, "Preset");
        for (size_t i = 0; i < kFmPresetFileParameters.size(); ++i)
            ASSERT_EQ(link.getValue(0, static_cast<int>(kFmPresetFileParameters[i])), sampleValue(i) + 1) << i;
        EXPECT_TRUE(filePreset.empty());
        EXPECT_EQ(panel.style(), StyleFm);
        EXPECT_NE(panel.security().level(), -2);
    }
    // A file of format 2 with the longest list loads.
    const std::string good = put("g.prs", presetBytes("Rock", "fm_5band", kFmPresetFileParameters).pair(0, 0));
    ui = {};
    EXPECT_EQ(presets.loadPresetFile(good, false), 1);
    EXPECT_TRUE(ui.shown.empty());
    // 976 is the last number of the FM list, index 132, so the load went through to the end.
    EXPECT_EQ(link.getValue(0, 976), sampleValue(132));
}

// 747 comes with 40000, which is above the limit, so it keeps its 11. 752 stands behind the end
// pair, so it is not read and keeps its 12.
TEST_F(PresetFileTest, TheEndPairStopsTheReadAndValuesAbove32767AreIgnored) {
    panel.applyStyle(StyleFm);
    ASSERT_EQ(link.setValue(0, 747, 11), 0);
    ASSERT_EQ(link.setValue(0, 752, 12), 0);
    DocumentBytes b;
    b.byte(2).text("P").text("fm_5band").pair(746, 500).pair(747, 40000).pair(0, 0).pair(752, 600);
    EXPECT_EQ(presets.loadPresetFile(put("e.prs", b), false), 1);
    EXPECT_EQ(link.getValue(0, 746), 500);
    EXPECT_EQ(link.getValue(0, 747), 11);
    EXPECT_EQ(link.getValue(0, 752), 12);
    // The two pauses belong to 746 and to the ignored 747: a pair whose value is dropped still
    // counts as read.
    EXPECT_EQ(ui.pausesOf(PresetFile::kPairPauseMs), 2);
    EXPECT_TRUE(ui.shown.empty());
}

// The first file has a name of length 4 without a closing zero and an algorithm of length 0.
// Neither is an error, and the pair after them must still be found at the right place.
TEST_F(PresetFileTest, TextsWithoutZeroByteOrOfLengthZero) {
    panel.applyStyle(StyleFm);
    DocumentBytes b;
    b.byte(2).byte(4).raw("Jazz").byte(0).pair(746, 9).pair(0, 0);
    EXPECT_EQ(presets.loadPresetFile(put("t.prs", b), false), 1);
    EXPECT_EQ(filePreset.name(), "Jazz");
    EXPECT_EQ(filePreset.algorithm(), "");
    EXPECT_EQ(link.getValue(0, 746), 9);

    DocumentBytes mid;
    // The explicit length 6 keeps the zero in the middle of the string. The name ends at that
    // zero, yet all six bytes must be consumed, or the algorithm would be read from the wrong
    // offset and the style would not change.
    mid.byte(2).byte(6).raw(std::string("Ja\0zz!", 6)).text("am_5band").pair(0, 0);
    EXPECT_EQ(presets.loadPresetFile(put("m.prs", mid), false), 1);
    EXPECT_EQ(filePreset.name(), "Ja");
    EXPECT_EQ(panel.style(), StyleAm);
}

// Once the header is complete, a cut file still counts as loaded: the call returns 1, whole pairs
// are applied and one message reports the damage. A missing end pair is enough for that, even when
// all 133 parameters were read.
TEST_F(PresetFileTest, TruncatedFilesApplyWhatTheyHoldAndReportCorruption) {
    panel.applyStyle(StyleFm);
    struct Case {
        const char* what;
        size_t pairs; // whole pairs kept
        size_t extra; // bytes of the next pair kept
    };
    const Case cases[] = {{"after the algorithm", 0, 0},
                          {"inside the third pair", 2, 6},
                          {"before the end pair", 133, 0},
                          {"inside the end pair", 133, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillMainCells(kFmPresetFileParameters, 1);
        ui = {};
        DocumentBytes full = presetBytes("Cut", "fm_5band", kFmPresetFileParameters).pair(0, 0);
        // The format byte is 1, "Cut" takes a length byte, 3 characters and a zero, and "fm_5band"
        // takes 1 + 8 + 1. A pair has 8 bytes, so the case inside the third pair keeps 16 + 2 * 8
        // + 6 = 38 bytes.
        const size_t header = 1 + 5 + 10;
        const std::string path =
            put("cut.prs", DocumentBytes().raw(full.str().substr(0, header + 8 * c.pairs + c.extra)));

        EXPECT_EQ(presets.loadPresetFile(path, false), 1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "Failed to completely load " + path +
                                        ",\nbecause of 'Reached the end of the file'. Preset is corrupt.");
        EXPECT_EQ(ui.shown[0].icon, MessageIcon::None);
        EXPECT_EQ(ui.pausesOf(PresetFile::kPairPauseMs), static_cast<int>(c.pairs));
        // Cells below the cut have the file's value, and those from the cut on keep the 1 added
        // beforehand. A pair cut in half must not be applied in part.
        for (size_t i = 0; i < kFmPresetFileParameters.size(); ++i)
            ASSERT_EQ(link.getValue(0, static_cast<int>(kFmPresetFileParameters[i])),
                      sampleValue(i) + (i < c.pairs ? 0 : 1))
                << i;
        EXPECT_EQ(filePreset.name(), "Cut");
        EXPECT_EQ(panel.security().level(), -2);
        EXPECT_FALSE(ui.progressOpen);
    }
}

// A file that ends before both texts are read is refused with 0, in contrast to one cut among its
// pairs.
TEST_F(PresetFileTest, AFileCutInsideItsHeaderChangesNothing) {
    panel.applyStyle(StyleFm);
    const std::string full = presetBytes("Header", "am_5band", {}).str();
    // The cuts leave nothing, the format byte alone, two letters of the name, and all but the
    // algorithm's closing zero, which is 18 of 19 bytes.
    for (size_t keep : {size_t(0), size_t(1), size_t(4), full.size() - 1}) {
        SCOPED_TRACE(keep);
        ui = {};
        const std::string path = put("h.prs", DocumentBytes().raw(full.substr(0, keep)));
        EXPECT_EQ(presets.loadPresetFile(path, false), 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find("Preset is corrupt."), std::string::npos);
        EXPECT_TRUE(filePreset.empty());
        EXPECT_EQ(panel.style(), StyleFm);
        EXPECT_NE(panel.security().level(), -2);
        // The progress display is not opened before the header has been read in full.
        EXPECT_EQ(ui.progressOpens, 0);
    }
}

// The reason in the message is the system's own text for a missing file. There is no mention of
// corruption, since nothing was read.
TEST_F(PresetFileTest, AFileThatDoesNotOpenIsReported) {
    const std::string path = folder.file("nowhere.prs");
    EXPECT_EQ(presets.loadPresetFile(path, false), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Failed to load " + path + ",\nbecause of 'No such file or directory'");
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(ui.progressOpens, 0);
    EXPECT_TRUE(filePreset.empty());
}

} // namespace
} // namespace tarvo
