// The daypart "Scripts" editing: what it shows from the script holder and
// what it writes back.
#include "scripts/schedule_scripts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripts/trigger_script_messages.h"
#include "widgets/script_holder.h"

namespace tarvo {
namespace {

// The editing is built before the constructor body fills the holder, so it has to read the holder
// when asked and not keep an early copy. Its callback captures this, so a rig must stay where it
// was built.
struct ScheduleScriptsRig {
    ScheduleScriptsRig(std::vector<std::string> start, std::vector<std::string> end, std::uint8_t flags) {
        holder.setScripts(start, end, flags);
    }
    ScriptHolder holder;
    std::vector<std::string> messages;
    ScheduleScriptsEditing editing{holder, nullptr, [this](const std::string& t) { messages.push_back(t); }};
};

TEST(ScheduleScripts, FieldsShowTheScriptsWithEmptyLinesKept) {
    // Flag value 2 is bit 1 alone: start enabled, end not.
    ScheduleScriptsRig rig({"preset 2", "", "preset 4"}, {"para 1 2"}, 2);
    EXPECT_EQ(rig.editing.fieldText(DaypartScript::Start), "preset 2\r\n\r\npreset 4");
    EXPECT_EQ(rig.editing.fieldText(DaypartScript::End), "para 1 2");
    EXPECT_TRUE(rig.editing.executionEnabled(DaypartScript::Start));
    EXPECT_FALSE(rig.editing.executionEnabled(DaypartScript::End));
}

TEST(ScheduleScripts, LeavingAFieldWritesItsLinesIntoTheHolder) {
    // The cases share one rig and run in order. Each lists both scripts as they should stand
    // afterwards, so the side that was not edited shows the result of the case before.
    ScheduleScriptsRig rig({"a", "b", "c", "d"}, {"e"}, 0);
    struct Case {
        const char* what;
        DaypartScript which;
        std::string field;
        std::vector<std::string> start;
        std::vector<std::string> end;
    };
    std::string many;
    for (int i = 0; i < 25; ++i) many += "x" + std::to_string(i) + "\r\n";
    std::vector<std::string> first20;
    for (int i = 0; i < 20; ++i) first20.push_back("x" + std::to_string(i));
    const std::vector<Case> cases = {
        {"fewer lines empty the rest", DaypartScript::Start, "a\r\nB", {"a", "B"}, {"e"}},
        {"a middle line emptied", DaypartScript::End, "e\r\n\r\nf", {"a", "B"}, {"e", "", "f"}},
        {"a long line is cut", DaypartScript::End, std::string(90, 'y'), {"a", "B"}, {std::string(84, 'y')}},
        {"more than 20 lines", DaypartScript::Start, many, first20, {std::string(84, 'y')}},
        {"a NUL ends its line", DaypartScript::End, "f\r\n" + std::string("\0g", 2), first20, {"f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.editing.fieldLeft(c.which, c.field);
        ASSERT_EQ(rig.holder.startCount(), static_cast<int>(c.start.size()));
        // An empty line may come back as a null pointer, which is read as "" here before the
        // comparison.
        for (size_t i = 0; i < c.start.size(); ++i)
            EXPECT_EQ(rig.holder.startScript(static_cast<int>(i)) ? rig.holder.startScript(static_cast<int>(i)) : "",
                      c.start[i]);
        ASSERT_EQ(rig.holder.endCount(), static_cast<int>(c.end.size()));
        for (size_t i = 0; i < c.end.size(); ++i)
            EXPECT_EQ(rig.holder.endScript(static_cast<int>(i)) ? rig.holder.endScript(static_cast<int>(i)) : "",
                      c.end[i]);
    }
    EXPECT_TRUE(rig.messages.empty()) << "the daypart scripts take the first 20 lines silently";
}

TEST(ScheduleScripts, TheCheckBoxesSetTheirFlagBitsOnly) {
    // The value goes 1, 1 + 2 = 3, 3 + 4 = 7, then 7 - 2 = 5, so bit 0 survives each step.
    ScheduleScriptsRig rig({}, {}, 1); // bit 0 is the editor's "Preset" box
    rig.editing.setExecutionEnabled(DaypartScript::Start, true);
    EXPECT_EQ(rig.holder.partFlags(), 3);
    rig.editing.setExecutionEnabled(DaypartScript::End, true);
    EXPECT_EQ(rig.holder.partFlags(), 7);
    rig.editing.setExecutionEnabled(DaypartScript::Start, false);
    EXPECT_EQ(rig.holder.partFlags(), 5);
    rig.editing.fieldLeft(DaypartScript::Start, "preset 1");
    EXPECT_EQ(rig.holder.partFlags(), 5) << "writing the scripts keeps the flags";
}

TEST(ScheduleScripts, ADetachedEditingTouchesNothingAndTestNeedsAConnection) {
    ScheduleScriptsRig rig({"preset 1"}, {}, 2);
    // With no link the result is zero lines sent and one message. This comes before detach, as it
    // needs the editing still attached.
    EXPECT_EQ(rig.editing.test("preset 3"), 0);
    EXPECT_EQ(rig.messages, std::vector<std::string>{std::string(script_text::kNotSent)});
    rig.editing.detach();
    rig.editing.fieldLeft(DaypartScript::Start, "other");
    rig.editing.setExecutionEnabled(DaypartScript::Start, false);
    EXPECT_STREQ(rig.holder.startScript(0), "preset 1");
    EXPECT_EQ(rig.holder.partFlags(), 2);
    // The holder still has its script, but a detached editing shows empty text and no longer reads
    // it.
    EXPECT_EQ(rig.editing.fieldText(DaypartScript::Start), "");
}

} // namespace
} // namespace tarvo
