/*
 * Integer points, sizes and rectangles for drawing in pane pixels, usable in constant expressions.
 * The edges of a rectangle may be given in the wrong order: isEmpty then reports it empty, but
 * width or height is negative, so test isEmpty before using them.
 */
#pragma once

namespace tarvo::platform {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle in pane pixels; right and bottom are exclusive, so
// (10, 10, 20, 15) covers columns 10..19 and rows 10..14.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect fromSize(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr Rect intersected(const Rect& o) const {
        Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
               bottom < o.bottom ? bottom : o.bottom};
        // Without overlap the edges come out reversed; they are pulled together so that no size is
        // negative. Columns 0..9 and 20..29 give left 20 and right 10, then right 20.
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        return r;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace tarvo::platform
