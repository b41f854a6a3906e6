#pragma once
// Rendering of one bitmap or icon into an image at a scale.

#include <QImage>

namespace tarvo::artgen {

// The bitmap of a resource id at scale 1 or 2; a null image for an unknown id.
QImage renderBitmap(int id, int scale);

QImage renderAppIcon(int size);
QImage renderConnectingIcon(int id); // one of 176 to 180

// All bitmaps at 1x and 2x, each labelled with its id, for looking at the art.
QImage renderContactSheet();

} // namespace tarvo::artgen
