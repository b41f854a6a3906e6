// Preset commands against a scripted unit: lines, replies and the unit's questions.
#include <gtest/gtest.h>

#include "link/support/command_fixture.h"

namespace tarvo {
namespace {

using test::CommandUnit;

// The capital N marks "no" as the unit's default, so going on takes an explicit "y".
constexpr const char* kLoseChanges = "WARN : Lose changes to current preset (y/[N])?";

class PresetCommandTest : public test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        sendPresets("Rock");
        // Leaves the traffic of the set-up out of what sent() returns to the tests.
        markNow();
    }
    // The unit answers `line` with `answer` (and "y" with `afterYes`, if given).
    void answer(const std::string& line, const std::string& reply, const std::string& afterYes = {}) {
        // Captures by copy, because the script runs after answer() has returned and its arguments
        // are gone.
        unit.setScript([=](CommandUnit& u, const std::string& got) {
            if (got == line) {
                u.reply(reply);
                return true;
            }
            // Without afterYes a "y" falls through to false and gets the unit's own answer.
            if (got == "y" && !afterYes.empty()) {
                u.reply(afterYes);
                return true;
            }
            return got == "echo"; // no "echo." of its own: the reply above stands for it
        });
    }
};

TEST_F(PresetCommandTest, SelectPresetRepliesGiveTheirResults) {
    struct Case {
        const char* reply;
        int32_t result;
        int current; // the link's current preset afterwards
    };
    // Only "echo." moves the current preset to 3. An error or a question left open keeps it at 1,
    // and the open question has its own result, -8, so a caller can ask the user and try again
    // with confirmation.
    const Case cases[] = {{"echo.", 0, 3}, {"ERROR: Algorithm differs", -26, 1}, {kLoseChanges, -8, 1}};
    for (const auto& c : cases) {
        sendPresets("Rock"); // current preset 1 again
        markNow();
        answer("preset 3", c.reply);
        EXPECT_EQ(link.selectPreset(3, false), c.result) << c.reply;
        auto lines = sent(2);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "preset 3");
        EXPECT_EQ(lines[1], "echo");
        EXPECT_EQ(lines.size(), 2u) << "nothing more, no \"y\"";
        std::string name;
        // Entry 0 stands for the current preset, and the call returns that preset's number.
        EXPECT_EQ(link.presetEntry(0, &name, nullptr), c.current) << c.reply;
    }
}

TEST_F(PresetCommandTest, ConfirmedSelectAnswersTheQuestionWithY) {
    answer("preset 3", kLoseChanges);
    EXPECT_EQ(link.selectPreset(3, true), 0);
    auto lines = sent(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "preset 3"); // confirmed: no "echo" after it
    EXPECT_EQ(lines[1], "y");
    EXPECT_EQ(link.presetEntry(0, nullptr, nullptr), 3);
}

TEST_F(PresetCommandTest, PresetNumbersAreCheckedAgainstTheList) {
    // The list holds presets 1 to 5, so 0 and 6 are the nearest numbers outside it.
    for (int bad : {0, -1, 6}) {
        EXPECT_EQ(link.selectPreset(bad, false), -6) << bad;
        EXPECT_EQ(link.deletePreset(bad), -6) << bad;
        EXPECT_EQ(link.renamePreset(bad, "New", false), -6) << bad;
    }
    EXPECT_EQ(link.renamePreset(4, "", false), -6);
    // A valid command as a marker: as the first line recorded, it shows that the refused calls
    // sent nothing.
    EXPECT_EQ(link.setValue(0, 1, 1), 0);
    EXPECT_EQ(sent(1).front(), "para 1 2"); // nothing before it
}

TEST_F(PresetCommandTest, DeleteAnswersTheQuestionAndWaitsForTheWork) {
    answer("delete 4", "QUES : Confirm destruction of preset 4 (y/[N])?", "Work: Done!");
    // There is no confirm argument here: deletePreset answers the question itself and returns
    // after "Work: Done!".
    EXPECT_EQ(link.deletePreset(4), 0);
    auto lines = sent(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "delete 4");
    EXPECT_EQ(lines[1], "y");

    markNow();
    answer("delete 1", "ERROR: Preset must be user and not current");
    EXPECT_EQ(link.deletePreset(1), -7);
    // An error in place of the question ends the request at once, so no "y" follows.
    EXPECT_EQ(sent(1), std::vector<std::string>{"delete 1"});
}

TEST_F(PresetCommandTest, RenameWithAndWithoutConfirmation) {
    answer("rename 4 \"Late Show\"", "WARN : Preset 4 is in the schedule (y/[N])?", "Work: Done!");
    // Not confirmed: the question ends the call with -8 and the unit gets no "y".
    EXPECT_EQ(link.renamePreset(4, "Late Show", false), -8);
    EXPECT_EQ(sent(1), std::vector<std::string>{"rename 4 \"Late Show\""});

    markNow();
    // The script from above is still set, so the same question comes again and is now answered.
    EXPECT_EQ(link.renamePreset(4, "Late Show", true), 0);
    auto lines = sent(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "y");

    markNow();
    answer("rename 5 \"B\"", "Work: Done!");
    // False is enough when the unit asks nothing.
    EXPECT_EQ(link.renamePreset(5, "B", false), 0);
}

TEST_F(PresetCommandTest, SaveAndSaveAs) {
    answer("save", "ERROR: Can not save factory. Use save as");
    EXPECT_EQ(link.savePreset(), -7);
    // Each answer() replaces the script before it, so the same "save" line now succeeds.
    answer("save", "Work: Done!");
    EXPECT_EQ(link.savePreset(), 0);
    answer("saveas \"Evening\"", "Work: Done!");
    EXPECT_EQ(link.savePresetAs("Evening"), 0);
    answer("saveas \"Mine\"", "ERROR: Preset name must not be already in use");
    EXPECT_EQ(link.savePresetAs("Mine"), -7);
    EXPECT_EQ(sent(4), (std::vector<std::string>{"save", "save", "saveas \"Evening\"", "saveas \"Mine\""}));
}

TEST_F(PresetCommandTest, SaveAsAFactoryNameIsRefusedUnsent) {
    // The link knows the factory names from the preset list and refuses them itself, with the same
    // -7 that an error from the unit gives. An empty name is a bad argument, -6.
    for (const char* factory : {"Rock", "Talk", "Jazz"}) EXPECT_EQ(link.savePresetAs(factory), -7) << factory;
    EXPECT_EQ(link.savePresetAs(""), -6);
    EXPECT_EQ(link.setValue(0, 1, 1), 0);
    EXPECT_EQ(sent(1).front(), "para 1 2");
}

TEST_F(PresetCommandTest, ATimeOutLeavesTheLinkUsable) {
    // Takes the line without replying, so the question never comes.
    unit.setScript([](CommandUnit&, const std::string& line) { return line == "delete 4"; });
    EXPECT_EQ(link.deletePreset(4), -3); // no question within 1000 ms
    EXPECT_EQ(link.setValue(0, 1, 1), 0);
    // Two lines in all, "delete 4" and this one: the time-out sent nothing in between.
    EXPECT_EQ(sent(2).back(), "para 1 2");
}

TEST(PresetCommandNoList, RefusedWhileTheListIsNotKnown) {
    // A link of its own instead of the fixture's, so that no unit has ever sent it a list.
    Link link;
    ASSERT_EQ(link.startThread(), 0);
    EXPECT_EQ(link.selectPreset(1, false), -7);
    EXPECT_EQ(link.renamePreset(1, "A", false), -7);
    EXPECT_EQ(link.deletePreset(1), -7);
    EXPECT_EQ(link.savePreset(), -7);
    // The queries report "none" as 0 or false, where the commands above give an error.
    EXPECT_EQ(link.presetEntry(0, nullptr, nullptr), 0);
    EXPECT_FALSE(link.isUserPreset(1));
    EXPECT_EQ(link.findPreset("Rock"), 0);
    link.stopThread();
}

} // namespace
} // namespace tarvo
