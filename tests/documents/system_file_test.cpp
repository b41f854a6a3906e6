/*
 * Saves and loads system files and compares three things: the bytes on disk, the cells behind the
 * link and what the fake UI recorded. Cells are filled with sample values plus an offset, and a
 * load of files built with another offset tells a restored cell from an untouched one. Expected
 * and damaged files are built byte by byte apart from the save code, so a mistake that saving and
 * loading share still shows. Where the UI has been used before, it is reset ahead of the load so
 * that its counts belong to that load alone.
 */
#include "documents/system_file.h"

#include <gtest/gtest.h>

#include "documents/support/corrupt_file_case.h"
#include "support/document_fixture.h"
#include "tables/parameter_lists.h"

namespace tarvo {
namespace {

using testing::CorruptFileCase;
using testing::DocumentBytes;
using testing::DocumentFixture;
using testing::expectRefusedBeforeAnyChange;
using testing::TempFolder;

// The helpers share one position i in SystemParameterList, so the cell, the sample value and the
// file pair of the same i belong together.
class SystemFileTest : public DocumentFixture {
protected:
    // List numbers lie 400 above the index used by the cells and the file: the first entry, 403,
    // gives index 3.
    static int indexAt(size_t i) { return SystemParameterList[i] - 400; }
    void fillSystemCells(int offset) {
        for (size_t i = 0; i < SystemParameterList.size(); ++i)
            ASSERT_EQ(link.setValue(1, indexAt(i), sampleValue(i) + offset), 0);
    }
    static DocumentBytes systemBytes(int offset) {
        DocumentBytes b;
        b.byte(2);
        for (size_t i = 0; i < SystemParameterList.size(); ++i)
            b.pair(static_cast<uint32_t>(indexAt(i)), sampleValue(i) + offset);
        // The pair 0, 0 ends the file and is not applied as a value.
        return b.pair(0, 0);
    }
    int systemValue(size_t i) { return link.getValue(1, indexAt(i)); }
};

TEST_F(SystemFileTest, SaveWritesTheFormatByte23IndexValuePairsAndTheEndPair) {
    fillSystemCells(3);
    const std::string path = folder.file("sysatt.sya");
    system.saveSystemFile(path);
    const std::string bytes = TempFolder::read(path);
    // One format byte and 24 pairs of 8 bytes, the end pair included: 1 + 24 * 8 = 193.
    EXPECT_EQ(bytes.size(), 193u);
    EXPECT_EQ(bytes, systemBytes(3).str());
    // The first pair: index 3 (input gain left), little-endian.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x02\x03\x00\x00\x00", 5));
    EXPECT_EQ(ui.progressTitle, "Save Progress");
    EXPECT_EQ(ui.progressText, "Saving File...");
    EXPECT_EQ(ui.progressRange, 23);
    // Saving stops at the last pair counted from zero, 22 of 23; a load ends on 23.
    EXPECT_EQ(ui.progressPosition, 22);
    EXPECT_EQ(ui.pumps, 23);
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SystemFileTest, RoundTripRestoresTheValues) {
    fillSystemCells(0);
    const std::string path = folder.file("round.sya");
    system.saveSystemFile(path);
    // Overwrites each saved cell, so only the load can bring the sample values back.
    fillSystemCells(7);
    ui = {};
    EXPECT_EQ(system.loadSystemFile(path), 1);
    for (size_t i = 0; i < SystemParameterList.size(); ++i) ASSERT_EQ(systemValue(i), sampleValue(i)) << i;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].question);
    EXPECT_EQ(ui.shown[0].text, "All system parameters of the currently connected Tarvo wil be lost");
    // One pause for each value pair and none for the end pair.
    EXPECT_EQ(ui.pausesOf(SystemFile::kPairPauseMs), 23);
    EXPECT_EQ(ui.progressTitle, "Load Progress");
    EXPECT_EQ(ui.progressText, "Loading File...");
    EXPECT_EQ(ui.progressRange, 23);
    EXPECT_EQ(ui.progressPosition, 23);
    EXPECT_FALSE(ui.progressOpen);
}

TEST_F(SystemFileTest, CancellingTheQuestionLeavesTheFileUnopened) {
    ui.answers = {false};
    // A missing file would be reported if it were opened.
    EXPECT_EQ(system.loadSystemFile(folder.file("missing.sya")), 0);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.progressOpens, 0);
}

TEST_F(SystemFileTest, AFileThatDoesNotOpenIsReported) {
    const std::string path = folder.file("missing.sya");
    EXPECT_EQ(system.loadSystemFile(path), 0);
    // The question comes first, so the failure is the second message.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, "Failed to load " + path + ",\nbecause of 'No such file or directory'");
    EXPECT_EQ(ui.shown[1].icon, MessageIcon::None);
    EXPECT_EQ(ui.progressOpens, 0);
}

// A load cut short is not rolled back: it returns 1, keeps the pairs read so far and then reports
// the corruption.
TEST_F(SystemFileTest, ShortFilesApplyWhatTheyHoldAndReportCorruption) {
    struct Case {
        const char* what;
        // The second case keeps 1 + 32 + 5 = 38 bytes: four whole pairs, then the fifth pair's
        // index and one byte of its value, which must not be applied.
        size_t keep;    // bytes of the full file kept
        size_t applied; // pairs applied
    };
    const std::string full = systemBytes(0).str();
    const Case cases[] = {
        {"empty", 0, 0},
        {"inside the fifth pair", 1 + 4 * 8 + 5, 4},
        {"before the end pair", 1 + 23 * 8, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillSystemCells(9);
        ui = {};
        const std::string path = put("short.sya", DocumentBytes().raw(full.substr(0, c.keep)));
        EXPECT_EQ(system.loadSystemFile(path), 1);
        // Cells from c.applied on still carry the 9 filled in before this case.
        for (size_t i = 0; i < SystemParameterList.size(); ++i)
            ASSERT_EQ(systemValue(i), sampleValue(i) + (i < c.applied ? 0 : 9)) << i;
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].text, "Failed to completely load " + path +
                                        ",\nbecause of 'Reached the end of the file'. File is corrupt.");
        EXPECT_FALSE(ui.progressOpen);
    }
}

TEST_F(SystemFileTest, OnlyTheFormatByteAndTheEndPairApplyNothing) {
    fillSystemCells(5);
    EXPECT_EQ(system.loadSystemFile(put("empty.sya", DocumentBytes().byte(2).pair(0, 0))), 1);
    for (size_t i = 0; i < SystemParameterList.size(); ++i) ASSERT_EQ(systemValue(i), sampleValue(i) + 5);
    EXPECT_EQ(ui.shown.size(), 1u); // the question only
    EXPECT_TRUE(ui.pauses.empty());
}

TEST_F(SystemFileTest, PairsAreAppliedInFileOrderWhateverTheList) {
    DocumentBytes b;
    b.byte(2).pair(50, 17).pair(3, 1).pair(3, 2).pair(77, 5).pair(4, 40000).pair(0, 0);
    // Cell 4 does not take 40000 from the file, so the 8 set here must survive the load.
    ASSERT_EQ(link.setValue(1, 4, 8), 0);
    EXPECT_EQ(system.loadSystemFile(put("odd.sya", b)), 1);
    EXPECT_EQ(link.getValue(1, 50), 17);
    // Index 3 is in the file twice, and the later pair wins.
    EXPECT_EQ(link.getValue(1, 3), 2);
    EXPECT_EQ(link.getValue(1, 4), 8);
    // The repeated pair and the one with 40000 are paused for as well.
    EXPECT_EQ(ui.pausesOf(SystemFile::kPairPauseMs), 5);
}

TEST_F(SystemFileTest, FilesThatAreNotWhatTheyClaimAreRefusedBeforeAnythingChanges) {
    const CorruptFileCase cases[] = {
        {"format byte 0", 0, 23, "Unknown file format"},
        {"format byte 3", 3, 23, "Unknown file format"},
        {"one pair more than the list", 2, 24, "More parameters than the file can hold"},
        {"200,000 pairs", 2, 200000, "More parameters than the file can hold"},
    };
    for (const CorruptFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        fillSystemCells(4);
        ui = {};
        DocumentBytes b;
        b.byte(c.format);
        // The modulo wraps the list: pair 24 repeats the first index and value, so only the number
        // of pairs is wrong.
        for (size_t i = 0; i < c.pairs; ++i) b.pair(static_cast<uint32_t>(indexAt(i % 23)), sampleValue(i % 23));
        const std::string path = put("odd.sya", b.pair(0, 0));

        EXPECT_EQ(system.loadSystemFile(path), 0);
        ASSERT_EQ(ui.shown.size(), 2u);
        expectRefusedBeforeAnyChange(ui, path, c, "File");
        // The offset 4 is still there, so not even the valid pairs at the front were applied.
        for (size_t i = 0; i < SystemParameterList.size(); ++i) ASSERT_EQ(systemValue(i), sampleValue(i) + 4) << i;
    }
}

} // namespace
} // namespace tarvo
