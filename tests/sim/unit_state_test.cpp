/*
 * Checks the UnitState model by itself, without a session: parameter values, presets, dayparts,
 * the card, triggers, accounts and the clock. Every test starts from a fresh factory state and
 * calls the model directly. Changes to presets come in two layers, a check that only reports what
 * stands in the way and an action that carries the change out, and the tests compare the two.
 * Presets are numbered from 1 while the vectors behind them start at 0, so much of the index
 * arithmetic here converts between them.
 */
#include "sim/unit_state.h"

#include <gtest/gtest.h>

#include <ostream>

#include "sim/param_catalog.h"

namespace tarvo::sim {
namespace {

class UnitStateTest : public ::testing::Test {
protected:
    UnitState s = UnitState::factory(UnitIdentity{});
    // Returns the number of the first user preset, counted from 1 as the model expects, or 0 if
    // there is none.
    int firstUser() const {
        for (std::size_t i = 0; i < s.presets().size(); ++i)
            if (s.presets()[i].user) return static_cast<int>(i) + 1;
        return 0;
    }
    // Finds some parameter that belongs to presets, whichever the catalog lists first, so the
    // tests do not depend on a fixed index. Callers use the result with the processing table.
    int presetParamIndex() const {
        for (const ParamInfo& p : paramCatalog())
            if (p.inPreset) return p.index;
        return -1;
    }
};

TEST_F(UnitStateTest, FactoryPresetsComeFirstAndUseTheStylesAlgorithm) {
    ASSERT_GE(s.presets().size(), 11u);
    EXPECT_EQ(s.presets()[0].name, "A-C");
    EXPECT_FALSE(s.presets()[0].user);
    EXPECT_EQ(s.presets()[0].algorithm, "fm_5band");
    // Once a user preset has been seen, no factory preset may follow. New presets can then be
    // added at the end without moving the factory numbers.
    bool seenUser = false;
    for (const Preset& p : s.presets()) {
        if (p.user)
            seenUser = true;
        else
            EXPECT_FALSE(seenUser) << p.name << " is a factory preset after a user preset";
    }
    UnitIdentity am;
    am.style = "AM7.5";
    EXPECT_EQ(UnitState::factory(am).presets()[0].algorithm, "am_5band");
}

TEST_F(UnitStateTest, ValuesStayWithinWhatTheControlCanShow) {
    for (const ParamInfo& p : paramCatalog()) {
        const int v = s.value(p.table, p.index);
        EXPECT_GE(v, p.lowestValue()) << p.table << ":" << p.index;
        EXPECT_LE(v, p.highestValue()) << p.table << ":" << p.index;
    }
    const ParamInfo p = *findParam(kProcessingTable, 662); // AGC drive, reversed map 18..0
    // 500 is far above the range, and the value is held at the highest, 18. The order of the
    // control's map does not change the limits.
    s.setValue(p.table, p.index, 500);
    EXPECT_EQ(s.value(p.table, p.index), 18);
}

TEST_F(UnitStateTest, ChangingAPresetParameterMarksThePresetModified) {
    ASSERT_EQ(s.checkSelect(2), PresetCheck::Ok);
    s.applyPreset(2);
    EXPECT_FALSE(s.modified());
    const int idx = presetParamIndex();
    // Picks a value that is sure to differ from the present one, 0 becoming 1 and anything else 0,
    // because writing the same value would be no change.
    s.setValue(kProcessingTable, idx, s.value(kProcessingTable, idx) == 0 ? 1 : 0);
    EXPECT_TRUE(s.modified());
    EXPECT_EQ(s.checkSelect(3), PresetCheck::NeedsConfirmation);
    EXPECT_EQ(s.checkSelect(2), PresetCheck::NeedsConfirmation); // the same preset again too
    // applyPreset does not ask. It drops the changes at once, so a caller that wants to protect
    // them has to use checkSelect first.
    s.applyPreset(3);
    EXPECT_FALSE(s.modified());
}

TEST_F(UnitStateTest, SystemParametersDoNotMarkThePresetModified) {
    s.setValue(kSystemTable, 3, s.value(kSystemTable, 3) + 1);
    EXPECT_FALSE(s.modified());
}

TEST_F(UnitStateTest, PresetsCarryTheirOwnValues) {
    const int idx = presetParamIndex();
    s.applyPreset(5); // "Cranked"
    // Copied before the next preset is applied, since that overwrites the live value.
    const int cranked = s.value(kProcessingTable, idx);
    s.applyPreset(7); // "No Process"
    EXPECT_EQ(s.value(kProcessingTable, idx), s.presets()[6].values.at(idx));
    EXPECT_EQ(cranked, s.presets()[4].values.at(idx));
}

TEST_F(UnitStateTest, AMissingAlgorithmRefusesThePreset) {
    const int legacy = s.findPreset("Legacy 3band");
    ASSERT_GT(legacy, 0);
    // The preset exists and has a number, but it cannot be selected without its algorithm. An
    // unknown number is told apart from that.
    EXPECT_EQ(s.checkSelect(legacy), PresetCheck::AlgorithmMissing);
    EXPECT_EQ(s.checkSelect(999), PresetCheck::NoSuchPreset);
}

TEST_F(UnitStateTest, FactoryPresetsCannotBeSavedButCanBeSavedAs) {
    s.applyPreset(1);
    EXPECT_EQ(s.save(), PresetCheck::FactoryProtected);
    EXPECT_EQ(s.saveAs("Rock"), PresetCheck::NameInUse);
    EXPECT_EQ(s.saveAs(""), PresetCheck::BadName);
    // This name has 33 characters. Empty names and names that are too long give the same result.
    EXPECT_EQ(s.saveAs("A name far too long for the field"), PresetCheck::BadName);
    const std::size_t before = s.presets().size();
    ASSERT_EQ(s.saveAs("Mine"), PresetCheck::Ok);
    EXPECT_EQ(s.presets().size(), before + 1);
    // The new preset is added at the end, so its number is the old count plus one, and it becomes
    // the current one.
    EXPECT_EQ(s.currentPreset(), static_cast<int>(before + 1));
    EXPECT_TRUE(s.presets().back().user);
    const int idx = presetParamIndex();
    s.setValue(kProcessingTable, idx, s.value(kProcessingTable, idx) == 0 ? 1 : 0);
    EXPECT_EQ(s.save(), PresetCheck::Ok);
    EXPECT_FALSE(s.modified());
    // Saving writes the live values back into the stored preset, which is the last one here.
    EXPECT_EQ(s.presets().back().values.at(idx), s.value(kProcessingTable, idx));
}

TEST_F(UnitStateTest, RenameAndDeleteNeedAUserPresetThatIsNotOnAir) {
    const int user = firstUser();
    ASSERT_GT(user, 0);
    EXPECT_EQ(s.checkRename(1, "X"), PresetCheck::NotUserOrCurrent);
    EXPECT_EQ(s.checkDelete(1), PresetCheck::NotUserOrCurrent);
    s.applyPreset(user);
    // The same preset is refused while it is current and accepted once preset 1 has been applied.
    EXPECT_EQ(s.checkRename(user, "X"), PresetCheck::NotUserOrCurrent);
    EXPECT_EQ(s.checkDelete(user), PresetCheck::NotUserOrCurrent);
    s.applyPreset(1);
    EXPECT_EQ(s.checkRename(user, "X"), PresetCheck::Ok);
    // user counts from 1, so presets()[user] is the entry after it, the next user preset. The
    // clash is reported by the check so that a caller can ask before writing over it.
    EXPECT_EQ(s.checkRename(user, s.presets()[user].name), PresetCheck::NameConflict); // another user preset's name
    EXPECT_EQ(s.checkDelete(user), PresetCheck::Ok);
}

TEST_F(UnitStateTest, RenameOverAnotherUserPresetReplacesIt) {
    const int user = firstUser();
    s.applyPreset(1);
    const std::string other = s.presets()[user].name; // the next user preset
    const std::size_t before = s.presets().size();
    ASSERT_EQ(s.rename(user, other), PresetCheck::Ok);
    // The preset that had the name is removed, leaving one fewer. It stood after the renamed one,
    // so that keeps its number.
    EXPECT_EQ(s.presets().size(), before - 1);
    EXPECT_EQ(s.presets()[user - 1].name, other);
    EXPECT_EQ(s.findPreset(other), user);
}

TEST_F(UnitStateTest, RenameCannotWriteOverAFactoryPreset) {
    const int user = firstUser();
    s.applyPreset(1);
    // The check reports a clash for a factory name just as it does for a user name. Only the
    // rename itself refuses, so agreeing to the question is not enough to replace a factory
    // preset.
    EXPECT_EQ(s.checkRename(user, "Jazz"), PresetCheck::NameConflict);
    EXPECT_EQ(s.rename(user, "Jazz"), PresetCheck::NotUserOrCurrent);
    EXPECT_FALSE(s.presets()[s.findPreset("Jazz") - 1].user);
}

TEST_F(UnitStateTest, DeletingAPresetBeforeTheCurrentKeepsTheSamePresetOnAir) {
    // "Last" is now current and stands at the end. Deleting an earlier preset moves it down by
    // one, and the current number has to move with it.
    ASSERT_EQ(s.saveAs("Last"), PresetCheck::Ok);
    const int user = firstUser();
    ASSERT_EQ(s.deletePreset(user), PresetCheck::Ok);
    EXPECT_EQ(s.preset(s.currentPreset())->name, "Last");
}

// One slot to try against the fixed Wednesday daypart. Start and end are in seconds after
// midnight.
struct OverlapCase {
    int day, start, end;
    bool overlaps;
};

// GoogleTest calls this to show the case in a failure message. Without it the struct would be
// printed as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << "day " << c.day << " " << c.start << "-" << c.end << (c.overlaps ? " overlaps" : " fits");
}

class DaypartOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(DaypartOverlap, FollowsTheDayAndTimeRules) {
    UnitState s = UnitState::factory(UnitIdentity{});
    s.mutableDayparts().clear();
    ASSERT_EQ(s.addDaypart(3, 9 * 3600 + 1800, 11 * 3600, 1, 1), DaypartCheck::Ok); // Wed 9:30-11:00
    const OverlapCase& c = GetParam();
    // Starts at -1, so that the 0 expected below can come only from the call. It is the index of
    // the daypart in the way, the only one in the list.
    int other = -1;
    const DaypartCheck r = s.addDaypart(c.day, c.start, c.end, 2, 1, &other);
    EXPECT_EQ(r == DaypartCheck::Overlap, c.overlaps);
    if (c.overlaps) {
        EXPECT_EQ(other, 0);
    }
}

// The end of a daypart is not part of it, so slots that merely touch both fit. The days are 1 to 5
// for Monday to Friday, 6 for Saturday, 7 for M-F, 8 for the weekend and 9 for every day.
INSTANTIATE_TEST_SUITE_P(Rules, DaypartOverlap,
                         ::testing::Values(OverlapCase{7, 9 * 3600, 10 * 3600, true},        // M-F includes Wednesday
                                           OverlapCase{6, 9 * 3600, 10 * 3600, false},       // Saturday does not
                                           OverlapCase{8, 9 * 3600, 10 * 3600, false},       // nor the weekend
                                           OverlapCase{9, 9 * 3600, 10 * 3600, true},        // every day does
                                           OverlapCase{3, 8 * 3600, 9 * 3600 + 1800, false}, // ends as the other starts
                                           OverlapCase{3, 11 * 3600, 12 * 3600, false},      // starts as the other ends
                                           OverlapCase{3, 10 * 3600, 10 * 3600 + 60, true})); // inside

TEST_F(UnitStateTest, DaypartsNeedAPresetAndAnEndAfterTheStart) {
    s.mutableDayparts().clear();
    EXPECT_EQ(s.addDaypart(1, 3600, 7200, 999, 1), DaypartCheck::BadPreset);
    // An end equal to the start is refused as well, so no daypart can be empty.
    EXPECT_EQ(s.addDaypart(1, 7200, 7200, 1, 1), DaypartCheck::BadTime);
    ASSERT_EQ(s.addDaypart(1, 3600, 7200, 2, 1), DaypartCheck::Ok);
    // The preset is given by number but stored by name, so the entry does not depend on numbers
    // that shift when a preset is deleted.
    EXPECT_EQ(s.dayparts()[0].preset, s.presets()[1].name);
    EXPECT_EQ(s.setDaypartScript(1, 3600, 7200, 3, "preset 2"), DaypartCheck::Ok);
    EXPECT_EQ(s.dayparts()[0].startScripts[2], "preset 2");
    // Slots 1 to 20 are start scripts and 21 to 40 end scripts, so 21 lands at endScripts[0] and
    // 41 is out of range.
    EXPECT_EQ(s.setDaypartScript(1, 3600, 7200, 21, "preset 4"), DaypartCheck::Ok);
    EXPECT_EQ(s.dayparts()[0].endScripts[0], "preset 4");
    EXPECT_EQ(s.setDaypartScript(1, 3600, 7200, 41, "x"), DaypartCheck::BadSlot);
    // A script is attached by day, start and end. Day 2 with the same times is a different daypart
    // and is not found.
    EXPECT_EQ(s.setDaypartScript(2, 3600, 7200, 1, "x"), DaypartCheck::NotFound);
    EXPECT_EQ(s.removeDaypart(2, 1), DaypartCheck::NotFound);
    EXPECT_EQ(s.removeDaypart(1, 1), DaypartCheck::Ok);
    EXPECT_TRUE(s.dayparts().empty());
}

TEST_F(UnitStateTest, CardKeepsWhatWasSavedUntilLoaded) {
    s.mutableDayparts().clear();
    ASSERT_EQ(s.addDaypart(9, 0, 3600, 1, 1), DaypartCheck::Ok);
    ASSERT_EQ(s.saveSchedule(), CardCheck::Ok);
    // Empties the live list only. The copy on the card must be a separate one for the load to
    // bring the daypart back.
    s.mutableDayparts().clear();
    ASSERT_EQ(s.loadSchedule(), CardCheck::Ok);
    ASSERT_EQ(s.dayparts().size(), 1u);

    const int before = s.value(kSystemTable, 3);
    ASSERT_EQ(s.saveSystem(), CardCheck::Ok);
    s.setValue(kSystemTable, 3, before + 5);
    // Returns the cells whose values changed, here just index 3, so that a caller can report those
    // and not the whole table.
    const auto changes = s.loadSystem();
    EXPECT_EQ(s.value(kSystemTable, 3), before);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].index, 3);

    s.setTriggerLine(9, 1, "preset 2");
    ASSERT_EQ(s.saveTriggers(), CardCheck::Ok);
    s.setTriggerLine(9, 1, "");
    ASSERT_EQ(s.loadTriggers(), CardCheck::Ok);
    EXPECT_EQ(s.triggers()[0][0][0], "preset 2");

    // A missing file and a missing card give different results. Here the card is still in place
    // and only its schedule is gone.
    s.card().schedule.reset();
    EXPECT_EQ(s.loadSchedule(), CardCheck::NoFile);
    s.card().present = false;
    EXPECT_EQ(s.saveSystem(), CardCheck::NoCard);
    EXPECT_EQ(s.checkLoadSystem(), CardCheck::NoCard);
}

TEST_F(UnitStateTest, TriggerScriptNumbersPickHighOrLow) {
    int trigger = -1, line = -1;
    // Scripts 9 to 16 are the high texts and 1 to 8 the low ones. 11 gives trigger 2 and high, 3
    // gives the same trigger and low. Both returned positions count from 0.
    ASSERT_TRUE(s.setTriggerLine(11, 5, "high text", &trigger, &line));
    EXPECT_EQ(trigger, 2);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(s.triggers()[2][0][4], "high text");
    ASSERT_TRUE(s.setTriggerLine(3, 5, "low text"));
    EXPECT_EQ(s.triggers()[2][1][4], "low text");
    // 16 is the last script and 20 the last line, so 17 and 21 are both refused.
    EXPECT_FALSE(s.setTriggerLine(17, 1, "x"));
    EXPECT_FALSE(s.setTriggerLine(1, 21, "x"));
}

TEST_F(UnitStateTest, PasswordsAreCheckedAndChanged) {
    s.addAccount("tarvo", 2, "110100");
    // Returns the index of the account, or -1 if no account matches. It is 0 here because the
    // factory state has no accounts of its own.
    const int a = s.login("tarvo");
    ASSERT_EQ(a, 0);
    EXPECT_EQ(s.login("wrong"), -1);
    EXPECT_EQ(s.login(""), -1);
    EXPECT_EQ(s.accounts()[0].digest.size(), 64u);
    EXPECT_EQ(s.accounts()[0].digest.find("tarvo"), std::string::npos);
    // The old password is checked first and then whether the two new ones agree. Both failures
    // leave the account as it was.
    EXPECT_EQ(s.changePassword(a, "nope", "n1", "n1"), PasswordCheck::OldWrong);
    EXPECT_EQ(s.changePassword(a, "tarvo", "n1", "n2"), PasswordCheck::NewMismatch);
    EXPECT_EQ(s.changePassword(a, "tarvo", "n1", "n1"), PasswordCheck::Ok);
    EXPECT_EQ(s.login("tarvo"), -1);
    EXPECT_EQ(s.login("n1"), 0);
}

TEST_F(UnitStateTest, ClockFollowsTheHostWithTheOffsetUsersSet) {
    const std::int64_t host = daysFromCivil(2024, 3, 10) * 86400 + 12 * 3600; // noon
    // Only the difference to the host is kept: 6:30:15 at noon makes it -19785 seconds. The date
    // stays the same.
    ASSERT_TRUE(s.setTimeOfDay(host, 6, 30, 15));
    EXPECT_EQ(s.unitTime(host) % 86400, 6 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(s.unitTime(host) / 86400, daysFromCivil(2024, 3, 10));
    // Setting the date leaves the time of day alone, as the two checks below show.
    ASSERT_TRUE(s.setDate(host, 2002, 11, 8));
    EXPECT_EQ(s.unitTime(host) / 86400, daysFromCivil(2002, 11, 8));
    EXPECT_EQ(s.unitTime(host) % 86400, 6 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(s.unitTime(host + 10) - s.unitTime(host), 10);
    // 2023 is not a leap year, so 29 February is refused, while the same day in 2024 is accepted.
    EXPECT_FALSE(s.setDate(host, 2023, 2, 29));
    EXPECT_TRUE(s.setDate(host, 2024, 2, 29));
    EXPECT_FALSE(s.setTimeOfDay(host, 24, 0, 0));
}

TEST(Calendar, DaysRoundTrip) {
    // Includes the first day of all, 1 March 1970 (59), the first day of the next year (365) and
    // 29 February 2000 (11016), where mistakes about leap years would show.
    for (std::int64_t d : {0LL, 1LL, 59LL, 365LL, 11016LL, 19000LL, 50000LL}) {
        int y, m, dd;
        civilFromDays(d, &y, &m, &dd);
        EXPECT_EQ(daysFromCivil(y, m, dd), d);
    }
    // Pins down the starting point. The round trip alone would also pass if both functions were
    // off by the same number of days.
    EXPECT_EQ(daysFromCivil(1970, 1, 2), 1);
}

} // namespace
} // namespace tarvo::sim
