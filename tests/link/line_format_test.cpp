/*
 * Checks how a command line is built from a format and its arguments. The helper turns the
 * arguments into LineArg values and passes them to formatLine(), which returns 0 with the line in
 * out, or -6 with out empty. Control characters in a text argument are refused, since a CR LF
 * there would start another line.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/commands/line_format.h"

namespace tarvo {
namespace {

// std::type_identity_t keeps the format out of deduction, so Args comes from the arguments alone
// and a string literal can convert to LineFormat.
template <class... Args>
int32_t format(std::string& out, LineFormat<std::type_identity_t<Args>...> f, const Args&... args) {
    std::array<LineArg, sizeof...(Args)> list = {toLineArg(args)...};
    return formatLine(out, f.text(), std::span<const LineArg>(list.data(), list.size()));
}

TEST(LineFormat, FormatsIntegersTextsAndWidths) {
    std::string out;
    EXPECT_EQ(format(out, "para %i %i", 12, 1), 0);
    EXPECT_EQ(out, "para 12 1");
    // The CR LF here belongs to the format, which may hold one.
    EXPECT_EQ(
        format(out, "partadd \"%s %i:%02i:%02i\" \"%i:%02i:%02i\" %i %i\r\necho", "M-F", 6, 0, 0, 10, 30, 0, 4, 1), 0);
    EXPECT_EQ(out, "partadd \"M-F 6:00:00\" \"10:30:00\" 4 1\r\necho");
    EXPECT_EQ(format(out, "rename %i \"%s\"", 3, std::string("Rock")), 0);
    EXPECT_EQ(out, "rename 3 \"Rock\"");
    EXPECT_EQ(format(out, "100%% %d", -5), 0);
    EXPECT_EQ(out, "100% -5");
    EXPECT_EQ(format(out, "echo"), 0);
    EXPECT_EQ(out, "echo");
}

// A double quote is refused only where the format puts the text between quotes, which it would end
// early.
TEST(LineFormat, RefusesUnsafeTextsBeforeAnythingIsFormed) {
    struct Case {
        const char* text;
        bool quoted;
        bool refused;
    };
    const Case cases[] = {
        {"plain name", false, false}, {"bad\r\nsave", false, true}, {"nul", false, false},
        {"tab\there", false, true},   {"del\x7f", false, true},     {"say \"hi\"", false, false},
        {"say \"hi\"", true, true},   {"caf\xe9", true, false}, // Windows-1252 bytes pass
    };
    for (const auto& c : cases) {
        std::string out = "left over";
        const int32_t rc =
            c.quoted ? format(out, "saveas \"%s\"", c.text) : format(out, "trigger %i %i %s", 1, 1, c.text);
        EXPECT_EQ(rc, c.refused ? -6 : 0) << c.text;
        if (c.refused) {
            EXPECT_TRUE(out.empty());
        }
    }
    std::string out;
    const char* missing = nullptr;
    EXPECT_EQ(format(out, "login %s", missing), -6);
    // The explicit length keeps the zero inside the string; without it the string would end there.
    EXPECT_EQ(format(out, "login %s", std::string("a\0b", 3)), -6);
}

TEST(LineFormat, ALineThatDoesNotFitIsRefusedNotCut) {
    std::string out;
    EXPECT_EQ(format(out, "x%s", std::string(1021, 'a')), 0); // 1022 + CR LF = 1024
    EXPECT_EQ(out.size(), 1022u);
    EXPECT_EQ(format(out, "x%s", std::string(1022, 'a')), -6);
    EXPECT_TRUE(out.empty());
}

TEST(LineFormat, SafeTextCheck) {
    EXPECT_TRUE(isSafeLineText("Morning Show"));
    EXPECT_FALSE(isSafeLineText("Morning Show", false));
    EXPECT_FALSE(isSafeLineText(std::string_view("\0", 1)));
    EXPECT_FALSE(isSafeLineText("\x1b"));
    EXPECT_FALSE(isSafeLineText("\x7f"));
    // Where char is signed these bytes are negative, so a plain comparison with 0x20 would take
    // them for control characters.
    EXPECT_TRUE(isSafeLineText("\x80\xff"));
    EXPECT_TRUE(isSafeLineText(""));
}

} // namespace
} // namespace tarvo
