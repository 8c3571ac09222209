#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Canvas.h"

namespace ui {

namespace {

// Where the row at `y` meets the closed triangle, as [left, right] in
// target x; false when the row misses it.
bool rowSpan(const Point (&p)[3], int y, double& left, double& right) noexcept {
    bool hit = false;
    for (int i = 0; i < 3; ++i) {
        const Point a = p[i];
        const Point b = p[(i + 1) % 3];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) {
            continue;
        }
        double x0 = a.x;
        double x1 = b.x;
        if (a.y != b.y) {
            // Whole-number corners keep this exact enough that a crossing on
            // a pixel column is never pushed off it.
            x0 = x1 = a.x + double(y - a.y) * double(b.x - a.x) / double(b.y - a.y);
        }
        const double lo = std::min(x0, x1);
        const double hi = std::max(x0, x1);
        left = hit ? std::min(left, lo) : lo;
        right = hit ? std::max(right, hi) : hi;
        hit = true;
    }
    return hit;
}

}  // namespace

void Canvas::fillTriangle(Point a, Point b, Point c, Color color) noexcept {
    const Point p[3] = {a + origin_, b + origin_, c + origin_};
    const long long area =
        (long long)(p[1].x - p[0].x) * (p[2].y - p[0].y) - (long long)(p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area != 0) {
        const int top = std::max({std::min({p[0].y, p[1].y, p[2].y}), clip_.top()});
        const int bottom = std::min({std::max({p[0].y, p[1].y, p[2].y}), clip_.bottom() - 1});
        const uint32_t value = color.argb | 0xFF000000u;
        for (int y = top; y <= bottom; ++y) {
            double left = 0;
            double right = 0;
            if (!rowSpan(p, y, left, right)) {
                continue;
            }
            const int from = std::max(int(std::ceil(left)), clip_.left());
            const int to = std::min(int(std::floor(right)), clip_.right() - 1);
            if (from <= to) {
                std::fill_n(target_.row(y) + from, to - from + 1, value);
            }
        }
    }
    // The pen's outline keeps thin and flat triangles whole; each edge is
    // stepped from its upper end so that the winding never changes a pixel.
    const auto edge = [&](Point from, Point to) {
        if (to.y < from.y || (to.y == from.y && to.x < from.x)) {
            std::swap(from, to);
        }
        drawLine(from, to, color);
    };
    edge(a, b);
    edge(b, c);
    edge(c, a);
}

}  // namespace ui
