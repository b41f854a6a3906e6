#pragma once
#include <QImage>
#include <QRect>
#include <QtMath>

#include <cmath>
#include <string>

#include "panel/support/text_recording_surface.h"
#include "platform/qt/qt_surface.h"

namespace tarvo::testing {

// A visible word space of the 11-pixel panel font, in pane pixels: two
// words closer than this read as one.
inline constexpr int kWordGapPixels = 3;

// The same in device pixels at a zoom. Hinted at a larger size, a space
// beside a letter with a sloping side ("d A") loses up to a fifth of it.
inline int minWordGapDevicePixels(qreal scale) { return static_cast<int>(std::ceil(0.8 * kWordGapPixels * scale)); }

// What a text leaves on an empty surface: its image and the device pixels it inked.
struct TextInk {
    QImage image;
    QRect device; // empty when nothing was inked
    qreal scale = 1.0;

    // The inked pixels in pane pixels, rounded outwards.
    platform::Rect pane() const {
        if (device.isEmpty()) return {};
        return {static_cast<int>(std::floor(device.left() / scale)), static_cast<int>(std::floor(device.top() / scale)),
                static_cast<int>(std::ceil((device.right() + 1) / scale)),
                static_cast<int>(std::ceil((device.bottom() + 1) / scale))};
    }
    bool inked(int x, int y) const { return qGray(image.pixel(x, y)) > 128; }
    bool columnInked(int x) const {
        for (int y = device.top(); y <= device.bottom(); ++y)
            if (inked(x, y)) return true;
        return false;
    }
    // Runs of at least minDevice empty columns between the first and the last inked one.
    int gapsOfAtLeast(int minDevice) const {
        int gaps = 0, run = 0;
        for (int x = device.left(); x <= device.right(); ++x) {
            if (columnInked(x)) {
                if (run >= minDevice) ++gaps;
                run = 0;
            } else {
                ++run;
            }
        }
        return gaps;
    }
};

// Draws one text alone, white on black, as the panel drew it, on a surface
// of the given size and scale.
inline TextInk inkOf(const DrawnText& drawn, platform::Size size, qreal scale) {
    platform::QtSurface scratch(size.width, size.height, scale);
    scratch.fillRect({0, 0, size.width, size.height}, platform::kBlack);
    scratch.setFont(drawn.font);
    scratch.drawText(drawn.text, drawn.box, drawn.format, platform::Colour{255, 255, 255});
    TextInk ink{scratch.image(), {}, scale};
    // A clipped text inks only its box.
    QRect area = ink.image.rect();
    if (!(drawn.format & platform::TextNoClip))
        area &= QRect(QPoint(qFloor(drawn.box.left * scale), qFloor(drawn.box.top * scale)),
                      QPoint(qCeil(drawn.box.right * scale) - 1, qCeil(drawn.box.bottom * scale) - 1));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink.inked(x, y)) ink.device |= QRect(x, y, 1, 1);
    return ink;
}

// Groups of spaces in a text: each one a gap between words.
inline int spaceGroups(const std::string& text) {
    int groups = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && i > 0 && text[i - 1] != ' ') ++groups;
    return groups;
}

} // namespace tarvo::testing
