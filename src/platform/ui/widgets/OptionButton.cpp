/*
 * Draws a round option mark with a caption and keeps at most one button of a group selected.
 * Buttons enter themselves in the group's member list when built and leave it when destroyed, so
 * the group must outlive them. Touch, space and arrow keys all lead to setValue, which clears the
 * other members.
 */
#include "platform/ui/widgets/OptionButton.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

OptionButton* OptionGroup::selected() const noexcept {
    for (OptionButton* b : members_) {
        if (b->Value()) {
            return b;
        }
    }
    return nullptr;
}

OptionButton::OptionButton(Form& parent, OptionGroup& group) : Control(parent), group_(group) {
    setAutoRedraw(false);
    group_.members_.push_back(this);
}

// Without this the group would keep a pointer to a destroyed button and follow it in selected or
// setValue.
OptionButton::~OptionButton() {
    auto& m = group_.members_;
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
}

void OptionButton::setCaption(std::string text) {
    caption_ = std::move(text);
    invalidate();
}

// Setting false raises no Click and can leave the group with nothing selected.
void OptionButton::setValue(bool on) {
    if (on == value_) {
        return;
    }
    value_ = on;
    invalidate();
    if (!on) {
        return;
    }
    for (OptionButton* other : group_.members_) {
        if (other != this && other->value_) {
            other->value_ = false;
            other->invalidate();
        }
    }
    // Raised last, so a handler finds the other members already cleared.
    Click();
}

void OptionButton::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    canvas.fillRect(localRect(), backColor());
    // With a height and look row of 40, side is min(36, 24) = 24 and the dot is 12 wide, inset by
    // 6.
    const int side = std::min(height() - 4, look::rowHeight() * 3 / 5);
    const Rect ring{2, (height() - side) / 2, side, side};
    canvas.fillEllipse(ring, enabled() ? pal.dimText : pal.edge);
    canvas.fillEllipse({ring.x + 2, ring.y + 2, side - 4, side - 4}, pal.field);
    if (value_) {
        const int dot = side / 2;
        canvas.fillEllipse({ring.x + (side - dot) / 2, ring.y + (side - dot) / 2, dot, dot},
                           enabled() ? pal.accent : pal.dimText);
    }
    look::drawCaption(canvas, look::shownCaption(caption_), captionRect(),
                      enabled() ? pal.text : pal.dimText);
}

Rect OptionButton::captionRect() const {
    return look::captionBesideMark(size());
}

std::optional<std::string> OptionButton::cutText() const {
    return look::cutCaption(caption_, captionRect().size());
}

void OptionButton::onMouseDown(const MouseInput& in) {
    look::takeFocus(*this);
    Control::onMouseDown(in);
}

void OptionButton::onMouseUp(const MouseInput& in) {
    Control::onMouseUp(in);
}

void OptionButton::onClick() {
    setValue(true);
}

void OptionButton::onKeyDown(int& keyCode, int& shift) {
    KeyDown(keyCode, shift);
    int step = 0;
    if (keyCode == vk::Up || keyCode == vk::Left) {
        step = -1;
    } else if (keyCode == vk::Down || keyCode == vk::Right) {
        step = 1;
    } else {
        return;
    }
    // The arrows move through the group as a touch on the next member would.
    const auto& m = group_.members_;
    auto it = std::find(m.begin(), m.end(), this);
    if (it == m.end()) {
        return;
    }
    const int n = int(m.size());
    // Stops before n, so the search wraps round without returning to this button. Adding n * i
    // keeps the index from going negative: of 3 members, Left from index 0 gives (0 - 1 + 3) % 3 =
    // 2.
    for (int i = 1; i < n; ++i) {
        OptionButton* next = m[size_t((int(it - m.begin()) + step * i + n * i) % n)];
        if (next->shown() && next->enabled()) {
            look::takeFocus(*next);
            next->setValue(true);
            return;
        }
    }
}

void OptionButton::onKeyPress(int& keyAscii) {
    KeyPress(keyAscii);
    if (keyAscii == ' ') {
        setValue(true);
    }
}

}  // namespace ui
