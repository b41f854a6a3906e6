#pragma once
#include <QImage>

namespace tarvo::testing {

// The meter pane as the redraw tests build it, and the form in which they
// compare its pixels.
inline constexpr int kPaneWidth = 320;
inline constexpr int kPaneHeight = 240;

inline QImage asRgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

} // namespace tarvo::testing
