#pragma once
#include <QImage>
#include <QRect>
#include <vector>

#include "gateway/web/panel_frame.h"

namespace tarvo::gateway {

// The picture of the rectangles `rects` (pane pixels, not overlapping) of
// a pane's image at scale: all of them packed into one PNG (a palette
// PNG or RGB, as encodePatchPng chooses for the whole atlas) with the
// table of where each goes. The atlas is at most as wide as the pane
// where the rectangles allow.
PanePicture paneAtlas(const PaneRef& pane, const QImage& image, int scale, const std::vector<QRect>& rects);

} // namespace tarvo::gateway
