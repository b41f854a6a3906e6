#pragma once
#include <cstdint>

namespace tarvo {

// The key of the connection file's scrambler; readers and writers of
// "connect.dat" must agree on it.
inline constexpr uint8_t kConnectionScramblerKey = 0xB8;

// The self-synchronising bit scrambler that runs over every byte of
// "connect.dat" after the format byte: an 8-bit register fed back through a
// mask with each scrambled bit, least significant bit first.
class ConnectionScrambler {
public:
    explicit ConnectionScrambler(uint8_t key = kConnectionScramblerKey) : key_(key) { reset(); }

    void reset() {
        mask_ = key_;
        state_ = static_cast<uint8_t>(~static_cast<uint8_t>(key_ + 1));
    }
    uint8_t scramble(uint8_t plain);
    uint8_t unscramble(uint8_t scrambled);

private:
    uint8_t key_;
    uint8_t mask_ = 0;
    uint8_t state_ = 0;
};

} // namespace tarvo
