/*
 * Shows a prompt with one editable line and two buttons, and keeps the answer. The constructor
 * wraps the prompt and fixes the centred frame; the buttons are then placed up from its bottom
 * edge and the edit box above them. Keys change text_ and repaint, while Enter, Escape or a
 * completed click reach answer(bool), which stores the result before finish() ends the wait.
 */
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
    lines_ = look_.lines(prompt, w - 2 * p);
    const int promptH = int(lines_.size()) * look_.text.lineHeight();
    // Title, prompt, edit box and buttons, each followed by a gap: with row 44, pad 10 and a
    // 32-pixel prompt this is 204. In a low area the height is capped.
    const int h = std::min(area.height - 2 * p, look_.row + p + promptH + p + look_.row + p + look_.row + p);
    rect_ = {(area.width - w) / 2, (area.height - h) / 2, w, h};
}

Rect InputDialog::buttonRect(int i) const {
    const int p = look_.pad;
    const int w = int(130 * look_.scale);
    const int total = 2 * w + p;
    // The pair is centred as one block: in a 560-pixel frame at scale 1 the buttons start at 145
    // and 285.
    return {(rect_.width - total) / 2 + i * (w + p), rect_.height - p - look_.row, w, look_.row};
}

Rect InputDialog::editRect() const {
    const int p = look_.pad;
    return {p, buttonRect(0).y - p - look_.row, rect_.width - 2 * p, look_.row};
}

std::vector<Overlay::Part> InputDialog::parts() const {
    std::vector<Part> out{look_.titlePart(title_, rect_.width)};
    const int p = look_.pad;
    const int lh = look_.text.lineHeight();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Rect box{p, look_.row + p + int(i) * lh, rect_.width - 2 * p, lh};
        // A prompt line counts as whole only if it also ends above the edit box, which it may not
        // when the height was capped.
        out.push_back(
            {lines_[i], box, look_.text.textWidth(lines_[i]) <= box.width && box.bottom() <= editRect().y});
    }
    // The typed text scrolls to its end inside the box.
    out.push_back({"", editRect(), true, true});
    out.push_back({"OK", buttonRect(0), look_.text.textWidth("OK") <= buttonRect(0).width, true});
    out.push_back({"Cancel", buttonRect(1), look_.text.textWidth("Cancel") <= buttonRect(1).width, true});
    return out;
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
    const Rect edit = editRect();
    c.fillRect(edit, pal.field);
    c.drawRect(edit, pal.accent);
    // A text longer than the box scrolls left to keep its end and the
    // caret in view.
    const Rect inside{edit.x + p, edit.y, edit.width - 2 * p - 2, edit.height};
    // A 300-pixel text in a 200-pixel space shifts left by 100, which puts the caret at the right
    // end; a shorter text does not shift.
    const int scrolled = std::max(0, look_.text.textWidth(text_) - inside.width);
    const int ty = edit.y + (edit.height - look_.text.lineHeight()) / 2;
    {
        // The clip is limited to this block because the caret, drawn after it, can stand just past
        // the right edge of inside.
        Canvas::Saver saver(c);
        c.clipTo(inside);
        c.drawText(look_.text, text_, {inside.x - scrolled, ty}, pal.text);
    }
    const int cx = inside.x + look_.text.textWidth(text_) - scrolled;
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
    // The release must land on the button that was pressed, so sliding off it before letting go
    // answers nothing.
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
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so that a whole character goes: both
        // bytes C3 A9 of "é", not just the last.
        size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text_.erase(cut);
        repaint();
    }
}

void InputDialog::keyPress(int keyAscii) {
    // Control codes are dropped here; Enter, Escape and Backspace are handled in keyDown.
    if (keyAscii < 32 || keyAscii == 127 || keyAscii > 255) {
        return;
    }
    if (keyAscii < 128) {
        text_ += char(keyAscii);
    } else {
        // Codes 128 to 255 become two UTF-8 bytes: 233 (E9) gives C3 and A9.
        text_ += char(0xC0 | (keyAscii >> 6));
        text_ += char(0x80 | (keyAscii & 0x3F));
    }
    repaint();
}

}  // namespace ui
