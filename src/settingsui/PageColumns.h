#pragma once

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace settingsui {

// Lays a settings page out in equal columns of touch-sized rows, in the
// page's own pixels. A row is the page's height over the rows the tallest
// column needs, never below 42 px, so that a control in it keeps the 40 px
// of the touch size at 800x480; the controls grow with the page. Headings and notes take half a row.
class PageColumns {
public:
    static constexpr int kMinRow = 42;

    PageColumns(ui::Size page, int columns, double rowsNeeded)
        : colWidth_(std::max(1, page.width / columns)),
          row_(std::max(kMinRow, static_cast<int>(page.height / rowsNeeded))) {}

    int row() const noexcept { return row_; }

    // Starts column `index`, `span` columns wide, at the top.
    void column(int index, int span = 1) {
        x_ = index * colWidth_;
        width_ = colWidth_ * span;
        y_ = 0;
    }

    // The next `rows` rows of the column, inset by a small margin.
    ui::Rect next(double rows = 1) {
        const int h = static_cast<int>(row_ * rows);
        const ui::Rect r{x_ + kMargin, y_ + 1, width_ - 2 * kMargin, h - 2};
        y_ += h;
        return r;
    }
    ui::Rect heading() { return next(0.5); }
    void skipTo(int y) noexcept { y_ = y; }

    // Part `part` of `of` equal parts of `r`, side by side.
    static ui::Rect part(ui::Rect r, int part, int of, int parts = 1) {
        const int w = r.width / of;
        return {r.x + part * w, r.y, w * parts, r.height};
    }

    // The text size that fits a half row.
    ui::Font textFont() const { return ui::Font("Arial", row_ * 0.27f); }

private:
    static constexpr int kMargin = 6;
    int colWidth_;
    int row_;
    int x_ = 0;
    int width_ = 0;
    int y_ = 0;
};

}  // namespace settingsui
