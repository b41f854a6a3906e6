/*
 * Converts info records between raw bytes and the printable characters that carry them, three
 * bytes in four characters. encode() builds a whole record, while parseHeader() and PayloadDecoder
 * take one apart as its characters arrive. start() has to run before feed(), because it sets the
 * vector that the bytes go to; that vector must outlive the decoding.
 */
#include "link/reports/info_record.h"

namespace tarvo::info_record {

// The low four bits are the type and the rest gives the number of length characters, 1 to 3: 50
// means type 2 with two of them.
std::optional<Header> parseHeader(uint8_t h) {
    if (h < 32 || h > 79) return std::nullopt;
    return Header{h & 15, ((h - 32) >> 4) + 1};
}

uint8_t checksum(const uint8_t* payload, size_t length) {
    uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i) sum ^= payload[i];
    return sum;
}

void PayloadDecoder::start(std::vector<uint8_t>* out, size_t length) {
    out_ = out;
    out_->clear();
    length_ = length;
    produced_ = 0;
    have_ = 0;
}

void PayloadDecoder::emit(uint8_t byte) {
    if (produced_ < length_) {
        out_->push_back(byte);
        ++produced_;
    }
}

// Each character after the first of a group completes one byte, so a short last group needs no
// padding. Characters 37 and 80 hold 5 and 48, which give 5 | 192 = 197. False comes back with the
// character that completes the payload and for later ones.
bool PayloadDecoder::feed(uint8_t character) {
    if (complete()) return false;
    v_[have_++] = static_cast<uint8_t>(character - 32);
    // b0 needs v0 and v1, b1 needs v1 and v2, b2 needs v2 and v3.
    if (have_ == 2)
        emit(static_cast<uint8_t>(v_[0] | ((v_[1] & 0x30) << 2)));
    else if (have_ == 3)
        emit(static_cast<uint8_t>((v_[1] & 0x0F) | ((v_[2] & 0x3C) << 2)));
    else if (have_ == 4) {
        emit(static_cast<uint8_t>((v_[2] & 0x03) | (v_[3] << 2)));
        have_ = 0;
    }
    return !complete();
}

std::string_view reRequestLine(int type) {
    switch (type) {
    case 2: return "presetinfo on";
    case 4: return "versioninfo on";
    case 6: return "partinfo on";
    case 7: return "timeinfo on";
    case 9: return "triggerinfo on";
    default: return {};
    }
}

std::vector<uint8_t> encode(int type, const std::vector<uint8_t>& payload) {
    size_t length = payload.size();
    // Each length character carries six bits, so three of them reach 262143 bytes at most.
    int lengthBytes = length < 64 ? 1 : length < 4096 ? 2 : 3;
    std::vector<uint8_t> out;
    out.push_back(kMark);
    out.push_back(static_cast<uint8_t>(32 + ((lengthBytes - 1) << 4) + (type & 15)));
    // Lowest six bits first: a length of 100 is sent as 68 and 33.
    for (int i = 0; i < lengthBytes; ++i) out.push_back(static_cast<uint8_t>(32 + ((length >> (6 * i)) & 63)));
    for (size_t i = 0; i < length; i += 3) {
        uint8_t b0 = payload[i];
        uint8_t b1 = i + 1 < length ? payload[i + 1] : 0;
        uint8_t b2 = i + 2 < length ? payload[i + 2] : 0;
        uint8_t v0 = b0 & 0x3F;
        uint8_t v1 = static_cast<uint8_t>(((b0 >> 2) & 0x30) | (b1 & 0x0F));
        uint8_t v2 = static_cast<uint8_t>(((b1 >> 2) & 0x3C) | (b2 & 0x03));
        uint8_t v3 = static_cast<uint8_t>(b2 >> 2);
        // One byte left over takes two characters and two take three, matching the points at which
        // feed() emits.
        size_t chars = i + 3 <= length ? 4 : (length - i == 1 ? 2 : 3);
        uint8_t v[4] = {v0, v1, v2, v3};
        for (size_t k = 0; k < chars; ++k) out.push_back(static_cast<uint8_t>(32 + v[k]));
    }
    if (type != 1) {
        uint8_t sum = checksum(payload.data(), length);
        out.push_back(kTrailerMark);
        // The low half of the checksum goes first.
        out.push_back(static_cast<uint8_t>(32 + (sum & 15)));
        out.push_back(static_cast<uint8_t>(32 + (sum >> 4)));
    }
    return out;
}

} // namespace tarvo::info_record
