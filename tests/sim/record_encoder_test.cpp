/*
 * Checks the text form of records against worked numbers and against StreamReader, a decoder that
 * shares no code with the encoder here. The early tests fix the parts of a record: marker, type
 * and length header, six-bit payload and checksum trailer. The later ones send whole records
 * through the reader, including one with a spoilt checksum and 200 pseudo-random ones.
 */
#include "sim/record_encoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "sim/support/stream_reader.h"

namespace tarvo::sim {
namespace {

// The cast matters where char is signed: byte 255 would otherwise become -1.
std::vector<int> bytesOf(const std::string& s) {
    std::vector<int> v;
    for (char c : s) v.push_back(static_cast<unsigned char>(c));
    return v;
}

// Builds the string byte by byte, so a zero is kept instead of ending it as in a C literal.
std::string payloadOf(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// 100 is 'd'; the first 35 is 32 + type 3 and the second is 32 + length 3. Then come four payload
// characters, 101 for 'e', and two 32s because 1 ^ 2 ^ 3 is 0.
TEST(RecordEncoder, ValueRecordOfOneTwoThreeMatchesTheWorkedExample) {
    EXPECT_EQ(bytesOf(encodeRecord(3, payloadOf({1, 2, 3}))),
              (std::vector<int>{100, 35, 35, 33, 34, 35, 32, 101, 32, 32}));
}

struct SixBitCase {
    std::vector<int> payload;
    std::vector<int> chars;
};

void PrintTo(const SixBitCase& c, std::ostream* os) {
    *os << c.payload.size() << " bytes";
    for (int b : c.payload) *os << " " << b;
}

class SixBit : public ::testing::TestWithParam<SixBitCase> {};

TEST_P(SixBit, EncodesThePayloadCharacters) {
    std::string payload;
    for (int b : GetParam().payload) payload += static_cast<char>(b);
    EXPECT_EQ(bytesOf(encodeSixBit(payload)), GetParam().chars);
}

// The low six bits of a byte go first. 255 gives 63, so 95; its top two bits and the low four of
// 128 give 48, so 80; the high four of 128 and the low two of 127 give 35, so 67; the rest of 127
// is 31, so 63.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, SixBit,
                         ::testing::Values(SixBitCase{{255, 128, 127}, {95, 80, 67, 63}}, SixBitCase{{171}, {75, 64}},
                                           SixBitCase{{1, 2, 3}, {33, 34, 35, 32}}, SixBitCase{{0, 0}, {32, 32, 32}},
                                           SixBitCase{{}, {}}));

TEST(RecordEncoder, HeaderAnnouncesTypeAndNumberOfLengthBytes) {
    struct Case {
        std::size_t length;
        int header;
        std::vector<int> lengthChars;
    };
    // The header is 32 + type + 16 for each length character beyond the first. Length 64 needs
    // two, low six bits first: 0 and 1, sent as 32 and 33, under header 32 + 3 + 16 = 51.
    const Case cases[] = {
        {0, 35, {32}}, {63, 35, {95}}, {64, 51, {32, 33}}, {4095, 51, {95, 95}}, {4096, 67, {32, 32, 33}},
    };
    for (const Case& c : cases) {
        const std::string rec = encodeRecord(3, std::string(c.length, 'x'));
        ASSERT_GE(rec.size(), 2 + c.lengthChars.size()) << c.length;
        EXPECT_EQ(static_cast<unsigned char>(rec[1]), c.header) << c.length;
        EXPECT_EQ(bytesOf(rec.substr(2, c.lengthChars.size())), c.lengthChars) << c.length;
    }
}

// Type 1 ends right after its payload, so a reader must know the type to find the end.
TEST(RecordEncoder, MeterRecordsHaveNoTrailer) {
    const std::string rec = encodeRecord(1, payloadOf({171}));
    EXPECT_EQ(bytesOf(rec), (std::vector<int>{100, 33, 33, 75, 64}));
}

TEST(RecordEncoder, ChecksumCharactersCarryTheLowAndHighNibble) {
    const std::string rec = encodeRecord(2, payloadOf({0xA5}));
    ASSERT_EQ(rec.size(), 8u);
    EXPECT_EQ(rec[5], 'e');
    EXPECT_EQ(static_cast<unsigned char>(rec[6]), 32 + 0x5);
    EXPECT_EQ(static_cast<unsigned char>(rec[7]), 32 + 0xA);
}

TEST(RecordEncoder, CorruptedChecksumIsDetectedByAClient) {
    testing::StreamReader reader;
    auto got = reader.feed(encodeRecord(2, "hello", true) + "\r\n" + encodeRecord(2, "hello") + "\r\n");
    // The spoilt record is still delivered as a record, and the one behind it is found intact.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].checksumOk);
    EXPECT_TRUE(got[1].checksumOk);
    EXPECT_EQ(got[1].payload, "hello");
}

TEST(RecordEncoder, RandomPayloadsSurviveAnIndependentDecoder) {
    // The fixed seed gives the same payloads on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    for (int round = 0; round < 200; ++round) {
        const int type = static_cast<int>(rng() % 16);
        std::string payload(rng() % 300, '\0');
        for (char& c : payload) c = static_cast<char>(rng() & 0xFF);
        testing::StreamReader reader;
        const auto got = reader.feed(encodeRecord(type, payload) + "\r\n");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(got[0].isRecord);
        EXPECT_EQ(got[0].type, type);
        EXPECT_EQ(got[0].payload, payload);
        EXPECT_TRUE(got[0].checksumOk);
    }
}

// 32 to 95 leaves out control characters as well as 'd' (100) and 'e' (101), so payload text
// cannot be taken for a line end or a marker.
TEST(RecordEncoder, PayloadCharactersStayInTheSixBitRange) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (char c : encodeSixBit(all)) {
        EXPECT_GE(static_cast<unsigned char>(c), 32);
        EXPECT_LE(static_cast<unsigned char>(c), 95);
    }
}

} // namespace
} // namespace tarvo::sim
