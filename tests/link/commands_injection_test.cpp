// Texts that would change what a command line does are refused before anything is sent.
#include <gtest/gtest.h>

#include <functional>

#include "link/support/command_fixture.h"

namespace tarvo {
namespace {

class CommandInjectionTest : public test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // Renaming without a known preset list gives -7, which would hide the -6 expected here.
        sendPresets();
        markNow();
    }
};

TEST_F(CommandInjectionTest, UnsafeTextsAreRefusedWithNothingSent) {
    const std::string crlf = "x\r\nwarmboot";
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold just "x".
    const std::string nul("x\0y", 3);
    const std::string del = "x\x7fy";
    // With 8 bytes before the name and the closing quote after it, the line would take 8 + 1020 +
    // 1 = 1029 bytes.
    const std::string longName(1020, 'n'); // "saveas \"...\"" would not fit 1024 bytes
    struct Case {
        const char* what;
        std::function<int32_t(Link&)> call;
    };
    // Numbers are valid in each row and both copies of a new password match, so the text alone can
    // cause the refusal. Rows that use the strings above capture them by reference, which holds
    // because the calls run inside this test.
    const Case cases[] = {
        {"rename with quote", [](Link& l) { return l.renamePreset(4, "a\" 5 \"b", false); }},
        {"rename with CR LF", [&](Link& l) { return l.renamePreset(4, crlf, false); }},
        {"rename with NUL", [&](Link& l) { return l.renamePreset(4, nul, false); }},
        {"saveas with quote", [](Link& l) { return l.savePresetAs("a\"b"); }},
        {"saveas with 127", [&](Link& l) { return l.savePresetAs(del); }},
        {"saveas too long", [&](Link& l) { return l.savePresetAs(longName); }},
        {"partmod script with LF", [](Link& l) { return l.setDaypartScript(1, 1, 0, 0, 2, 0, 0, 1, "a\nsyssave"); }},
        {"trigger with CR", [](Link& l) { return l.setTrigger(0, 0, "a\rb", std::nullopt); }},
        {"trigger LOW with tab", [](Link& l) { return l.setTrigger(0, 0, "ok", "a\tb"); }},
        {"passwd with blank", [](Link& l) { return l.changePassword("old", "new word", "new word"); }},
        {"passwd old with blank", [](Link& l) { return l.changePassword("o d", "new", "new"); }},
        {"passwd empty", [](Link& l) { return l.changePassword("", "new", "new"); }},
        {"passwd with LF", [](Link& l) { return l.changePassword("old", "n\nsyssave", "n\nsyssave"); }},
        {"script line with CR LF", [&](Link& l) { return l.sendScriptLine(crlf); }},
        {"script line with 127", [&](Link& l) { return l.sendScriptLine(del); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(link), -6) << c.what;
    // A quote outside a quoted field is an ordinary byte of a script.
    EXPECT_EQ(link.setTrigger(0, 0, "say \"hi\"", std::nullopt), 0);
    auto lines = sent(1);
    ASSERT_GE(lines.size(), 1u);
    // The record starts at the mark made in SetUp. With this line at its front, no refused call
    // has sent anything.
    EXPECT_EQ(lines.front(), "trigger 9 1 say \"hi\"");
}

} // namespace
} // namespace tarvo
