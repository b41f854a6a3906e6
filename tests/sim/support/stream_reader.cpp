/*
 * Splits the unit's output into records and text lines for the tests, however the bytes are cut up
 * between calls. feed() appends to buffer_, takes out each complete item and keeps an unfinished
 * rest for the next call. At a line start a 'd' is offered to tryRecord, which answers with a
 * decoded record, with a request for more bytes, or with "not a record", in which case the bytes
 * are read as a text line.
 */
#include "sim/support/stream_reader.h"

namespace tarvo::sim::testing {

// Returns false when more bytes are needed; sets consumed 0 when it is not a record.
bool StreamReader::tryRecord(std::size_t start, Received& out, std::size_t& consumed) const {
    consumed = 0;
    const std::string& b = buffer_;
    if (start + 2 > b.size()) return false;
    const int h = static_cast<unsigned char>(b[start + 1]);
    // 32 to 79 covers 16 types times one to three length characters. A word such as "done" is
    // ruled out here, as 'o' is 111.
    if (h < 32 || h > 79) return true; // ordinary text
    const int type = h & 15;
    const int lengthBytes = ((h - 32) >> 4) + 1;
    std::size_t pos = start + 2;
    if (pos + lengthBytes > b.size()) return false;
    std::size_t length = 0;
    for (int i = 0; i < lengthBytes; ++i)
        length |= static_cast<std::size_t>(static_cast<unsigned char>(b[pos + i]) - 32) << (6 * i);
    pos += lengthBytes;
    // Six-bit characters needed, rounded up: 1 byte takes 2, 2 take 3 and 3 take 4.
    const std::size_t chars = (8 * length + 5) / 6;
    std::vector<int> v;
    while (v.size() < chars) {
        if (pos >= b.size()) return false;
        const int c = static_cast<unsigned char>(b[pos++]);
        // Line ends inside the payload are skipped and do not count toward chars.
        if (c == 13 || c == 10) continue;
        if (c < 32 || c > 95) return true; // bad record: read as text
        v.push_back(c - 32);
    }
    std::string payload;
    // Four characters give three bytes, low bits first; the checks on length stop in the middle of
    // a group.
    for (std::size_t i = 0; payload.size() < length; i += 4) {
        auto at = [&](std::size_t k) { return k < v.size() ? v[k] : 0; };
        payload += static_cast<char>(at(i) | ((at(i + 1) & 0x30) << 2));
        if (payload.size() < length) payload += static_cast<char>((at(i + 1) & 0x0F) | ((at(i + 2) & 0x3C) << 2));
        if (payload.size() < length) payload += static_cast<char>((at(i + 2) & 0x03) | (at(i + 3) << 2));
    }
    bool ok = true;
    if (type != 1) {
        if (pos + 3 > b.size()) return false;
        unsigned sum = 0;
        for (char c : payload) sum ^= static_cast<unsigned char>(c);
        const unsigned c1 = static_cast<unsigned char>(b[pos + 1]);
        const unsigned c2 = static_cast<unsigned char>(b[pos + 2]);
        // The first character holds the low nibble above an offset of 32, which 0xDF removes; the
        // second holds the high one. For 0xA5 they are 37 and 42.
        const unsigned got = (c1 & 0xDF) | ((c2 & 0x0F) << 4);
        ok = b[pos] == 'e' && got == sum;
        pos += 3;
    }
    out.isRecord = true;
    out.type = type;
    out.payload = payload;
    out.checksumOk = ok;
    consumed = pos - start;
    return true;
}

std::vector<Received> StreamReader::feed(const std::string& bytes) {
    buffer_ += bytes;
    std::vector<Received> out;
    std::size_t pos = 0;
    for (;;) {
        // Skip a line end.
        while (pos < buffer_.size() && static_cast<unsigned char>(buffer_[pos]) < 32) {
            ++pos;
            atLineStart_ = true;
        }
        if (pos >= buffer_.size()) break;
        if (atLineStart_ && buffer_[pos] == 'd') {
            Received r;
            std::size_t consumed = 0;
            // pos stays on the 'd', so the next call parses this record again from its first byte.
            if (!tryRecord(pos, r, consumed)) break; // wait for more
            if (consumed > 0) {
                out.push_back(r);
                pos += consumed;
                // What follows directly on the same line is text, even if it starts with 'd'.
                atLineStart_ = false;
                continue;
            }
        }
        // A text line up to the next byte below 32.
        std::size_t end = pos;
        while (end < buffer_.size() && static_cast<unsigned char>(buffer_[end]) >= 32) ++end;
        if (end >= buffer_.size()) break; // line not finished yet
        Received r;
        r.line = buffer_.substr(pos, end - pos);
        out.push_back(r);
        pos = end;
        atLineStart_ = false;
    }
    // Drops what was delivered or skipped and keeps an unfinished item at the front of the buffer.
    buffer_.erase(0, pos);
    return out;
}

} // namespace tarvo::sim::testing
