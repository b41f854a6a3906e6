/*
 * Keeps the last ten bytes between calls, so a word split over two reads still matches when its
 * line end arrives.
 */
#include "link/carrier_loss_spotter.h"

namespace tarvo {

bool CarrierLossSpotter::feed(std::span<const uint8_t> bytes) {
    bool spotted = false;
    for (uint8_t byte : bytes) {
        if ((byte == '\r' || byte == '\n') && tail_ == kWord) spotted = true;
        tail_.push_back(static_cast<char>(byte));
        if (tail_.size() > kWord.size()) tail_.erase(0, tail_.size() - kWord.size());
    }
    return spotted;
}

} // namespace tarvo
