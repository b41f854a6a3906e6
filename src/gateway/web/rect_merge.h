#pragma once
#include <QRect>
#include <QRegion>
#include <vector>

namespace tarvo::gateway {

// The rectangles a changed region is sent as: rectangles close to each
// other are joined while their joint box adds at most slack pixels to what
// they cover, so that a pane changed in many small places costs a few
// messages, not one each, nor one box over everything.
std::vector<QRect> mergeNearby(const QRegion& region, int slack);

} // namespace tarvo::gateway
