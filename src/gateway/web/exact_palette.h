#pragma once
#include <QImage>
#include <optional>

namespace tarvo::gateway {

// A palette image holds at most this many colours.
inline constexpr int kMaxPaletteColours = 256;

// The same picture as an opaque image (Format_RGB32) in Format_Indexed8,
// each colour of the image once in its table in the order first met, so
// that every pixel keeps its exact colour; nullopt when the image has more
// than kMaxPaletteColours colours.
std::optional<QImage> exactPaletteImage(const QImage& opaque);

} // namespace tarvo::gateway
