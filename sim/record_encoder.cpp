/*
 * Turns a payload of raw bytes into the printable record that goes on the wire. encodeRecord
 * writes the header and length, lets encodeSixBit pack the payload, and closes with the checksum
 * of the raw bytes, not of the encoded characters.
 */
#include "sim/record_encoder.h"

namespace tarvo::sim {

namespace {
char sixBitChar(unsigned v) { return static_cast<char>(32 + (v & 0x3F)); }
} // namespace

std::string encodeSixBit(std::string_view payload) {
    std::string out;
    out.reserve((payload.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < payload.size(); i += 3) {
        const std::size_t left = payload.size() - i;
        const unsigned b0 = static_cast<unsigned char>(payload[i]);
        const unsigned b1 = left > 1 ? static_cast<unsigned char>(payload[i + 1]) : 0;
        const unsigned b2 = left > 2 ? static_cast<unsigned char>(payload[i + 2]) : 0;
        // b0 = v0 | (v1 & 0x30) << 2; b1 = (v1 & 0x0F) | (v2 & 0x3C) << 2; b2 = (v2 & 0x03) | v3 << 2
        const unsigned v0 = b0 & 0x3F;
        // The top two bits of b0 join the low half of b1. The bytes 41 42 43 hex give 1, 18, 19,
        // 16, sent as "!230".
        const unsigned v1 = ((b0 >> 6) << 4) | (b1 & 0x0F);
        const unsigned v2 = ((b1 >> 4) << 2) | (b2 & 0x03);
        const unsigned v3 = b2 >> 2;
        out += sixBitChar(v0);
        out += sixBitChar(v1);
        // A missing byte counts as zero above, and the characters that would carry nothing but its
        // bits are left out.
        if (left > 1) out += sixBitChar(v2);
        if (left > 2) out += sixBitChar(v3);
    }
    return out;
}

std::uint8_t payloadChecksum(std::string_view payload) {
    std::uint8_t sum = 0;
    for (char c : payload) sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

std::string encodeRecord(int type, std::string_view payload, bool corruptChecksum) {
    // A longer payload is cut here, so the length bytes match what follows.
    const std::size_t length = payload.size() > kMaxRecordPayload ? kMaxRecordPayload : payload.size();
    payload = payload.substr(0, length);
    int lengthBytes = 1;
    if (length >= (1u << 6)) lengthBytes = 2;
    if (length >= (1u << 12)) lengthBytes = 3;

    std::string out;
    out.reserve(8 + (length * 4 + 2) / 3);
    out += 'd';
    out += static_cast<char>(32 + ((lengthBytes - 1) << 4) + (type & 15));
    // Low six bits go first: length 100 gives 36 and 1, sent as "D!".
    for (int i = 0; i < lengthBytes; ++i) out += sixBitChar(static_cast<unsigned>(length >> (6 * i)));
    out += encodeSixBit(payload);
    // Meter records end here, so corruptChecksum has no effect on them.
    if ((type & 15) != kMeterRecordType) {
        std::uint8_t sum = payloadChecksum(payload);
        // Flipping a fixed non-zero set of bits gives a different sum for every payload.
        if (corruptChecksum) sum ^= 0x5A;
        out += 'e';
        out += static_cast<char>(32 + (sum & 15));
        out += static_cast<char>(32 + (sum >> 4));
    }
    return out;
}

} // namespace tarvo::sim
