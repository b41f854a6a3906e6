#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/colour.h"
#include "platform/font.h"
#include "platform/rect.h"
#include "platform/text_format.h"

namespace tarvo::platform {

// Something the panel draws on: a pane of 320 x 240 unit pixels, or a work
// surface of the same size. Coordinates are always pane pixels; a back end
// with a finer device (high-DPI) scales underneath.
//
// Rectangles are (left, top, right, bottom) with right and bottom exclusive.
// An outline of pen width w covers the w outermost rows and columns inside
// its rectangle; a fill covers the whole rectangle. Lines run between pixel
// centres and cover both end points. Texts are Windows-1252 bytes.
class Surface {
public:
    virtual ~Surface() = default;

    virtual Size size() const = 0;

    virtual void fillRect(const Rect& r, Colour fill) = 0;
    virtual void outlineRect(const Rect& r, Colour pen, int penWidth) = 0;
    virtual void drawPolyline(std::span<const Point> points, Colour pen, int penWidth) = 0;

    // The font used by drawText and measureText from now on.
    virtual void setFont(const FontSpec& font) = 0;
    // Text with a transparent background, aligned in r by TextFormat flags.
    virtual void drawText(std::string_view text, const Rect& r, unsigned format, Colour colour) = 0;
    // Size the text takes with these flags; wrapWidth bounds a word-wrapped
    // text (ignored otherwise). Line breaks ("\r\n" or "\n") start new lines
    // unless TextSingleLine is given.
    virtual Size measureText(std::string_view text, unsigned format, int wrapWidth) = 0;

    // Bitmaps by resource id at their natural size. A bitmap the program
    // does not have reports its expected size when one is known (else 0 x 0)
    // and is drawn as a visible placeholder.
    virtual Size bitmapSize(int id) = 0;
    virtual void drawBitmap(int id, int x, int y) = 0;
    // The part `source` (bitmap coordinates) of a bitmap, drawn at (x, y).
    virtual void drawBitmapPart(int id, const Rect& source, int x, int y) = 0;

    // Whether a picture drawn in parts, each within its clip, has exactly
    // the pixels of the picture drawn whole, so that a widget may write only
    // the part that changed. A back end that scales by a fraction may differ
    // at the parts' edges.
    virtual bool drawsPartsExactly() const { return false; }

    // Drawing is limited to r until clearClip.
    virtual void setClip(const Rect& r) = 0;
    virtual void clearClip() = 0;

    // The off-screen surface that widgets compose on before copying their
    // rectangle here, so that nothing flickers. Same size and coordinates.
    virtual Surface& workSurface() = 0;
    // Copies `source` (coordinates of `from`) to (x, y) of this surface.
    // `from` is a surface of the same back end (normally workSurface()).
    virtual void copyFrom(Surface& from, const Rect& source, int x, int y) = 0;

    // Conveniences built on the operations above.
    void drawBox(const Rect& r, std::optional<Colour> pen, std::optional<Colour> fill, int penWidth = 2) {
        if (fill) fillRect(r, *fill);
        if (pen && penWidth > 0) outlineRect(r, *pen, penWidth);
    }
    void drawLine(Point from, Point to, Colour pen, int penWidth) {
        const Point points[2] = {from, to};
        drawPolyline(points, pen, penWidth);
    }
    // Starts a composition of r: the work surface gets this surface's
    // current pixels of r (so transparent artwork keeps its background).
    Surface& beginComposition(const Rect& r) {
        Surface& work = workSurface();
        work.copyFrom(*this, r, r.left, r.top);
        return work;
    }
    // Ends it: r of the work surface is copied back here.
    void endComposition(const Rect& r) { copyFrom(workSurface(), r, r.left, r.top); }
};

} // namespace tarvo::platform
