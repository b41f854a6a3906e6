#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>

namespace tarvo::gateway {

// The PNG of the device pixels `device` of a pane's image, pixel for pixel:
// a palette PNG when that part has few enough colours, else RGB without
// alpha (the panes are opaque). Both decode exactly in any browser.
QByteArray encodePatchPng(const QImage& image, const QRect& device);

} // namespace tarvo::gateway
