#pragma once
#include <QPoint>
#include <QSize>
#include <vector>

namespace tarvo::gateway {

// Where rectangles of the given sizes go in one picture holding them all.
struct AtlasLayout {
    QSize size;             // the picture: every rectangle within it
    std::vector<QPoint> at; // the top left of each rectangle, in order
};

// Shelf packing: the rectangles, tallest first, left to right along
// shelves at most shelfWidth wide (or as wide as the widest rectangle),
// each shelf as tall as its first. No two rectangles overlap.
AtlasLayout packShelves(const std::vector<QSize>& sizes, int shelfWidth);

} // namespace tarvo::gateway
