#pragma once

#include <algorithm>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace settingsui {

// Lays a settings page out in equal columns of touch-sized rows, in the
// page's own pixels. A row is the page's height over the rows the tallest
// column needs, never below the touch size; the controls
// grow with the page. Headings and notes take half a row.
class PageColumns {
public:
    static constexpr int kMinRow = ui::look::kTouch;

    // Columns of equal width, or as wide as their weights tell.
    PageColumns(ui::Size page, int columns, double rowsNeeded)
        : PageColumns(page, std::vector<double>(std::max(1, columns), 1.0), rowsNeeded) {}
    PageColumns(ui::Size page, const std::vector<double>& weights, double rowsNeeded)
        : row_(std::max(kMinRow, static_cast<int>(page.height / rowsNeeded))) {
        double total = 0;
        for (double w : weights) {
            total += w;
        }
        double at = 0;
        edges_.push_back(0);
        for (double w : weights) {
            at += w;
            edges_.push_back(static_cast<int>(page.width * at / total));
        }
    }

    int row() const noexcept { return row_; }

    // Starts column `index`, `span` columns wide, at the top.
    void column(int index, int span = 1) {
        x_ = edges_[index];
        width_ = edges_[index + span] - edges_[index];
        y_ = 0;
    }

    // The next `rows` rows of the column, inset from its sides.
    ui::Rect next(double rows = 1) {
        const int h = static_cast<int>(row_ * rows);
        const ui::Rect r{x_ + kMargin, y_, width_ - 2 * kMargin, h};
        y_ += h;
        return r;
    }
    ui::Rect heading() { return next(0.5); }
    void skipTo(int y) noexcept { y_ = y; }

    // Part `part` of `of` equal parts of `r`, side by side.
    static ui::Rect part(ui::Rect r, int part, int of, int parts = 1) {
        const int left = r.x + r.width * part / of;
        const int right = r.x + r.width * (part + parts) / of;
        return {left, r.y, right - left, r.height};
    }

    // Captions and notes in the controls' own face.
    static const ui::Font& textFont() { return ui::look::font(); }

private:
    static constexpr int kMargin = 6;
    std::vector<int> edges_;
    int row_;
    int x_ = 0;
    int width_ = 0;
    int y_ = 0;
};

}  // namespace settingsui
