/*
 * Keeps texts with a number each and draws them as a scrolling list with one selected row. Taps
 * and keys select through setListIndex, which scrolls the row into view and raises Click once the
 * new state is stored. Dragging, the wheel and keepInView scroll through setTopIndex, whose clamp
 * depends on the item count and row height, so code that changes either must run it again.
 */
#include "platform/ui/widgets/ListBox.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

namespace {

// List returns a reference, so an index out of range needs a string that outlives the call.
const std::string kNoText;

}  // namespace

ListBox::ListBox(Form& parent) : Control(parent), rowHeight_(look::rowHeight()) {
    setAutoRedraw(false);
}

void ListBox::AddItem(std::string text, int32_t itemData) {
    items_.push_back({std::move(text), itemData});
    invalidate();
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) {
        return;
    }
    items_.erase(items_.begin() + index);
    // The selected entry keeps its selection when an earlier one goes.
    index_ = look::selectionAfterRemoval(index_, index);
    // Fewer items can leave the view too far down: with 5 rows in view and top_ at 5 of 10 items,
    // removing one pulls it back to 4.
    setTopIndex(top_);
    invalidate();
}

void ListBox::Clear() {
    items_.clear();
    index_ = -1;
    top_ = 0;
    invalidate();
}

const std::string& ListBox::List(int index) const {
    return index >= 0 && index < ListCount() ? items_[size_t(index)].text : kNoText;
}

int32_t ListBox::ItemData(int index) const {
    return index >= 0 && index < ListCount() ? items_[size_t(index)].data : 0;
}

void ListBox::setListIndex(int index) {
    // -1 is accepted and clears the selection. Choosing the selected row again returns here, so it
    // raises no Click.
    if (index < -1 || index >= ListCount() || index == index_) {
        return;
    }
    index_ = index;
    keepInView();
    invalidate();
    Click();
}

void ListBox::setTopIndex(int index) {
    const int last = std::max(0, ListCount() - rowsInView());
    index = std::clamp(index, 0, last);
    if (index != top_) {
        top_ = index;
        invalidate();
    }
}

void ListBox::setRowHeight(int pixels) {
    // At least 1, because rowsInView and onMouseUp divide by it.
    rowHeight_ = std::max(1, pixels);
    setTopIndex(top_);
    invalidate();
}

int ListBox::rowsInView() const noexcept {
    // Counts whole rows only, and at least one, so that a very low list can still scroll to each
    // item.
    return std::max(1, height() / rowHeight_);
}

void ListBox::keepInView() {
    if (index_ < 0) {
        return;
    }
    if (index_ < top_) {
        setTopIndex(index_);
    } else if (index_ >= top_ + rowsInView()) {
        // Scrolls just far enough to make the row the last whole one: index 7 with 5 rows in view
        // gives top 3, showing rows 3 to 7.
        setTopIndex(index_ - rowsInView() + 1);
    }
}

Color ListBox::defaultBackColor() const noexcept {
    return look::palette().field;
}

void ListBox::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    canvas.fillRect(localRect(), backColor());
    const Font& font = look::font();
    const int pad = rowHeight_ / 5;
    // Runs until y passes the bottom, so a row that is only partly visible is drawn too.
    for (int row = top_, y = 0; row < ListCount() && y < height(); ++row, y += rowHeight_) {
        const Rect r{0, y, width(), rowHeight_};
        Color ink = enabled() ? pal.text : pal.dimText;
        if (row == index_) {
            canvas.fillRect(r, pal.selection);
            ink = pal.selectionText;
        }
        look::drawTextIn(canvas, font, items_[size_t(row)].text, {pad, y, width() - 2 * pad, rowHeight_},
                         ink);
        canvas.fillRect({0, y + rowHeight_ - 1, width(), 1}, pal.edge);
    }
    if (ListCount() > rowsInView()) {
        // Where the view lies in the whole list.
        const int bar = std::max(8, height() * rowsInView() / ListCount());
        // Maps the scroll range onto the free height: at height 200 with 5 of 20 rows in view the
        // bar is 50 high, and the last top row, 15, puts it at 150, flush with the bottom.
        const int y = (height() - bar) * top_ / std::max(1, ListCount() - rowsInView());
        canvas.fillRect({width() - 6, y, 4, bar}, pal.dimText);
    }
    canvas.drawRect(localRect(), pal.edge);
}

std::optional<std::string> ListBox::cutText() const {
    // Must use the same padding as paint, or the answer would not match what is drawn.
    const int shown = width() - 2 * (rowHeight_ / 5);
    for (const Item& i : items_) {
        if (look::font().textWidth(i.text) > shown) {
            return i.text;
        }
    }
    return std::nullopt;
}

void ListBox::onMouseDown(const MouseInput& in) {
    look::takeFocus(*this);
    drag_.press(in.pos.y, top_);
    Control::onMouseDown(in);
}

void ListBox::onMouseMove(const MouseInput& in) {
    if (const auto top = drag_.move(in.pos.y, rowHeight_)) {
        // The rows follow the finger.
        setTopIndex(*top);
    }
    Control::onMouseMove(in);
}

void ListBox::onMouseUp(const MouseInput& in) {
    // Called for a release outside the list as well; only its result together with the position
    // lets a row be selected.
    const bool touched = drag_.release();
    if (touched && localRect().contains(in.pos)) {
        const int row = top_ + in.pos.y / rowHeight_;
        // A tap on the blank space below the last item gives a row past the end and changes
        // nothing.
        if (row < ListCount()) {
            setListIndex(row);
        }
    }
    Control::onMouseUp(in);
}

void ListBox::onClick() {
    // Click comes from the change of selection, not from every release.
}

void ListBox::onKeyDown(int& keyCode, int& shift) {
    // Runs before the row lookup and takes keyCode by reference, so the lookup uses whatever value
    // it leaves there.
    KeyDown(keyCode, shift);
    if (ListCount() == 0) {
        return;
    }
    if (const auto next = look::rowForKey(keyCode, index_, rowsInView(), ListCount())) {
        setListIndex(*next);
    }
}

void ListBox::onMouseWheel(int amount) {
    // A positive amount moves three rows towards the start; setTopIndex stops it at either end,
    // and the selection stays as it is.
    setTopIndex(top_ + (amount > 0 ? -3 : 3));
}

}  // namespace ui
