// The frame message: what is encoded decodes to the same patches, and
// bytes that are no frame are refused whatever part of them is wrong.
#include <gtest/gtest.h>

#include <QtEndian>
#include <functional>

#include "gateway/web/panel_frame.h"

namespace tarvo::gateway {
namespace {

PanelFrame threePanes() {
    PanelFrame frame;
    frame.scale = 2;
    frame.patches = {{{PaneId::Meters, 0}, QRect(0, 0, 320, 240), QByteArray("meters-png")},
                     {{PaneId::Controls, 0}, QRect(17, 33, 5, 9), QByteArray("c")},
                     {{PaneId::Block, 7}, QRect(300, 200, 26, 25), QByteArray(3000, 'b')}};
    return frame;
}

TEST(PanelFrame, DecodesToWhatWasEncoded) {
    const PanelFrame sent = threePanes();
    const QByteArray bytes = encodePanelFrame(sent);
    ASSERT_FALSE(bytes.isEmpty());
    const auto got = decodePanelFrame(bytes);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->scale, sent.scale);
    ASSERT_EQ(got->patches.size(), sent.patches.size());
    for (size_t i = 0; i < sent.patches.size(); ++i) {
        EXPECT_EQ(got->patches[i].pane, sent.patches[i].pane) << i;
        EXPECT_EQ(got->patches[i].rect, sent.patches[i].rect) << i;
        EXPECT_EQ(got->patches[i].png, sent.patches[i].png) << i;
    }
}

TEST(PanelFrame, HeadersAreWhereAPageReadsThem) {
    const QByteArray bytes = encodePanelFrame(threePanes());
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(at[0], kFrameVersion);
    EXPECT_EQ(at[1], 2);
    EXPECT_EQ(qFromBigEndian<quint16>(at + 2), 3);
    // The second patch follows the first's PNG.
    const uchar* second = at + kFrameHeaderBytes + kPatchHeaderBytes + 10;
    EXPECT_EQ(second[0], kFrameControls);
    EXPECT_EQ(qFromBigEndian<quint16>(second + 4), 17);
    EXPECT_EQ(qFromBigEndian<quint16>(second + 6), 33);
    EXPECT_EQ(qFromBigEndian<quint16>(second + 8), 5);
    EXPECT_EQ(qFromBigEndian<quint16>(second + 10), 9);
    EXPECT_EQ(qFromBigEndian<quint32>(second + 12), 1u);
    EXPECT_EQ(bytes.size(), kFrameHeaderBytes + 3 * kPatchHeaderBytes + 10 + 1 + 3000);
}

TEST(PanelFrame, AFrameThatFitsNoMessageIsNotEncoded) {
    PanelFrame none;
    EXPECT_TRUE(encodePanelFrame(none).isEmpty()) << "no patch";
    PanelFrame far = threePanes();
    far.patches[1].rect = QRect(70000, 0, 5, 5);
    EXPECT_TRUE(encodePanelFrame(far).isEmpty()) << "x beyond 16 bits";
    PanelFrame scale = threePanes();
    scale.scale = 0;
    EXPECT_TRUE(encodePanelFrame(scale).isEmpty()) << "scale 0";
}

// Offsets in the message of threePanes().
constexpr int kFirstPatch = kFrameHeaderBytes;
constexpr int kFirstPngLength = kFirstPatch + 12;
constexpr int kLastPatch = kFrameHeaderBytes + 2 * kPatchHeaderBytes + 10 + 1;

struct Malformed {
    const char* what;
    std::function<void(QByteArray&)> spoil;
};

void put16(QByteArray& b, int at, int v) { qToBigEndian(static_cast<quint16>(v), b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToBigEndian(v, b.data() + at); }

class PanelFrameRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(PanelFrameRefuses, BytesThatAreNoFrame) {
    QByteArray bytes = encodePanelFrame(threePanes());
    ASSERT_TRUE(decodePanelFrame(bytes)) << "the unspoilt message";
    GetParam().spoil(bytes);
    EXPECT_FALSE(decodePanelFrame(bytes)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PanelFrameRefuses,
    ::testing::Values(Malformed{"empty", [](QByteArray& b) { b.clear(); }},
                      Malformed{"header only in part", [](QByteArray& b) { b.truncate(3); }},
                      Malformed{"the old version", [](QByteArray& b) { b[0] = 1; }},
                      Malformed{"scale 0", [](QByteArray& b) { b[1] = 0; }},
                      Malformed{"no patch", [](QByteArray& b) { put16(b, 2, 0); }},
                      Malformed{"more patches than sent", [](QByteArray& b) { put16(b, 2, 4); }},
                      Malformed{"fewer patches than sent", [](QByteArray& b) { put16(b, 2, 2); }},
                      Malformed{"unknown pane", [](QByteArray& b) { b[kFirstPatch] = 9; }},
                      Malformed{"no width", [](QByteArray& b) { put16(b, kFirstPatch + 8, 0); }},
                      Malformed{"no height", [](QByteArray& b) { put16(b, kFirstPatch + 10, 0); }},
                      Malformed{"no PNG", [](QByteArray& b) { put32(b, kFirstPngLength, 0); }},
                      Malformed{"PNG past the end", [](QByteArray& b) { put32(b, kFirstPngLength, 0xFFFFFFFFu); }},
                      Malformed{"last PNG cut short", [](QByteArray& b) { b.chop(1); }},
                      Malformed{"last patch header cut", [](QByteArray& b) { b.truncate(kLastPatch + 5); }},
                      Malformed{"a byte left over", [](QByteArray& b) { b.append('\0'); }}));

} // namespace
} // namespace tarvo::gateway
