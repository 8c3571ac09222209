#include "platform/ui/widgets/ComboBox.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

namespace {

const std::string kNoText;
constexpr int kMaxListRows = 8;

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

ComboBox::ComboBox(Form& parent, Style style)
    : Control(parent), style_(style), rowHeight_(look::rowHeight()) {
    setAutoRedraw(false);
}

Color ComboBox::defaultBackColor() const noexcept {
    return look::palette().field;
}

void ComboBox::AddItem(std::string text, int32_t itemData) {
    items_.push_back({std::move(text), itemData});
    layoutList();
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) {
        return;
    }
    items_.erase(items_.begin() + index);
    if (index_ == index) {
        index_ = -1;
        if (style_ == Style::PickOnly) {
            text_.clear();
        }
    } else if (index_ > index) {
        --index_;
    }
    hot_ = std::min(hot_, ListCount() - 1);
    layoutList();
}

void ComboBox::Clear() {
    items_.clear();
    index_ = -1;
    hot_ = -1;
    text_.clear();
    layoutList();
}

const std::string& ComboBox::List(int index) const {
    return index >= 0 && index < ListCount() ? items_[size_t(index)].text : kNoText;
}

int32_t ComboBox::ItemData(int index) const {
    return index >= 0 && index < ListCount() ? items_[size_t(index)].data : 0;
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= ListCount() || index == index_) {
        return;
    }
    index_ = index;
    text_ = index >= 0 ? items_[size_t(index)].text : std::string();
    hot_ = index;
    keepHotInView();
    invalidate();
    Click();
}

void ComboBox::setText(std::string text) {
    if (style_ == Style::PickOnly) {
        // Only an entry of the list can be shown; an exact match first.
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.text == text; });
        if (it == items_.end()) {
            it = std::find_if(items_.begin(), items_.end(),
                              [&](const Item& i) { return sameIgnoringCase(i.text, text); });
        }
        if (it != items_.end()) {
            setListIndex(int(it - items_.begin()));
        }
        return;
    }
    typed(std::move(text));
}

void ComboBox::typed(std::string text) {
    index_ = -1;
    invalidate();
    if (text != text_) {
        text_ = std::move(text);
        Change();
    }
}

void ComboBox::setDroppedDown(bool on) {
    if (on) {
        open();
    } else {
        close();
    }
}

void ComboBox::open() {
    if (dropped_) {
        return;
    }
    dropped_ = true;
    closedRect_ = rect();
    closedContainer_ = container();
    hot_ = index_;
    rowHeight_ = look::rowHeight();
    layoutList();
    keepHotInView();
    // Over everything on the form, taking every touch until it closes.
    setContainer(nullptr);
    ZOrder(0);
    move(parent().localRect());
}

void ComboBox::close() {
    if (!dropped_) {
        return;
    }
    dropped_ = false;
    drag_.release();
    move(closedRect_);
    // The container may have gone while the list was open.
    const auto& all = parent().controls();
    if (std::find(all.begin(), all.end(), closedContainer_) != all.end()) {
        setContainer(closedContainer_);
    }
    closedContainer_ = nullptr;
}

// Below the box when the rows fit there, else on the side with more room.
void ComboBox::layoutList() {
    invalidate();
    if (!dropped_) {
        return;
    }
    const Rect box = closedRect_;
    const int formHeight = parent().height();
    const int wanted = std::min(std::max(1, ListCount()), kMaxListRows) * rowHeight_ + 2;
    const int below = formHeight - box.bottom();
    const int above = box.y;
    int h = wanted;
    int y = box.bottom();
    if (wanted > below) {
        const int room = std::max(above, below);
        h = std::max(1, (room - 2) / rowHeight_) * rowHeight_ + 2;
        h = std::min(h, wanted);
        y = above > below ? box.y - h : box.bottom();
    }
    // Never past the form's edge, where its last row would be cut.
    y = std::clamp(y, 0, std::max(0, formHeight - h));
    list_ = {box.x, y, box.width, h};
    setListTop(listTop_);
}

std::optional<std::string> ComboBox::cutText() const {
    const Font& font = look::font();
    const int pad = rowHeight_ / 5;
    const Rect box = boxRect();
    const int shown = box.width - std::min(box.height, look::rowHeight()) - 2 * pad;
    if (font.textWidth(text_) > shown || font.lineHeight() > box.height) {
        return text_;
    }
    // Any entry may come to be shown in the box.
    for (const Item& i : items_) {
        if (font.textWidth(i.text) > shown) {
            return i.text;
        }
    }
    return std::nullopt;
}

int ComboBox::listRows() const noexcept {
    return std::max(1, (list_.height - 2) / rowHeight_);
}

void ComboBox::setListTop(int row) {
    listTop_ = std::clamp(row, 0, std::max(0, ListCount() - listRows()));
    invalidate();
}

void ComboBox::keepHotInView() {
    if (hot_ < 0) {
        return;
    }
    if (hot_ < listTop_) {
        setListTop(hot_);
    } else if (hot_ >= listTop_ + listRows()) {
        setListTop(hot_ - listRows() + 1);
    }
}

int ComboBox::listRowAt(Point formPos) const noexcept {
    if (!list_.contains(formPos)) {
        return -1;
    }
    const int row = listTop_ + (formPos.y - list_.y - 1) / rowHeight_;
    return row < ListCount() ? row : -1;
}

}  // namespace ui
