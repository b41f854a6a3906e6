/*
 * Covers the JSON reader and writer and, on top of them, saving and loading a UnitState. The
 * JsonValue tests need no files. The StateFileTest cases work in a temporary directory of their
 * own: one changes many parts of a state, saves it and loads it into a fresh factory state, and
 * the others load missing or unacceptable files and check that the state stays as it was.
 */
#include "sim/state_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "sim/param_catalog.h"

namespace tarvo::sim {
namespace {

TEST(JsonValue, WritesAndReadsBackBytesAndStructure) {
    JsonValue o = JsonValue::object();
    // \xB5 is a lone byte above 127, not valid UTF-8, and \x01 is a control character; both must
    // come back as the same single bytes.
    o.set("text", std::string("50\xB5S \"q\" \\ \r\n\x01"));
    o.set("n", 42);
    o.set("neg", -7);
    o.set("yes", true);
    JsonValue a = JsonValue::array();
    a.push(1);
    a.push("two");
    a.push(JsonValue());
    o.set("list", a);
    JsonValue back;
    std::string error;
    ASSERT_TRUE(JsonValue::parse(o.write(), &back, &error)) << error;
    EXPECT_EQ(back["text"].asString(), std::string("50\xB5S \"q\" \\ \r\n\x01"));
    EXPECT_EQ(back["n"].asInt(), 42);
    EXPECT_EQ(back["neg"].asInt(), -7);
    EXPECT_TRUE(back["yes"].asBool());
    ASSERT_EQ(back["list"].items().size(), 3u);
    EXPECT_EQ(back["list"].items()[1].asString(), "two");
    EXPECT_TRUE(back["list"].items()[2].isNull());
    // An absent key reads as null and not as an error.
    EXPECT_TRUE(back["missing"].isNull());
}

TEST(JsonValue, RefusesBrokenDocuments) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"open", "{\"a\" 1}", "[\"\\u0100\"]"}) {
        JsonValue v;
        std::string error;
        EXPECT_FALSE(JsonValue::parse(text, &v, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Parsing succeeds in all these cases; it is asInt that returns its argument, here -1, when the
// value is no number or does not fit. Fractions are cut toward zero, so -7.9 reads as -7.
TEST(JsonValue, NumbersOutsideTheIntegerRangeReadAsTheFallback) {
    struct Case {
        const char* text;
        long long expected;
    };
    const Case cases[] = {
        {"[42]", 42},
        {"[-7.9]", -7},
        {"[6.66667e80]", -1},
        {"[-6.66667e80]", -1},
        {"[9223372036854775808]", -1}, // 2^63: one past the largest
        {"[-9223372036854775808]", -9223372036854775807LL - 1},
        {"[1e400]", -1},  // overflows the double itself
        {"[\"12\"]", -1}, // a string is no number
    };
    for (const Case& c : cases) {
        JsonValue v;
        std::string error;
        ASSERT_TRUE(JsonValue::parse(c.text, &v, &error)) << c.text << ": " << error;
        ASSERT_EQ(v.items().size(), 1u) << c.text;
        EXPECT_EQ(v.items()[0].asInt(-1), c.expected) << c.text;
    }
}

class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char tmpl[] = "/tmp/tarvo-sim-state-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/state.json";
    }
    // rmdir works on an empty directory only, so the state file and a possible leftover .tmp file
    // go first. Removing a file that does not exist does no harm here.
    void TearDown() override {
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST_F(StateFileTest, ARunsChangesSurviveTheNextStart) {
    UnitState s = UnitState::factory(UnitIdentity{});
    s.addAccount("tarvo", 2, "110100");
    ASSERT_EQ(s.saveAs("Demo \xE9t\xE9"), PresetCheck::Ok);
    s.setValue(kSystemTable, 3, 77);
    // Without the factory entries, the one added next is the sole daypart and can be checked at
    // index 0.
    s.mutableDayparts().clear();
    ASSERT_EQ(s.addDaypart(8, 3600, 7200, 2, 3), DaypartCheck::Ok);
    // Day, start and end together pick the daypart. Slot 22 is the second end script, read back
    // below as endScripts[1].
    s.setDaypartScript(8, 3600, 7200, 22, "preset 3");
    s.setTriggerLine(16, 20, "syspara 20 1");
    s.setClockOffset(-3600);
    // An emptied card area must load as empty, while the schedule area next to it is still there.
    s.card().system.reset();
    ASSERT_EQ(s.changePassword(0, "tarvo", "new", "new"), PasswordCheck::Ok);

    std::string error;
    ASSERT_TRUE(saveStateFile(path, s, &error)) << error;
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask 077 picks the permission bits of group and others.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the file holds password digests";

    // Loading into a new factory state makes sure that the changed values checked below come from
    // the file.
    UnitState r = UnitState::factory(UnitIdentity{});
    ASSERT_EQ(loadStateFile(path, r, &error), StateLoad::Loaded) << error;
    EXPECT_EQ(r.presets().size(), s.presets().size());
    EXPECT_EQ(r.preset(r.currentPreset())->name, "Demo \xE9t\xE9");
    EXPECT_EQ(r.presets().back().values, s.presets().back().values);
    EXPECT_EQ(r.value(kSystemTable, 3), 77);
    ASSERT_EQ(r.dayparts().size(), 1u);
    EXPECT_EQ(r.dayparts()[0].endScripts[1], "preset 3");
    EXPECT_EQ(r.dayparts()[0].flags, 3);
    EXPECT_EQ(r.triggers()[7][0][19], "syspara 20 1");
    EXPECT_EQ(r.clockOffset(), -3600);
    EXPECT_FALSE(r.card().system.has_value());
    EXPECT_TRUE(r.card().schedule.has_value());
    EXPECT_EQ(r.login("new"), 0);
    EXPECT_EQ(r.login("tarvo"), -1);
}

TEST_F(StateFileTest, MissingFileLeavesTheStateAndBrokenFileIsRefused) {
    UnitState s = UnitState::factory(UnitIdentity{});
    std::string error;
    EXPECT_EQ(loadStateFile(path, s, &error), StateLoad::Missing);
    std::FILE* f = std::fopen(path.c_str(), "w");
    // This is well-formed JSON with an accepted format number, so the refusal is about the empty
    // preset list.
    std::fputs("{\"format\":1,\"presets\":[]}", f);
    std::fclose(f);
    EXPECT_EQ(loadStateFile(path, s, &error), StateLoad::Failed);
    EXPECT_EQ(s.presets().size(), UnitState::factory(UnitIdentity{}).presets().size());
}

TEST_F(StateFileTest, AClockOffsetNoCalendarReachesIsRefused) {
    // 6.66667e80 is beyond any 64-bit integer. 4e17 does fit in one, but as seconds it is over 12
    // billion years, more than a 32-bit year can count.
    for (const char* offset : {"6.66667e80", "4e17", "-4e17"}) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fprintf(f, "{\"format\":1,\"clockOffset\":%s}", offset);
        std::fclose(f);
        UnitState s = UnitState::factory(UnitIdentity{});
        std::string error;
        EXPECT_EQ(loadStateFile(path, s, &error), StateLoad::Failed) << offset;
        EXPECT_EQ(s.clockOffset(), 0) << offset;
    }
}

} // namespace
} // namespace tarvo::sim
