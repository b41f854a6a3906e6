/*
 * Pins down the byte format of the connection file: one plain format byte, then scrambled records,
 * then an end record. Small helpers build the plain bytes by hand and scramble them, so the
 * decoder can be fed forms that the encoder would not write. Other tests compare the encoder with
 * fixed bytes, since a round trip alone would miss a change made to both directions at once. The
 * scrambler carries its state from byte to byte, so writer and reader have to process the same
 * bytes in the same order from the start.
 */
#include "connection/connection_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "connection/connection_database.h"
#include "connection/connection_scrambler.h"

namespace tarvo {
namespace {

// Takes ints because values above 0x7f would not fit a signed char inside braces. The cast turns
// them into bytes.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Scrambles plain record bytes after a format byte, as a writer of the file does.
std::string scrambledFile(const std::vector<uint8_t>& plain, uint8_t formatByte = 1) {
    // The format byte goes out as it is and does not move the scrambler on. The sequence begins
    // with the first record byte.
    std::string out(1, static_cast<char>(formatByte));
    ConnectionScrambler s;
    for (uint8_t b : plain) out.push_back(static_cast<char>(s.scramble(b)));
    return out;
}

// The length byte counts the closing zero as well: "555" becomes 4, '5', '5', '5', 0, and an empty
// text becomes 1, 0. The text must therefore have at most 254 bytes.
void appendText(std::vector<uint8_t>& v, std::string_view text) {
    v.push_back(static_cast<uint8_t>(text.size() + 1));
    v.insert(v.end(), text.begin(), text.end());
    v.push_back(0);
}

// The order of the fields is the file format and must match the decoder. A record takes 12 bytes
// plus the lengths of its five texts, so one with just the name "Lab" has 15.
void appendRecord(std::vector<uint8_t>& v, const ConnectionEntry& e) {
    appendText(v, e.name);
    appendText(v, e.phone);
    appendText(v, e.password);
    v.push_back(e.comPort);
    v.push_back(e.useEthernet ? 1 : 0);
    appendText(v, e.ipAddress);
    appendText(v, e.modemInit);
}

// Laid out like an ordinary record, with empty texts and 255 in both the port and the Ethernet
// byte. Empty texts alone do not end the file, as an unnamed entry on port 1 is still read as an
// entry.
void appendEnd(std::vector<uint8_t>& v) {
    for (int i = 0; i < 3; ++i) appendText(v, "");
    v.push_back(255);
    v.push_back(255);
    appendText(v, "");
    appendText(v, "");
}

ConnectionEntry entry(std::string name, int port = 1, bool ethernet = false) {
    ConnectionEntry e;
    e.name = std::move(name);
    e.comPort = static_cast<uint8_t>(port);
    e.useEthernet = ethernet;
    return e;
}

TEST(ConnectionScrambler, UnscrambleUndoesScrambleAcrossAStream) {
    ConnectionScrambler writer;
    ConnectionScrambler reader;
    for (int i = 0; i < 600; ++i) {
        // Multiplying by 37 alone would repeat the values after 256 steps. The shifted part moves
        // them by 32 each time, so the stream does not fall into that short period.
        const auto plain = static_cast<uint8_t>(i * 37 + (i >> 3));
        EXPECT_EQ(reader.unscramble(writer.scramble(plain)), plain) << i;
    }
}

TEST(ConnectionScrambler, ResetStartsTheSameSequenceAgain) {
    ConnectionScrambler s;
    const uint8_t first = s.scramble(0x41);
    // This byte is scrambled only to move the state on. Without the reset, the next 0x41 would
    // continue from there.
    s.scramble(0x42);
    s.reset();
    EXPECT_EQ(s.scramble(0x41), first);
}

TEST(ConnectionFile, EmptyDatabaseIsThirteenKnownBytes) {
    ConnectionDatabase db;
    // Worked out bit by bit for key 0xB8 (register starts at 0x46).
    EXPECT_EQ(connection_file::encode(db),
              bytesOf({0x01, 0x17, 0x61, 0x92, 0x9d, 0xd1, 0x12, 0x8a, 0xee, 0x97, 0x59, 0x40, 0x1c}));
}

TEST(ConnectionFile, OneRecordMatchesItsKnownBytes) {
    ConnectionDatabase db;
    // An entry without an address keeps its Ethernet flag. The expected 28 bytes are 1 for the
    // format, 15 for the record and 12 for the end.
    db.add("Lab", "", "", 2, true, "", "");
    EXPECT_EQ(connection_file::encode(db),
              bytesOf({0x01, 0xa2, 0x58, 0x51, 0xa8, 0xad, 0x18, 0x5c, 0x84, 0x8d, 0x05, 0xb5, 0x44, 0xa9,
                       0xad, 0x69, 0x89, 0x52, 0xc8, 0x3f, 0x85, 0xfc, 0x6c, 0x13, 0xa5, 0x72, 0x46, 0x4b}));
}

TEST(ConnectionFile, RoundTripKeepsEveryFieldAndOrderAndLeavesPasswordsOut) {
    ConnectionDatabase db;
    db.add("Studio A", "5551234", "s3cret", 2, false, "", "ATX3");
    // The byte 0xB5 on its own is not valid UTF-8. Texts have to pass through as raw bytes,
    // without conversion.
    db.add("Tower \xB5", "", "", 4, true, "10.0.0.7:2323", "");
    db.add("", "", "", 1, false, "", "");
    ConnectionDatabase back;
    ASSERT_TRUE(connection_file::decode(connection_file::encode(db), back));
    ASSERT_EQ(back.size(), 3u);
    auto it = back.entries().begin();
    ConnectionEntry first = db.entries().front();
    // The normal encoder leaves the password out, so it is cleared in the expected entry. The
    // other two have none and can be compared as they are.
    first.password.clear();
    EXPECT_EQ(*it++, first);
    EXPECT_EQ(*it++, *std::next(db.entries().begin()));
    EXPECT_EQ(*it, db.entries().back());
    EXPECT_EQ(connection_file::encode(db).find("s3cret"), std::string::npos);

    ConnectionDatabase legacy;
    // The password field exists in both forms of the file and the decoder reads whatever it holds,
    // so files that do contain passwords still load.
    ASSERT_TRUE(connection_file::decode(connection_file::encodeWithPasswords(db), legacy));
    EXPECT_EQ(legacy.entries().front().password, "s3cret");
}

TEST(ConnectionFile, FormatByteIsNotLookedAt) {
    std::vector<uint8_t> plain;
    appendRecord(plain, entry("A"));
    appendEnd(plain);
    // Only the first byte differs between these runs. The decoder has to skip it without rejecting
    // unknown values.
    for (int format : {0, 1, 7, 255}) {
        ConnectionDatabase db;
        EXPECT_TRUE(connection_file::decode(scrambledFile(plain, static_cast<uint8_t>(format)), db));
        EXPECT_EQ(db.size(), 1u) << format;
    }
}

TEST(ConnectionFile, CutInTheThirdRecordKeepsTwoEntries) {
    ConnectionDatabase db;
    db.add("one", "", "", 1, false, "", "");
    db.add("two", "", "", 2, false, "", "");
    db.add("three", "", "", 3, true, "1.2.3.4", "");
    const std::string full = connection_file::encode(db);
    // Records of "one" and "two" are 16 and 16 bytes after the format byte;
    // cut the third one in its phone field.
    const std::string cut = full.substr(0, 1 + 16 + 16 + 8);
    ConnectionDatabase back;
    // The result says whether the end record was reached. Entries read before the cut are added
    // all the same, so a caller may find usable entries after a false result.
    EXPECT_FALSE(connection_file::decode(cut, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.entries().front().name, "one");
    EXPECT_EQ(back.entries().back().name, "two");
}

TEST(ConnectionFile, CutAnywhereNeverKeepsMoreThanWasWhole) {
    ConnectionDatabase db;
    db.add("alpha", "1", "", 1, false, "", "AT");
    db.add("beta", "", "", 2, true, "10.1.1.1", "");
    const std::string full = connection_file::encode(db);
    // Up to the length byte of the end record's last text; only its zero byte may be missing.
    for (size_t n = 0; n + 1 < full.size(); ++n) {
        ConnectionDatabase back;
        EXPECT_FALSE(connection_file::decode(full.substr(0, n), back)) << n;
        EXPECT_LE(back.size(), 2u);
    }
}

TEST(ConnectionFile, EndRecordStopsTheReadEvenWithBytesAfterIt) {
    std::vector<uint8_t> plain;
    appendRecord(plain, entry("kept"));
    appendEnd(plain);
    // A second, valid record after the end shows that reading stops at the end record and not at
    // the end of the data.
    appendRecord(plain, entry("after the end"));
    appendEnd(plain);
    ConnectionDatabase db;
    EXPECT_TRUE(connection_file::decode(scrambledFile(plain), db));
    ASSERT_EQ(db.size(), 1u);
    EXPECT_EQ(db.entries().front().name, "kept");
}

TEST(ConnectionFile, OddLengthFieldsKeepTheReaderInStep) {
    struct Case {
        const char* what;
        std::vector<uint8_t> nameField;
        std::string expectedName;
    };
    // The length byte alone decides how far the reader moves, and the first zero only decides
    // where the text ends. For 5, 'x', 0, 'y', 'z', 0 the name is "x", but all five bytes are used
    // up. Stopping at the zero would take 'y' as the next length.
    const std::vector<Case> cases = {
        {"L = 0", {0}, ""},
        {"no zero among the L bytes", {3, 'a', 'b', 'c'}, "abc"},
        {"zero inside, bytes after it", {5, 'x', 0, 'y', 'z', 0}, "x"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> plain = c.nameField;
        appendText(plain, "555");
        appendText(plain, "");
        plain.push_back(3);
        plain.push_back(0);
        appendText(plain, "");
        appendText(plain, "ATZ");
        // The record after the odd field is the real check: were the reader off by a single byte,
        // its name and flag would come out wrong.
        appendRecord(plain, entry("second", 4, true));
        appendEnd(plain);
        ConnectionDatabase db;
        EXPECT_TRUE(connection_file::decode(scrambledFile(plain), db)) << c.what;
        ASSERT_EQ(db.size(), 2u) << c.what;
        const ConnectionEntry& first = db.entries().front();
        EXPECT_EQ(first.name, c.expectedName) << c.what;
        EXPECT_EQ(first.phone, "555") << c.what;
        EXPECT_EQ(first.comPort, 3) << c.what;
        EXPECT_EQ(first.modemInit, "ATZ") << c.what;
        EXPECT_EQ(db.entries().back().name, "second") << c.what;
        EXPECT_TRUE(db.entries().back().useEthernet) << c.what;
    }
}

TEST(ConnectionFile, OverlongTextsAreCutToTheFieldLimit) {
    ConnectionDatabase db;
    // One text is over the limit and one exactly on it. With the closing zero, 254 bytes give the
    // length 255, the most one byte can hold, so the name loses 46 of its 300 bytes and the
    // address none.
    db.add(std::string(300, 'n'), "", "", 1, false, std::string(254, 'i'), "");
    ConnectionDatabase back;
    ASSERT_TRUE(connection_file::decode(connection_file::encode(db), back));
    EXPECT_EQ(back.entries().front().name, std::string(254, 'n'));
    EXPECT_EQ(back.entries().front().ipAddress, std::string(254, 'i'));
}

} // namespace
} // namespace tarvo
