// The frame message: what is encoded decodes to the same pictures, and
// bytes that are no frame are refused whatever part of them is wrong.
#include <gtest/gtest.h>

#include <QtEndian>
#include <functional>
#include <ostream>

#include "gateway/web/panel_frame.h"

namespace tarvo::gateway {
namespace {

// Three panes; the controls' atlas holds two rectangles side by side.
PanelFrame threePanes() {
    // The controls' atlas is 12 wide because its rectangles are 5 and 7 wide, and 9 high for the
    // taller one. The PNGs are plain filler bytes: the message carries them without looking
    // inside, and only their lengths of 10, 1 and 3000 matter to the offsets below. A change to
    // any of this moves those offsets.
    PanelFrame frame;
    frame.scale = 2;
    frame.pictures = {
        {{PaneId::Meters, 0}, QSize(320, 240), {{QRect(0, 0, 320, 240), QPoint(0, 0)}}, QByteArray("meters-png")},
        {{PaneId::Controls, 0},
         QSize(12, 9),
         {{QRect(0, 0, 5, 9), QPoint(17, 33)}, {QRect(5, 0, 7, 4), QPoint(200, 100)}},
         QByteArray("c")},
        {{PaneId::Block, 7}, QSize(26, 25), {{QRect(0, 0, 26, 25), QPoint(300, 200)}}, QByteArray(3000, 'b')}};
    return frame;
}

TEST(PanelFrame, DecodesToWhatWasEncoded) {
    const PanelFrame sent = threePanes();
    const QByteArray bytes = encodePanelFrame(sent);
    ASSERT_FALSE(bytes.isEmpty());
    const auto got = decodePanelFrame(bytes);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->scale, sent.scale);
    // Has to stop the test on a difference, since the loop indexes both lists.
    ASSERT_EQ(got->pictures.size(), sent.pictures.size());
    for (size_t i = 0; i < sent.pictures.size(); ++i) {
        EXPECT_EQ(got->pictures[i].pane, sent.pictures[i].pane) << i;
        EXPECT_EQ(got->pictures[i].atlasSize, sent.pictures[i].atlasSize) << i;
        EXPECT_EQ(got->pictures[i].entries, sent.pictures[i].entries) << i;
        EXPECT_EQ(got->pictures[i].png, sent.pictures[i].png) << i;
    }
}

// Offsets in the message of threePanes().
constexpr int kFirstPicture = kFrameHeaderBytes;
// Within a picture's header the pane is at 0, the block number at 2, the atlas's width at 4, its
// height at 6, the entry count at 8 and the PNG's length, in 32 bits, at 10.
constexpr int kFirstPngLength = kFirstPicture + 10;
// Steps over the first picture: its header, its one entry and its PNG. The 10 here is the length
// of that PNG, not the field offset of the line above.
constexpr int kSecondPicture = kFirstPicture + kPictureHeaderBytes + kEntryBytes + 10;
constexpr int kSecondEntries = kSecondPicture + kPictureHeaderBytes;
// Two entries and the one byte of the second picture's PNG lie between.
constexpr int kThirdPicture = kSecondEntries + 2 * kEntryBytes + 1;

// Reads the raw bytes at fixed offsets instead of decoding them. Encoder and decoder could change
// together and still agree with each other, while a page that reads the old layout would break.
TEST(PanelFrame, HeadersAreWhereAPageReadsThem) {
    const QByteArray bytes = encodePanelFrame(threePanes());
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(at[0], kFrameVersion);
    EXPECT_EQ(at[1], 2);
    EXPECT_EQ(qFromBigEndian<quint16>(at + 2), 3);
    // The second picture follows the first's PNG.
    const uchar* second = at + kSecondPicture;
    EXPECT_EQ(second[0], kFrameControls);
    EXPECT_EQ(qFromBigEndian<quint16>(second + 4), 12) << "atlas width";
    EXPECT_EQ(qFromBigEndian<quint16>(second + 6), 9) << "atlas height";
    EXPECT_EQ(qFromBigEndian<quint16>(second + 8), 2) << "entries";
    EXPECT_EQ(qFromBigEndian<quint32>(second + 10), 1u) << "PNG bytes";
    // The second entry of the second picture. An entry is six 16-bit numbers, big-endian: x, y,
    // width and height in the atlas, then x and y in the pane.
    const uchar* entry = at + kSecondEntries + kEntryBytes;
    const int expected[] = {5, 0, 7, 4, 200, 100};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(qFromBigEndian<quint16>(entry + 2 * i), expected[i]) << "field " << i;
    EXPECT_EQ(at[kThirdPicture], kFrameBlock);
    // Four entries in all, 1 + 2 + 1, and the three PNG lengths; nothing pads or ends the message.
    EXPECT_EQ(bytes.size(), kFrameHeaderBytes + 3 * kPictureHeaderBytes + 4 * kEntryBytes + 10 + 1 + 3000);
}

// One change that makes a good frame impossible to send. Each case starts from a fresh
// threePanes(), so the refusal can only come from that change.
struct Unencodable {
    const char* what;
    std::function<void(PanelFrame&)> spoil;
};

void PrintTo(const Unencodable& c, std::ostream* out) { *out << c.what; }

class PanelFrameWontEncode : public ::testing::TestWithParam<Unencodable> {};

TEST_P(PanelFrameWontEncode, AFrameThatFitsNoMessage) {
    PanelFrame frame = threePanes();
    GetParam().spoil(frame);
    // The encoder tells of failure by an empty array, never by a message holding part of the
    // frame.
    EXPECT_TRUE(encodePanelFrame(frame).isEmpty()) << GetParam().what;
}

// An x of 70000 would wrap to 4464 in 16 bits and land in the wrong place without notice. The
// second entry is 7 wide: moved to 6 it ends at 13 in an atlas of 12, and moved to 4 it covers the
// last column of the first entry, which fills columns 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Frames, PanelFrameWontEncode,
    ::testing::Values(
        Unencodable{"no picture", [](PanelFrame& f) { f.pictures.clear(); }},
        Unencodable{"scale 0", [](PanelFrame& f) { f.scale = 0; }},
        Unencodable{"x beyond 16 bits", [](PanelFrame& f) { f.pictures[1].entries[0].pane.setX(70000); }},
        Unencodable{"a picture without entries", [](PanelFrame& f) { f.pictures[2].entries.clear(); }},
        Unencodable{"two pictures of one pane",
                    [](PanelFrame& f) {
                        // The same pane and number as the first picture; the two together are what
                        // may not occur twice.
                        f.pictures[2].pane = {PaneId::Meters, 0};
                    }},
        Unencodable{"an entry outside its atlas", [](PanelFrame& f) { f.pictures[1].entries[1].atlas.moveLeft(6); }},
        Unencodable{"entries overlapping", [](PanelFrame& f) { f.pictures[1].entries[1].atlas.moveLeft(4); }},
        Unencodable{"no PNG", [](PanelFrame& f) { f.pictures[0].png.clear(); }}));

// The counterpart for the decoder: one change to the bytes of a good message.
struct Malformed {
    const char* what;
    std::function<void(QByteArray&)> spoil;
};

void PrintTo(const Malformed& c, std::ostream* out) { *out << c.what; }

// Overwrites in place and checks no bounds, so the offset and the whole number must lie within the
// message. The byte order is that of the encoder.
void put16(QByteArray& b, int at, int v) { qToBigEndian(static_cast<quint16>(v), b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToBigEndian(v, b.data() + at); }
// Field i (0: atlas x ... 5: pane y) of entry e of the second picture.
int secondEntryField(int e, int i) { return kSecondEntries + e * kEntryBytes + 2 * i; }

class PanelFrameRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(PanelFrameRefuses, BytesThatAreNoFrame) {
    QByteArray bytes = encodePanelFrame(threePanes());
    // Shows that the message decodes before it is spoilt; otherwise a decoder that refused
    // everything would pass every case.
    ASSERT_TRUE(decodePanelFrame(bytes)) << "the unspoilt message";
    GetParam().spoil(bytes);
    EXPECT_FALSE(decodePanelFrame(bytes)) << GetParam().what;
}

// Counts that are too low are refused as well as those too high, because the bytes they leave out
// have to belong to something. For the second entry, x 6 + width 7 = 13 passes the atlas's 12 and
// y 6 + height 4 = 10 passes its 9. A PNG length of 0xFFFFFFFF is the largest the field holds, and
// would wrap if added to an offset in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Messages, PanelFrameRefuses,
    ::testing::Values(
        Malformed{"empty", [](QByteArray& b) { b.clear(); }},
        Malformed{"header only in part", [](QByteArray& b) { b.truncate(3); }},
        Malformed{"the version of separate patches", [](QByteArray& b) { b[0] = 2; }},
        Malformed{"a later version", [](QByteArray& b) { b[0] = kFrameVersion + 1; }},
        Malformed{"scale 0", [](QByteArray& b) { b[1] = 0; }},
        Malformed{"no picture", [](QByteArray& b) { put16(b, 2, 0); }},
        Malformed{"more pictures than sent", [](QByteArray& b) { put16(b, 2, 4); }},
        Malformed{"fewer pictures than sent", [](QByteArray& b) { put16(b, 2, 2); }},
        Malformed{"unknown pane", [](QByteArray& b) { b[kFirstPicture] = 9; }},
        Malformed{"a second picture of a pane",
                  [](QByteArray& b) {
                      // Turns the third picture's block into the controls. Its number 7 has to
                      // become 0 too, or it would not name the same pane as the second picture.
                      b[kThirdPicture] = kFrameControls;
                      put16(b, kThirdPicture + 2, 0);
                  }},
        Malformed{"a block number on the meters", [](QByteArray& b) { put16(b, kFirstPicture + 2, 7); }},
        Malformed{"no atlas width", [](QByteArray& b) { put16(b, kFirstPicture + 4, 0); }},
        Malformed{"no atlas height", [](QByteArray& b) { put16(b, kFirstPicture + 6, 0); }},
        Malformed{"no entries", [](QByteArray& b) { put16(b, kFirstPicture + 8, 0); }},
        // The entry count runs into the PNG or the next picture: its bytes read as entries.
        Malformed{"more entries than sent", [](QByteArray& b) { put16(b, kSecondPicture + 8, 3); }},
        Malformed{"fewer entries than sent", [](QByteArray& b) { put16(b, kSecondPicture + 8, 1); }},
        Malformed{"entries past the end", [](QByteArray& b) { put16(b, kSecondPicture + 8, 0xFFFF); }},
        Malformed{"an entry without width", [](QByteArray& b) { put16(b, secondEntryField(0, 2), 0); }},
        Malformed{"an entry without height", [](QByteArray& b) { put16(b, secondEntryField(1, 3), 0); }},
        Malformed{"an entry past the atlas's right", [](QByteArray& b) { put16(b, secondEntryField(1, 0), 6); }},
        Malformed{"an entry past the atlas's bottom", [](QByteArray& b) { put16(b, secondEntryField(1, 1), 6); }},
        Malformed{"an entry wider than the atlas", [](QByteArray& b) { put16(b, secondEntryField(1, 2), 13); }},
        Malformed{"entries overlapping", [](QByteArray& b) { put16(b, secondEntryField(1, 0), 4); }},
        Malformed{"no PNG", [](QByteArray& b) { put32(b, kFirstPngLength, 0); }},
        Malformed{"PNG past the end", [](QByteArray& b) { put32(b, kFirstPngLength, 0xFFFFFFFFu); }},
        Malformed{"last PNG cut short", [](QByteArray& b) { b.chop(1); }},
        Malformed{"last picture header cut", [](QByteArray& b) { b.truncate(kThirdPicture + 5); }},
        Malformed{"last picture's entry cut",
                  [](QByteArray& b) { b.truncate(kThirdPicture + kPictureHeaderBytes + kEntryBytes - 1); }},
        Malformed{"a byte left over", [](QByteArray& b) { b.append('\0'); }}));

} // namespace
} // namespace tarvo::gateway
