#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace tarvo::platform {
namespace {

struct CodecCase {
    std::string bytes;
    std::string utf8;
};

TEST(TextCodec, ConvertsWindows1252BothWays) {
    const CodecCase cases[] = {
        {"50\xB5S", "50\xC2\xB5S"},                           // the micro sign of the de-emphasis labels
        {"\x80", "\xE2\x82\xAC"},                             // euro sign from the C1 range
        {"caf\xE9", "caf\xC3\xA9"},     {"\x9F", "\xC5\xB8"}, // Y with diaeresis, last of the range
        {"plain ascii", "plain ascii"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(TextCodec, UnmappableAndMalformedInputBecomesQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("\xE2\x98\x83"), "?"); // a snowman has no byte
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");       // cut sequence at the end
    EXPECT_EQ(utf8ToCp1252("\xFF"
                           "b"),
              "?b");                          // never a lead byte
    EXPECT_EQ(utf8ToCp1252("\xC3(x"), "?(x"); // lead byte without continuation
}

} // namespace
} // namespace tarvo::platform
