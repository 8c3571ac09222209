#pragma once

#include <algorithm>
#include <cmath>

namespace ui {

// Pixels, x to the right and y down. Rects are half-open: a rect at x with
// width w covers x .. x + w - 1, so hit tests and clipping agree at edges.
struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + width; }  // one past the last column
    constexpr int bottom() const { return y + height; }
    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    constexpr bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    // Every point of `o` is inside; an empty `o` is inside anything.
    constexpr bool contains(const Rect& o) const {
        return o.empty() || (o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
    }
    constexpr Rect translated(Point d) const { return {x + d.x, y + d.y, width, height}; }

    constexpr Rect intersected(const Rect& o) const {
        int l = std::max(x, o.x);
        int t = std::max(y, o.y);
        int r = std::min(right(), o.right());
        int b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) {
            return {};
        }
        return {l, t, r - l, b - t};
    }

    // The smallest rect holding both; an empty rect adds nothing.
    constexpr Rect united(const Rect& o) const {
        if (o.empty()) {
            return *this;
        }
        if (empty()) {
            return o;
        }
        int l = std::min(x, o.x);
        int t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// The logical pixels per inch a display has unless its desktop sets another.
inline constexpr int kStandardDpi = 96;

}  // namespace ui
