#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

// Spots a modem's "NO CARRIER" result line in the bytes as they arrive, at a
// line start or in the middle of a record the dropped line cut short (the
// record's decoding would take it for payload). The word counts once its line
// end has come.
class CarrierLossSpotter {
public:
    static constexpr std::string_view kWord = "NO CARRIER";

    // True when the bytes complete the word and its line end.
    bool feed(std::span<const uint8_t> bytes);
    void reset() { tail_.clear(); }

private:
    std::string tail_; // the last bytes seen, at most the word's length
};

} // namespace tarvo
