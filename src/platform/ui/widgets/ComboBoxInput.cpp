// The drop-down list's drawing and input: touches, drags and keys.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

namespace {

constexpr int kF4 = vk::F1 + 3;

// The button at the right of the box, as wide as a touch row at most.
Rect arrowOf(const Rect& box) {
    const int w = std::min(box.height, look::rowHeight());
    return {box.right() - w, box.y, w, box.height};
}

// Drops the last UTF-8 character.
void dropLastChar(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) {
            return;
        }
    }
}

}  // namespace

void ComboBox::paint(Canvas& canvas) {
    // Closed, local pixels are the box's; open, the control is the whole
    // form, so local pixels are the form's.
    const Rect box = dropped_ ? closedRect_ : localRect();
    const Font& font = look::font();
    const int pad = rowHeight_ / 5;
    const look::Palette& pal = look::palette();
    const Color ink = enabled() ? pal.text : pal.dimText;
    canvas.fillRect(box, backColor());
    const Rect arrow = arrowOf(box);
    const Rect textArea{box.x + pad, box.y, arrow.x - box.x - 2 * pad, box.height};
    look::drawTextIn(canvas, font, text_, textArea, ink);
    if (style_ == Style::Editable && parent().focus() == this) {
        const int x = std::min(textArea.x + font.textWidth(text_) + 1, textArea.right());
        canvas.fillRect({x, box.y + pad, 2, box.height - 2 * pad}, pal.accent);
    }
    canvas.fillRect(arrow, dropped_ ? pal.selection : pal.surface);
    canvas.drawRect(arrow, pal.edge);
    look::drawDownArrow(canvas, arrow, ink);
    canvas.drawRect(box, dropped_ ? pal.accent : pal.edge);
    if (!dropped_) {
        return;
    }
    canvas.fillRect(list_, pal.field);
    for (int row = listTop_, y = list_.y + 1; row < ListCount() && row < listTop_ + listRows();
         ++row, y += rowHeight_) {
        const Rect r{list_.x + 1, y, list_.width - 2, rowHeight_};
        Color rowInk = pal.text;
        if (row == hot_) {
            canvas.fillRect(r, pal.selection);
            rowInk = pal.selectionText;
        }
        look::drawTextIn(canvas, font, items_[size_t(row)].text,
                         {r.x + pad, y, r.width - 2 * pad, rowHeight_}, rowInk);
        canvas.fillRect({r.x, y + rowHeight_ - 1, r.width, 1}, pal.edge);
    }
    // The open list lies over other controls: an accent rim sets it off.
    canvas.drawRect(list_, pal.accent);
}

void ComboBox::onMouseDown(const MouseInput& in) {
    look::takeFocus(*this);
    pressedInList_ = dropped_ && list_.contains(in.pos);
    drag_.press(in.pos.y, listTop_);
    if (!dropped_) {
        Control::onMouseDown(in);
    }
}

void ComboBox::onMouseMove(const MouseInput& in) {
    if (pressedInList_) {
        if (const auto top = drag_.move(in.pos.y, rowHeight_)) {
            setListTop(*top);
        }
    }
    if (!dropped_) {
        Control::onMouseMove(in);
    }
}

void ComboBox::onMouseUp(const MouseInput& in) {
    const bool touched = drag_.release();
    if (dropped_) {
        if (!touched) {
            return;
        }
        const int row = pressedInList_ ? listRowAt(in.pos) : -1;
        if (pressedInList_ && !list_.contains(in.pos)) {
            return;
        }
        // A row chooses it; the box or anywhere else closes the list.
        close();
        if (row >= 0) {
            setListIndex(row);
        }
        return;
    }
    Control::onMouseUp(in);
    const bool opens = style_ == Style::PickOnly || arrowOf(localRect()).contains(in.pos);
    if (touched && localRect().contains(in.pos) && opens) {
        open();
    }
}

void ComboBox::onClick() {
    // Click comes from a choice, not from every release.
}

void ComboBox::onKeyDown(int& keyCode, int& shift) {
    KeyDown(keyCode, shift);
    const bool alt = (shift & vbAltMask) != 0;
    if (keyCode == kF4 || (alt && (keyCode == vk::Down || keyCode == vk::Up))) {
        setDroppedDown(!dropped_);
        return;
    }
    if (dropped_) {
        if (keyCode == vk::Escape) {
            close();
        } else if (keyCode == vk::Return) {
            const int chosen = hot_;
            close();
            setListIndex(chosen);
        } else if ((keyCode == vk::Up || keyCode == vk::Down) && ListCount() > 0) {
            hot_ = std::clamp(hot_ + (keyCode == vk::Up ? -1 : 1), 0, ListCount() - 1);
            keepHotInView();
            invalidate();
        }
        return;
    }
    if ((keyCode == vk::Up || keyCode == vk::Down) && ListCount() > 0) {
        setListIndex(std::clamp(index_ + (keyCode == vk::Up ? -1 : 1), 0, ListCount() - 1));
    } else if (keyCode == vk::Return && style_ == Style::PickOnly) {
        open();
    }
}

void ComboBox::onKeyPress(int& keyAscii) {
    KeyPress(keyAscii);
    if (style_ == Style::Editable) {
        if (keyAscii == vk::Back) {
            std::string text = text_;
            dropLastChar(text);
            typed(std::move(text));
        } else if (keyAscii >= 32 && keyAscii != 127) {
            typed(text_ + char(keyAscii));
        }
        return;
    }
    if (keyAscii == ' ') {
        setDroppedDown(!dropped_);
        return;
    }
    // Pick-only: a letter goes to the next entry that starts with it.
    if (keyAscii > 32 && keyAscii < 127 && ListCount() > 0) {
        const int n = ListCount();
        for (int i = 1; i <= n; ++i) {
            const int at = (std::max(index_, -1) + i + n) % n;
            const std::string& t = items_[size_t(at)].text;
            if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) == std::tolower(keyAscii)) {
                setListIndex(at);
                return;
            }
        }
    }
}

void ComboBox::onMouseWheel(int amount) {
    if (dropped_) {
        setListTop(listTop_ + (amount > 0 ? -1 : 1));
    } else if (ListCount() > 0) {
        setListIndex(std::clamp(index_ + (amount > 0 ? -1 : 1), 0, ListCount() - 1));
    }
}

}  // namespace ui
