#include "platform/ui/widgets/InputDialog.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Palette.h"

namespace ui {

InputDialog::InputDialog(Desktop& desktop, const std::string& prompt, const std::string& title,
                         std::string text)
    : ModalOverlay(desktop), look_(desktop.programArea()), title_(title), text_(std::move(text)) {
    const Size area = desktop.programArea();
    const int p = look_.pad;
    const int w = std::min(area.width - 2 * p, int(560 * look_.scale));
    lines_ = look_.wrap(prompt, w - 2 * p);
    const int promptH = int(lines_.size()) * look_.text.lineHeight();
    const int h = std::min(area.height - 2 * p, look_.row + p + promptH + p + look_.row + p + look_.row + p);
    rect_ = {(area.width - w) / 2, (area.height - h) / 2, w, h};
}

Rect InputDialog::buttonRect(int i) const {
    const int p = look_.pad;
    const int w = int(130 * look_.scale);
    const int total = 2 * w + p;
    return {(rect_.width - total) / 2 + i * (w + p), rect_.height - p - look_.row, w, look_.row};
}

void InputDialog::paint(Canvas& c) {
    const look::Palette& pal = look::palette();
    const Rect r{0, 0, rect_.width, rect_.height};
    look_.paintFrame(c, r, title_);
    const int p = look_.pad;
    int y = look_.row + p;
    for (const std::string& line : lines_) {
        c.drawText(look_.text, line, {p, y}, pal.text);
        y += look_.text.lineHeight();
    }
    const Rect edit{p, buttonRect(0).y - p - look_.row, r.width - 2 * p, look_.row};
    c.fillRect(edit, pal.field);
    c.drawRect(edit, pal.accent);
    const std::string shown = look_.fitLeft(text_, edit.width - 2 * p - 2);
    const int ty = edit.y + (edit.height - look_.text.lineHeight()) / 2;
    const int end = c.drawText(look_.text, shown, {edit.x + p, ty}, pal.text);
    (void)end;
    const int cx = edit.x + p + look_.text.textWidth(shown);
    c.fillRect({cx, ty, 2, look_.text.lineHeight()}, pal.accent);
    look_.paintButton(c, buttonRect(0), "OK", pressed_ == 0);
    look_.paintButton(c, buttonRect(1), "Cancel", pressed_ == 1);
}

void InputDialog::answer(bool ok) {
    if (ok) {
        answer_ = text_;
    } else {
        answer_.reset();
    }
    finish();
}

void InputDialog::mouseDown(Point p) {
    pressed_ = buttonRect(0).contains(p) ? 0 : buttonRect(1).contains(p) ? 1 : -1;
    repaint();
}

void InputDialog::mouseUp(Point p) {
    const int was = std::exchange(pressed_, -1);
    repaint();
    if (was >= 0 && buttonRect(was).contains(p)) {
        answer(was == 0);
    }
}

void InputDialog::keyDown(int keyCode, int /*shift*/) {
    if (keyCode == vk::Return) {
        answer(true);
    } else if (keyCode == vk::Escape) {
        answer(false);
    } else if (keyCode == vk::Back && !text_.empty()) {
        size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text_.erase(cut);
        repaint();
    }
}

void InputDialog::keyPress(int keyAscii) {
    if (keyAscii < 32 || keyAscii == 127 || keyAscii > 255) {
        return;
    }
    if (keyAscii < 128) {
        text_ += char(keyAscii);
    } else {
        text_ += char(0xC0 | (keyAscii >> 6));
        text_ += char(0x80 | (keyAscii & 0x3F));
    }
    repaint();
}

}  // namespace ui
