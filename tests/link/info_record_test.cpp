/*
 * Checks the coding that carries a report payload as characters, each holding six bits as a value
 * plus 32. encode() builds a whole record, and the other functions read its header, payload and
 * checksum back. PayloadDecoder has to be started with an output and the payload length before it
 * is fed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/reports/info_record.h"

namespace tarvo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes decodeChars(const Bytes& chars, size_t length) {
    Bytes out;
    info_record::PayloadDecoder decoder;
    decoder.start(&out, length);
    for (uint8_t c : chars)
        if (!decoder.feed(c)) break;
    return out;
}

TEST(InfoRecord, WorkedExampleOfAValueReport) {
    const Bytes record = info_record::encode(3, {1, 2, 3});
    // 100 is "d", the first 35 is type 3 + 32 and the second is length 3 + 32. 101 is "e", and 1
    // XOR 2 XOR 3 = 0 makes both checksum characters 32.
    EXPECT_EQ(record, (Bytes{100, 35, 35, 33, 34, 35, 32, 101, 32, 32}));
    EXPECT_EQ(decodeChars({33, 34, 35, 32}, 3), (Bytes{1, 2, 3}));
}

TEST(InfoRecord, SixBitGroupsAndShortLastGroup) {
    struct Case {
        Bytes payload;
        Bytes chars;
    };
    // Low bits go first: 171 gives its low six bits, 43 + 32 = 75, and then its top two bits,
    // binary 10, at the upper end of the next group, 32 + 32 = 64.
    const Case cases[] = {
        {{255, 128, 127}, {95, 80, 67, 63}},
        {{171}, {75, 64}},
        {{1, 2}, {33, 34, 32}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeChars(c.chars, c.payload.size()), c.payload);
        const Bytes record = info_record::encode(5, c.payload);
        EXPECT_EQ(Bytes(record.begin() + 3, record.begin() + 3 + static_cast<long>(c.chars.size())), c.chars);
        EXPECT_EQ(info_record::charCount(c.payload.size()), c.chars.size());
    }
}

TEST(InfoRecord, HeaderBytes) {
    struct Case {
        uint8_t h;
        bool valid;
        int type;
        int lengthBytes;
    };
    // The header less 32 holds the type in its low four bits and the count of length bytes less
    // one above them: 52 - 32 = 20 is type 4 with 2 length bytes. At 80 that upper part reaches 3,
    // which is refused.
    const Case cases[] = {
        {33, true, 1, 1}, {65, true, 1, 3}, {80, false, 0, 0}, {31, false, 0, 0},
        {35, true, 3, 1}, {52, true, 4, 2}, {79, true, 15, 3}, {101, false, 0, 0}, // "e" of "delete"
    };
    for (const auto& c : cases) {
        const auto header = info_record::parseHeader(c.h);
        ASSERT_EQ(header.has_value(), c.valid) << int(c.h);
        if (header) {
            EXPECT_EQ(header->type, c.type);
            EXPECT_EQ(header->lengthBytes, c.lengthBytes);
        }
    }
}

TEST(InfoRecord, ChecksumOfTheTrailer) {
    const Bytes payload = {0x5A, 0xC3, 0x01};
    const uint8_t sum = info_record::checksum(payload.data(), payload.size());
    EXPECT_EQ(sum, 0x5A ^ 0xC3 ^ 0x01);
    const Bytes record = info_record::encode(2, payload);
    const size_t n = record.size();
    EXPECT_EQ(record[n - 3], 'e');
    EXPECT_EQ(info_record::receivedChecksum(record[n - 2], record[n - 1]), sum);
    EXPECT_EQ(info_record::checksum(nullptr, 0), 0);
    // A meter report carries no trailer.
    EXPECT_EQ(info_record::encode(1, {7}).size(), 3u + 2u);
}

TEST(InfoRecord, LongPayloadsUseMoreLengthBytes) {
    const Bytes payload(200, 0x42);
    const Bytes record = info_record::encode(2, payload);
    const auto header = info_record::parseHeader(record[1]);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->lengthBytes, 2);
    // One length character holds at most 63, so 200 needs two, low bits first: 8 + (3 << 6).
    EXPECT_EQ((record[2] - 32) | ((record[3] - 32) << 6), 200);
}

TEST(InfoRecord, ReRequestsByType) {
    EXPECT_EQ(info_record::reRequestLine(2), "presetinfo on");
    EXPECT_EQ(info_record::reRequestLine(4), "versioninfo on");
    EXPECT_EQ(info_record::reRequestLine(6), "partinfo on");
    EXPECT_EQ(info_record::reRequestLine(7), "timeinfo on");
    EXPECT_EQ(info_record::reRequestLine(9), "triggerinfo on");
    for (int type : {0, 1, 3, 5, 8, 15}) EXPECT_TRUE(info_record::reRequestLine(type).empty());
}

} // namespace
} // namespace tarvo
