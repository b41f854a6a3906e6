/*
 * Pins down how parseCommandLine turns one text line into a UnitCommand. A table of sample lines
 * runs through a single parameterized check of the verb, the numbers and the text; partadd,
 * partmod and passwd, which fill further fields, have tests of their own. The last test checks
 * that dayCode undoes dayName. No unit state is involved: a string goes in, and the resulting
 * fields are compared.
 */
#include "sim/command_line.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo::sim {
namespace {

// The defaults after verb let a row name just the fields its command fills. The others are still
// compared, so a parser that sets a field it should leave alone fails as well.
struct LineCase {
    const char* line;
    Verb verb;
    int table = 0;
    long a = 0, b = 0, c = 0;
    const char* text = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << "'" << c.line << "'"; }

class CommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, ParseIntoTheirFields) {
    const LineCase& tc = GetParam();
    const UnitCommand c = parseCommandLine(tc.line);
    EXPECT_EQ(c.verb, tc.verb) << tc.line;
    EXPECT_EQ(c.table, tc.table) << tc.line;
    EXPECT_EQ(c.a, tc.a) << tc.line;
    EXPECT_EQ(c.b, tc.b) << tc.line;
    EXPECT_EQ(c.c, tc.c) << tc.line;
    EXPECT_EQ(c.text, tc.text) << tc.line;
}

// para, syspara and dpara share SetPara and differ in table 0, 1 and 2. "partremove 2" lacks its
// second number and gets b = 1. "meterinfo sideways" is Malformed yet keeps the text "meter".
// "trigger 3 5 " is valid with an empty script, while "trigger 3" is Malformed.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, CommandLines,
    ::testing::Values(
        LineCase{"", Verb::Empty}, LineCase{"   ", Verb::Empty}, LineCase{"echo", Verb::Echo},
        LineCase{"echo on", Verb::EchoOn}, LineCase{"echo off", Verb::EchoOff}, LineCase{"echo loud", Verb::Malformed},
        LineCase{"fplogin tarvo", Verb::FpLogin, 0, 0, 0, 0, "tarvo"},
        LineCase{"login secret word", Verb::Login, 0, 0, 0, 0, "secret word"}, LineCase{"logout", Verb::Logout},
        LineCase{"end_session", Verb::EndSession}, LineCase{"warmboot", Verb::WarmBoot},
        LineCase{"para 12 1", Verb::SetPara, 0, 12, 1}, LineCase{"syspara 24 2", Verb::SetPara, 1, 24, 2},
        LineCase{"dpara 3 7", Verb::SetPara, 2, 3, 7}, LineCase{"para 12", Verb::Malformed},
        LineCase{"para x 1", Verb::Malformed}, LineCase{"parainfo on 1 288", Verb::ParaInfoCell, 1, 288, 0, 0, "para"},
        LineCase{"parainfo on", Verb::Switch, 0, 0, 0, 0, "para"},
        LineCase{"parainfo off", Verb::Switch, 0, 0, 0, 0, "para"},
        LineCase{"timeinfo on", Verb::Switch, 0, 0, 0, 0, "time"},
        LineCase{"meterinfo off", Verb::Switch, 0, 0, 0, 0, "meter"},
        LineCase{"presetinfo on", Verb::Switch, 0, 0, 0, 0, "preset"},
        LineCase{"partinfo on", Verb::Switch, 0, 0, 0, 0, "part"},
        LineCase{"triggerinfo off", Verb::Switch, 0, 0, 0, 0, "trigger"},
        LineCase{"meterinfo sideways", Verb::Malformed, 0, 0, 0, 0, "meter"},
        LineCase{"versioninfo", Verb::VersionInfo},
        LineCase{"versioninfo on", Verb::VersionInfo, 0, 0, 0, 0, "version"},
        LineCase{"time 13 5 9", Verb::SetTime, 0, 13, 5, 9}, LineCase{"date 11 8 2002", Verb::SetDate, 0, 11, 8, 2002},
        LineCase{"time 13 5", Verb::Malformed}, LineCase{"preset 3", Verb::SelectPreset, 0, 3},
        LineCase{"preset", Verb::Malformed},
        LineCase{"rename 12 \"New Name\"", Verb::RenamePreset, 0, 12, 0, 0, "New Name"},
        LineCase{"rename 12 New", Verb::Malformed}, LineCase{"delete 12", Verb::DeletePreset, 0, 12},
        LineCase{"save", Verb::SavePreset}, LineCase{"saveas \"My Rock\"", Verb::SaveAs, 0, 0, 0, 0, "My Rock"},
        LineCase{"saveas \"unclosed", Verb::Malformed}, LineCase{"partremove 3 1", Verb::PartRemove, 0, 3, 1},
        LineCase{"partremove 2", Verb::PartRemove, 0, 2, 1}, LineCase{"partsave", Verb::PartSave},
        LineCase{"partload", Verb::PartLoad}, LineCase{"syssave", Verb::SysSave}, LineCase{"sysload", Verb::SysLoad},
        LineCase{"sysdefaults", Verb::SysDefaults},
        LineCase{"trigger 11 5 preset 3", Verb::SetTrigger, 0, 11, 5, 0, "preset 3"},
        LineCase{"trigger 3 5 ", Verb::SetTrigger, 0, 3, 5, 0, ""}, LineCase{"trigger 3", Verb::Malformed},
        LineCase{"trigsave", Verb::TrigSave}, LineCase{"trigload", Verb::TrigLoad},
        LineCase{"save now", Verb::Malformed}, LineCase{"frobnicate 1", Verb::Unknown}));

TEST(CommandLines, PartAddCarriesDayTimesPresetAndFlags) {
    const UnitCommand c = parseCommandLine("partadd \"M-F 6:00:00\" \"10:30:00\" 4 1");
    EXPECT_EQ(c.verb, Verb::PartAdd);
    EXPECT_EQ(c.day, 7);
    // Times are seconds since midnight: 6:00:00 gives 21600 and 10:30:00 gives 37800. The day and
    // the start time share the first quoted key.
    EXPECT_EQ(c.start, 6 * 3600);
    EXPECT_EQ(c.end, 10 * 3600 + 30 * 60);
    EXPECT_EQ(c.a, 4);
    EXPECT_EQ(c.b, 1);
}

TEST(CommandLines, PartModCarriesTheSlotAndTheScriptOrNothing) {
    // What follows the slot number 21 is the script, kept with its inner spaces.
    const UnitCommand with = parseCommandLine("partmod \"Sun 23:00:05\" \"23:59:59\" 21 syspara 36 1");
    EXPECT_EQ(with.verb, Verb::PartMod);
    EXPECT_EQ(with.day, 0);
    EXPECT_EQ(with.start, 23 * 3600 + 5);
    EXPECT_EQ(with.end, 86399);
    EXPECT_EQ(with.a, 21);
    EXPECT_EQ(with.text, "syspara 36 1");

    // Here the line ends after the slot and a space, which means an empty script and not an error.
    const UnitCommand without = parseCommandLine("partmod \"All 0:00:00\" \"1:00:00\" 2 ");
    EXPECT_EQ(without.verb, Verb::PartMod);
    EXPECT_EQ(without.day, 9);
    EXPECT_EQ(without.a, 2);
    EXPECT_EQ(without.text, "");
}

TEST(CommandLines, DaypartKeysWithBadDaysOrTimesAreMalformed) {
    // In order: an unknown day, hour 24, minute 60, a start without seconds, an end time without
    // quotes, and a missing last number.
    for (const char* line : {"partadd \"Xyz 6:00:00\" \"10:30:00\" 4 1", "partadd \"M-F 24:00:00\" \"10:30:00\" 4 1",
                             "partadd \"M-F 6:60:00\" \"10:30:00\" 4 1", "partadd \"M-F 6:00\" \"10:30:00\" 4 1",
                             "partadd \"M-F 6:00:00\" 10:30:00 4 1", "partadd \"M-F 6:00:00\" \"10:30:00\" 4"})
        EXPECT_EQ(parseCommandLine(line).verb, Verb::Malformed) << line;
}

TEST(CommandLines, PasswdTakesExactlyThreeWords) {
    const UnitCommand c = parseCommandLine("passwd old new new");
    // The test stops here on a wrong verb, since the word list would then mean nothing.
    ASSERT_EQ(c.verb, Verb::Passwd);
    EXPECT_EQ(c.texts, (std::vector<std::string>{"old", "new", "new"}));
    EXPECT_EQ(parseCommandLine("passwd old new").verb, Verb::Malformed);
}

TEST(DayNames, RoundTripAllTenCodes) {
    for (int d = 0; d < 10; ++d) EXPECT_EQ(dayCode(dayName(d)), d);
    // Lower case is accepted, but a shortened name such as "Mo" is not completed and gives -1.
    EXPECT_EQ(dayCode("m-f"), 7);
    EXPECT_EQ(dayCode("Mo"), -1);
}

} // namespace
} // namespace tarvo::sim
