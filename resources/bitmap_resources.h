#pragma once
// Loading the embedded front-panel bitmaps and icons (library tarvo_resources).

#include <QIcon>
#include <QImage>

namespace tarvo::res {

// The bitmap of a resource id from the embedded resources: the double-size image,
// with device pixel ratio 2, when devicePixelRatio is above 1, else the 1x image.
// Drawn at its logical size either way it covers the same panel pixels. A null
// image for an id that is not one of ours.
QImage loadBitmap(int id, qreal devicePixelRatio = 1.0);

// The application icon with all its sizes.
QIcon appIcon();

// One frame of the "Connecting..." animation (ids 176 to 180).
QImage loadConnectingIcon(int id);

} // namespace tarvo::res
