#include "platform/streamed_setting_values.h"

#include <string>

#include <gtest/gtest.h>

namespace tarvo::platform {
namespace {

struct LineCase {
    const char* what;
    std::string line;
};

// Lines whose value Qt might decode from a binary stream: each is emptied,
// the lines around it stay.
TEST(StreamedSettingValues, LinesThatMayDecodeAStreamAreEmptied) {
    const LineCase cases[] = {
        {"serialised variant", R"v(Zoom=@Variant(\0\0\0\x2\0\0\0\x5))v"},
        {"serialised date", R"v(Zoom=@DateTime(\0\0\0\x10))v"},
        {"after blanks", "Zoom= \t @Variant(x)"},
        {"in quotes", R"v(Zoom="@Variant(x)")v"},
        {"after an empty quote", R"v(Zoom=""@Variant(x))v"},
        {"hex escape", R"v(Zoom=\x40Variant(x))v"},
        {"hex escape past 16 bits", R"v(Zoom=\x10040Variant(x))v"},
        {"octal escape", R"v(Zoom=\100Variant(x))v"},
        {"octal escape with a digit after", R"v(Zoom=\1000Variant(x))v"},
        {"unknown escape first", R"v(Zoom=\q@Variant(x))v"},
        {"escaped comma first", R"v(Zoom=\,@Variant(x))v"},
        {"second list item", "Zoom=1, @Variant(x)"},
        {"list item after a tab", "Zoom=1,\t@Variant(x)"},
        {"first list item", "Zoom=@Variant(x), 1"},
        {"lone mark", "Zoom=@"},
        {"another marked form", "Zoom=@Invalid()"},
        {"escaped letter after the mark", R"v(Zoom=@\x56ariant(x))v"},
        {"quote in the key", R"v(Zo"om="=@Variant(x))v"},
        {"backslash in the key", R"v(Zo\om=1)v"},
    };
    for (const LineCase& c : cases) {
        const std::string text = "[General]\nAuto%20Connect=1\n" + c.line + "\nFile%20Path=/home\n";
        EXPECT_EQ(withoutStreamedValues(text), std::string("[General]\nAuto%20Connect=1\n\nFile%20Path=/home\n"))
            << c.what;
    }
}

// A quote the program never writes may join lines in Qt's reader: a quote
// opened on a line without a key made the key run on to the next line's
// quote, so that "om=@Variant(...)" there was read as a key and its value
// (found by the settings fuzzer). Then every line that holds a '@' or an
// escape is emptied, and the plain lines stay.
TEST(StreamedSettingValues, AStrayQuoteEmptiesEveryLineThatCouldMakeTheMark) {
    const LineCase cases[] = {
        {"a quote on a line without a key", "p\"q"},
        {"a quote left open at the end of a value", "Title=\"open"},
    };
    for (const LineCase& c : cases) {
        const std::string text = "[General]\n" + c.line + "\nZoom=150\nS, z=ab\",om=@Variant(\\0\\0\\0\\xB)\n" +
                                 "File%20Path=@@home\nName=a\\x41\nAuto%20Connect=1\n";
        const std::string kept = withoutStreamedValues(text).value_or(text);
        EXPECT_EQ(kept.find('@'), std::string::npos) << c.what;
        EXPECT_EQ(kept.find("Name"), std::string::npos) << c.what << ": an escape could make the mark";
        EXPECT_NE(kept.find("Zoom=150\n"), std::string::npos) << c.what;
        EXPECT_NE(kept.find("Auto%20Connect=1\n"), std::string::npos) << c.what;
    }
}

TEST(StreamedSettingValues, AQuoteInACommentIsNoStrayQuote) {
    const std::string text = "[General]\n; the \"studio\" unit\nFile%20Path=@@home\n";
    EXPECT_EQ(withoutStreamedValues(text), std::nullopt);
}

// Lines as the program writes them (and other plain ones) are left alone.
TEST(StreamedSettingValues, PlainLinesStay) {
    const LineCase cases[] = {
        {"number", "Zoom=150"},
        {"negative number", "Zoom=-42"},
        {"text that begins with the mark", "File%20Path=@@home"},
        {"text like a variant", "File%20Path=@@Variant(x)"},
        {"text holding a NUL", R"v(Last%20Connection=@String(Studio \0\x65\x39))v"},
        {"byte array", R"v(Last%20Connection=@ByteArray(abc))v"},
        {"rectangle", "Last%20Connection=@Rect(1 2 3 4)"},
        {"quoted text with a comma", R"v(Last%20Connection="a, @b")v"},
        {"quoted text with blanks", R"v(Last%20Connection=" @x ")v"},
        {"mark inside a text", "Last%20Connection=a@b"},
        {"escaped backslash first", R"v(File%20Path=\\foo)v"},
        {"escaped quote first", R"v(File%20Path=\"@x)v"},
        {"escaped tab first", R"v(File%20Path=\t@x)v"},
        {"control character", R"v(Last%20Connection=caf\xe9 \x1)v"},
        {"trailing escaped backslash", R"v(File%20Path=C:\\)v"},
        {"quoted semicolon", R"v(Last%20Connection="a;b=c")v"},
        {"no value", "S, b"},
        {"section", "[General]"},
        {"empty", ""},
    };
    for (const LineCase& c : cases) {
        const std::string text = "[General]\n" + c.line + "\n";
        EXPECT_EQ(withoutStreamedValues(text), std::nullopt) << c.what;
    }
}

struct FileCase {
    const char* what;
    std::string text;
    std::string kept;
};

// A value the line above continues, and the file's line endings.
TEST(StreamedSettingValues, ContinuedLinesAndLineEndings) {
    const FileCase cases[] = {
        {"continued list", "A=1,\\\n@Variant(x)\nB=2\n", "A=1,\\\n\nB=2\n"},
        // Once the marked line is gone the quote is left open: the line that
        // opened it goes too.
        {"continued quote", "A=\"1\\\n\", @Variant(x)\nB=2\n", "\n\nB=2\n"},
        {"continued blanks", "A=\\\n   @Variant(x)\nB=2\n", "A=\\\n\nB=2\n"},
        {"escaped backslash ends the line", "A=1,\\\\\n@Variant(x)\nB=2\n", std::string()},
        {"carriage returns", "A=1\r@Variant=@Variant(x)\rB=2\r", "A=1\r\rB=2\r"},
        {"CR LF", "A=1\r\nZ=@Variant(x)\r\nB=2\r\n", "A=1\r\n\r\nB=2\r\n"},
        {"no last line break", "A=1\nZ=@Variant(x)", "A=1\n"},
    };
    for (const FileCase& c : cases) {
        const std::optional<std::string> kept = withoutStreamedValues(c.text);
        if (c.kept.empty())
            EXPECT_EQ(kept, std::nullopt) << c.what;
        else
            EXPECT_EQ(kept, c.kept) << c.what;
    }
}

// The first line to empty is named by its number, counting every kind of
// line break once.
TEST(StreamedSettingValues, FirstLineIsNamedByItsNumber) {
    const FileCase cases[] = {
        {"first line", "Z=@Variant(x)\nA=1\n", "1"},
        {"after CR LF and CR", "[General]\r\nA=1\rB=2\nZ=@Variant(x)\nY=@Variant(y)\n", "4"},
        {"continued from above", "A=1,\\\n@Variant(x)\n", "2"},
        {"none", "A=1\nB=@@x\n", ""},
    };
    for (const FileCase& c : cases) {
        const std::optional<size_t> line = firstStreamedValueLine(c.text);
        EXPECT_EQ(line ? std::to_string(*line) : std::string(), c.kept) << c.what;
    }
}

} // namespace
} // namespace tarvo::platform
