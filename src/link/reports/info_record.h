#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvo {

// The byte form of the unit's info records: "d", a header byte, 1 to 3 length
// bytes of 6 bits each, the payload in a 6-bit text encoding (CR and LF among
// it skipped), and for every type but 1 the trailer "e", C1, C2 with the
// exclusive-or checksum of the payload.
namespace info_record {

inline constexpr uint8_t kMark = 'd';
inline constexpr uint8_t kTrailerMark = 'e';

struct Header {
    int type;        // 0 to 15
    int lengthBytes; // 1 to 3
};
// The header byte H (32 to 79): type H & 15, ((H - 32) >> 4) + 1 length bytes.
std::optional<Header> parseHeader(uint8_t h);

// A 6-bit character (32 to 95) carries byte - 32.
constexpr bool isPayloadChar(uint8_t c) { return c >= 32 && c <= 95; }
// The number of payload characters that carry length bytes: ceil(8 * length / 6).
constexpr size_t charCount(size_t length) { return (8 * length + 5) / 6; }

// The checksum as the trailer's two characters carry it.
constexpr uint8_t receivedChecksum(uint8_t c1, uint8_t c2) {
    return static_cast<uint8_t>((c1 & 0xDF) | ((c2 & 0x0F) << 4));
}
uint8_t checksum(const uint8_t* payload, size_t length);

// Turns payload characters into payload bytes, four characters into three bytes,
// stopping as soon as the announced number of bytes is produced.
class PayloadDecoder {
public:
    void start(std::vector<uint8_t>* out, size_t length);
    // One payload character (32 to 95); returns whether more are needed.
    bool feed(uint8_t character);
    bool complete() const { return produced_ >= length_; }
    size_t produced() const { return produced_; }

private:
    void emit(uint8_t byte);

    std::vector<uint8_t>* out_ = nullptr;
    size_t length_ = 0;
    size_t produced_ = 0;
    uint8_t v_[4] = {};
    int have_ = 0;
};

// The line that asks the unit again for a report of this type after a damaged
// record; empty for the types that are not asked again.
std::string_view reRequestLine(int type);

// Encodes payload bytes as a whole record (for tests and the simulated unit's
// checks of the decoder): mark, header, length, characters, trailer.
std::vector<uint8_t> encode(int type, const std::vector<uint8_t>& payload);

} // namespace info_record

} // namespace tarvo
