/*
 * Scrambles and unscrambles a byte stream bit by bit, lowest bit first, with state_ carried from
 * byte to byte, so bytes must be unscrambled in the order they were scrambled.
 */
#include "connection/connection_scrambler.h"

namespace tarvo {

uint8_t ConnectionScrambler::scramble(uint8_t plain) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t o = ((plain >> bit) ^ state_) & 1u;
        out = static_cast<uint8_t>(out | (o << bit));
        state_ = static_cast<uint8_t>(state_ >> 1);
        if (o) state_ = static_cast<uint8_t>(state_ ^ mask_);
    }
    return out;
}

uint8_t ConnectionScrambler::unscramble(uint8_t scrambled) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t in = (scrambled >> bit) & 1u;
        out = static_cast<uint8_t>(out | (((in ^ state_) & 1u) << bit));
        state_ = static_cast<uint8_t>(state_ >> 1);
        // Feeds back the scrambled bit, as scramble does with its output, which keeps both states
        // in step.
        if (in) state_ = static_cast<uint8_t>(state_ ^ mask_);
    }
    return out;
}

} // namespace tarvo
