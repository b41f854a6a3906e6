#pragma once
#include <cstdint>

namespace tarvo::platform {

// An RGB colour. Tables and records that store colours as 0x00BBGGRR
// (red in the low byte) convert through fromBgr, and nowhere else.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr Colour fromBgr(std::uint32_t value) {
        return Colour{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                      static_cast<std::uint8_t>((value >> 16) & 0xFF)};
    }
    constexpr std::uint32_t toBgr() const {
        return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16);
    }
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

} // namespace tarvo::platform
