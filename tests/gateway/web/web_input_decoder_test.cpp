/*
 * Feeds JSON text messages to the input decoder and checks both possible results: a decoded input,
 * or a refusal with a WebSocket close code. Two tables drive two parameterised tests, one for
 * messages that must be read and one for those that must be turned away. The decoder is called
 * directly, so no socket or event loop is involved.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "gateway/web/web_close_codes.h"
#include "gateway/web/web_input_decoder.h"

namespace tarvo::gateway {
namespace {

// One message with every field it must decode to. Fields the message type does not use are
// expected to be 0, so a value leaking from one type into another fails the test.
struct Accepted {
    const char* message;
    WebInputType type;
    PaneId pane;
    int block;
    int x, y, amount, key;
    // Unsigned, so that 0x80 compares as 128 and not as a negative number.
    unsigned char character;
};

class DecoderAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(DecoderAccepts, ReadsTheInput) {
    const Accepted& c = GetParam();
    auto decoded = decodeWebInput(QByteArray(c.message));
    // The streamed text is evaluated only on failure, when the variant does hold the refusal; on
    // success that std::get would throw.
    ASSERT_TRUE(std::holds_alternative<WebInput>(decoded))
        << c.message << ": " << std::get<WebInputRefusal>(decoded).reason.toStdString();
    const WebInput& in = std::get<WebInput>(decoded);
    EXPECT_EQ(in.type, c.type);
    EXPECT_EQ(in.where.pane, c.pane);
    EXPECT_EQ(in.where.blockWindow, c.block);
    EXPECT_EQ(in.x, c.x);
    EXPECT_EQ(in.y, c.y);
    EXPECT_EQ(in.amount, c.amount);
    EXPECT_EQ(in.key, c.key);
    EXPECT_EQ(in.character, c.character);
}

// The pane measures 320 by 240, so x 5000 becomes 319 and y 240, the first row outside, becomes
// 239. In the block window x 325 is the last column and stays, while y 300 becomes 224. Wheel
// amounts are not clipped to the pane: -120 passes unchanged. Key names turn into key codes, and
// \b reaches the decoder as a JSON escape, since the raw string keeps the backslash.
INSTANTIATE_TEST_SUITE_P(Inputs, DecoderAccepts,
                         ::testing::Values(Accepted{R"({"type":"down","pane":"controls","x":10,"y":20})",
                                                    WebInputType::Down, PaneId::Controls, 0, 10, 20, 0, 0, 0},
                                           // Fractions round down; outside the pane is clipped to its edge.
                                           Accepted{R"({"type":"move","pane":"controls","x":12.9,"y":-4})",
                                                    WebInputType::Move, PaneId::Controls, 0, 12, 0, 0, 0, 0},
                                           Accepted{R"({"type":"up","pane":"meters","x":5000,"y":240})",
                                                    WebInputType::Up, PaneId::Meters, 0, 319, 239, 0, 0, 0},
                                           // A block window is 326 by 225.
                                           Accepted{R"({"type":"down","pane":"block","block":2,"x":325,"y":300})",
                                                    WebInputType::Down, PaneId::Block, 2, 325, 224, 0, 0, 0},
                                           Accepted{R"({"type":"wheel","pane":"controls","amount":-120})",
                                                    WebInputType::Wheel, PaneId::Controls, 0, 0, 0, -120, 0, 0},
                                           // A small step forward stays forward.
                                           Accepted{R"({"type":"wheel","pane":"controls","amount":0.25})",
                                                    WebInputType::Wheel, PaneId::Controls, 0, 0, 0, 1, 0, 0},
                                           Accepted{R"({"type":"key","pane":"controls","key":"Enter"})",
                                                    WebInputType::Key, PaneId::Controls, 0, 0, 0, 0, keys::Enter, 0},
                                           Accepted{R"({"type":"key","pane":"block","block":1,"key":"ArrowDown"})",
                                                    WebInputType::Key, PaneId::Block, 1, 0, 0, 0, keys::Down, 0},
                                           Accepted{R"({"type":"key","pane":"controls","key":"PageUp"})",
                                                    WebInputType::Key, PaneId::Controls, 0, 0, 0, 0, keys::PageUp, 0},
                                           Accepted{R"({"type":"char","pane":"controls","char":"a"})",
                                                    WebInputType::Char, PaneId::Controls, 0, 0, 0, 0, 0, 'a'},
                                           Accepted{R"({"type":"char","pane":"controls","char":"\b"})",
                                                    WebInputType::Char, PaneId::Controls, 0, 0, 0, 0, 0, 8},
                                           // A Windows-1252 character outside ASCII: the euro sign is 0x80 there.
                                           Accepted{R"({"type":"char","pane":"controls","char":"€"})",
                                                    WebInputType::Char, PaneId::Controls, 0, 0, 0, 0, 0, 0x80}));

struct Refused {
    // A std::string, not a pointer as in the other table, because the oversized message is put
    // together at run time.
    std::string message;
    uint16_t code;
};

// Separate from the accepting suite because its rows need only a message and a code.
class DecoderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(DecoderRefuses, WithTheCloseCodeThatSaysWhy) {
    const Refused& c = GetParam();
    auto decoded = decodeWebInput(QByteArray::fromStdString(c.message));
    ASSERT_TRUE(std::holds_alternative<WebInputRefusal>(decoded)) << c.message;
    // Only the code is compared, so the wording of the reason can change freely.
    EXPECT_EQ(std::get<WebInputRefusal>(decoded).closeCode, c.code) << c.message;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, DecoderRefuses,
    ::testing::Values(Refused{"", close_code::InvalidPayload}, Refused{"not json", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"controls","x":1,"y":2)", close_code::InvalidPayload},
                      Refused{R"([{"type":"down"}])", close_code::InvalidPayload},
                      Refused{R"({"type":"scroll","pane":"controls"})", close_code::Unsupported},
                      Refused{R"({"pane":"controls","x":1,"y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":7,"pane":"controls"})", close_code::InvalidPayload},
                      // Members the type does not use, or that nobody knows.
                      Refused{R"({"type":"down","pane":"controls","x":1,"y":2,"shell":"rm"})",
                              close_code::InvalidPayload},
                      Refused{R"({"type":"key","pane":"controls","key":"Enter","x":1})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"controls","block":1,"x":1,"y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"controls","x":1})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"controls","x":"1","y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"screen","x":1,"y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"block","x":1,"y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"block","block":0,"x":1,"y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":"down","pane":"block","block":1.5,"x":1,"y":2})", close_code::InvalidPayload},
                      Refused{R"({"type":"key","pane":"controls","key":"F5"})", close_code::InvalidPayload},
                      Refused{R"({"type":"key","pane":"controls","key":13})", close_code::InvalidPayload},
                      Refused{R"({"type":"char","pane":"controls","char":"ab"})", close_code::InvalidPayload},
                      Refused{R"({"type":"char","pane":"controls","char":"\r"})", close_code::InvalidPayload},
                      Refused{R"({"type":"char","pane":"controls","char":"\u0000"})", close_code::InvalidPayload},
                      Refused{R"({"type":"char","pane":"controls","char":"ж"})", close_code::InvalidPayload},
                      Refused{R"({"type":"wheel","pane":"controls","amount":"up"})", close_code::InvalidPayload},
                      Refused{R"({"type":"wheel","pane":"controls"})", close_code::InvalidPayload},
                      Refused{R"({"type":"char","pane":"controls","char":")" + std::string(5000, 'a') + R"("})",
                              close_code::TooBig}));

} // namespace
} // namespace tarvo::gateway
