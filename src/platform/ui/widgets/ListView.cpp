/*
 * Shows rows of text in columns under a fixed header row, and lets touch, keys and wheel select
 * and scroll them. A new selection goes through setSelectedIndex, which checks the range, scrolls
 * the row into view and raises ItemClick; scrolling goes through setTop, which clamps the
 * position. selected_ and top_ are indices into items_, so removing or clearing rows has to adjust
 * them too.
 */
#include "platform/ui/widgets/ListView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

namespace {

// Handed out by reference when there is no text, so it must outlive the call.
const std::string kNoText;
const ListView::Item kNoItem;

}  // namespace

ListView::ListView(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void ListView::addColumn(std::string header, int width) {
    columns_.push_back({std::move(header), std::max(0, width)});
    invalidate();
}

const std::string& ListView::columnHeader(int index) const {
    return index >= 0 && index < columnCount() ? columns_[size_t(index)].header : kNoText;
}

int ListView::add(Item item) {
    items_.push_back(std::move(item));
    invalidate();
    return count() - 1;
}

void ListView::remove(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    items_.erase(items_.begin() + index);
    // The selected row stays selected when an earlier one goes.
    selected_ = look::selectionAfterRemoval(selected_, index);
    // Fewer rows lower the largest allowed top, so the old one is clamped again. setTop repaints
    // only when top_ moves, hence the invalidate after it.
    setTop(top_);
    invalidate();
}

void ListView::clear() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
    invalidate();
}

// The reference points into items_, so adding or removing rows can invalidate it.
const ListView::Item& ListView::item(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)] : kNoItem;
}

void ListView::setSelectedIndex(int index) {
    if (index < -1 || index >= count() || index == selected_) {
        return;
    }
    selected_ = index;
    keepInView();
    invalidate();
    // Raised last, so a handler already sees the new selection. Clearing with -1 raises nothing.
    if (index >= 0) {
        ItemClick(index);
    }
}

int ListView::rowHeight() const noexcept {
    return look::rowHeight();
}

// The header takes the first row.
int ListView::rowsInView() const noexcept {
    // A height of 200 with rows of 40 gives 200 / 40 - 1 = 4; a very low control still counts one
    // row.
    return std::max(1, height() / rowHeight() - 1);
}

void ListView::setTop(int row) {
    // With 10 rows and 4 in view top_ stops at 6; a list that fits stays at 0.
    row = std::clamp(row, 0, std::max(0, count() - rowsInView()));
    if (row != top_) {
        top_ = row;
        invalidate();
    }
}

void ListView::keepInView() {
    if (selected_ < 0) {
        return;
    }
    if (selected_ < top_) {
        setTop(selected_);
    } else if (selected_ >= top_ + rowsInView()) {
        // With 4 rows in view from row 2, selecting row 7 gives 7 - 4 + 1 = 4, which makes it the
        // last full row.
        setTop(selected_ - rowsInView() + 1);
    }
}

Color ListView::defaultBackColor() const noexcept {
    return look::palette().field;
}

void ListView::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    canvas.fillRect(localRect(), backColor());
    const Font& font = look::font();
    const int row = rowHeight();
    const int pad = row / 5;
    // Without columns the item text takes the whole width.
    std::vector<Column> cols = columns_;
    if (cols.empty()) {
        cols.push_back({"", width()});
    }
    canvas.fillRect({0, 0, width(), row}, pal.surface);
    int x = 0;
    for (const Column& c : cols) {
        look::drawTextIn(canvas, font, c.header, {x + pad, 0, c.width - 2 * pad, row}, pal.text);
        x += c.width;
        canvas.fillRect({x - 1, 0, 1, row}, pal.edge);
    }
    canvas.fillRect({0, row - 1, width(), 1}, pal.edge);
    for (int i = top_, y = row; i < count() && y < height(); ++i, y += row) {
        Color ink = enabled() ? pal.text : pal.dimText;
        if (i == selected_) {
            canvas.fillRect({0, y, width(), row}, pal.selection);
            ink = pal.selectionText;
        }
        const Item& it = items_[size_t(i)];
        x = 0;
        for (size_t c = 0; c < cols.size(); ++c) {
            // Column 0 is the item text and column c takes sub-item c - 1; from the sixth column
            // on there is none.
            const std::string& text = c == 0                    ? it.text
                                      : c <= it.subItems.size() ? it.subItems[c - 1]
                                                                : kNoText;
            look::drawTextIn(canvas, font, text, {x + pad, y, cols[c].width - 2 * pad, row}, ink);
            x += cols[c].width;
        }
        canvas.fillRect({0, y + row - 1, width(), 1}, pal.edge);
    }
    canvas.drawRect(localRect(), pal.edge);
}

// Finds the first text too wide for its column, using the same padding as paint and testing a
// column's header before its rows. Rows scrolled out of view are tested as well.
std::optional<std::string> ListView::cutText() const {
    const Font& font = look::font();
    const int pad = rowHeight() / 5;
    const auto cut = [&](const std::string& text, int width) {
        return font.textWidth(text) > width - 2 * pad;
    };
    if (columns_.empty()) {
        for (const Item& it : items_) {
            if (cut(it.text, width())) {
                return it.text;
            }
        }
        return std::nullopt;
    }
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (cut(columns_[c].header, columns_[c].width)) {
            return columns_[c].header;
        }
        for (const Item& it : items_) {
            const std::string& text = c == 0                    ? it.text
                                      : c <= it.subItems.size() ? it.subItems[c - 1]
                                                                : kNoText;
            if (cut(text, columns_[c].width)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

void ListView::onMouseDown(const MouseInput& in) {
    look::takeFocus(*this);
    drag_.press(in.pos.y, top_);
    Control::onMouseDown(in);
}

void ListView::onMouseMove(const MouseInput& in) {
    if (const auto top = drag_.move(in.pos.y, rowHeight())) {
        setTop(*top);
    }
    Control::onMouseMove(in);
}

void ListView::onMouseUp(const MouseInput& in) {
    const bool touched = drag_.release();
    Control::onMouseUp(in);
    if (!touched || !localRect().contains(in.pos) || in.pos.y < rowHeight()) {
        return;
    }
    // One row is taken off for the header: with top_ 5, rows of 40 and y 90 this is 5 + 2 - 1 = 6.
    // Below the last item the result reaches count() and is ignored.
    const int i = top_ + in.pos.y / rowHeight() - 1;
    if (i < count()) {
        // A touch reports the row even when it was selected already.
        if (i == selected_) {
            ItemClick(i);
        } else {
            setSelectedIndex(i);
        }
    }
}

void ListView::onKeyDown(int& keyCode, int& shift) {
    // The event comes first, so the count and selection used below are those its handlers leave.
    KeyDown(keyCode, shift);
    if (count() == 0) {
        return;
    }
    if (const auto next = look::rowForKey(keyCode, selected_, rowsInView(), count())) {
        setSelectedIndex(*next);
    }
}

void ListView::onMouseWheel(int amount) {
    setTop(top_ + (amount > 0 ? -3 : 3));
}

}  // namespace ui
