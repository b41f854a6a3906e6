#pragma once
// Mock-ups of the panes built from the bitmaps, for judging the artwork in place.

#include <QImage>

namespace tarvo::artgen {

QImage renderPreview(int scale);

} // namespace tarvo::artgen
