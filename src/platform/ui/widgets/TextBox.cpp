#include "platform/ui/widgets/TextBox.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Palette.h"

namespace ui {

namespace {

constexpr int kPad = 6;

// True for the second and later bytes of a UTF-8 character, which have the form 10xxxxxx. The
// caret must not stop in front of one.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The shown part of a line: without the carriage return of a CR LF.
std::string_view shownLine(std::string_view text, size_t start, size_t end) {
    std::string_view l = text.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') {
        l.remove_suffix(1);
    }
    return l;
}

}  // namespace

TextBox::TextBox(Form& parent) : Control(parent), font_("Tahoma", 12) {
    setAutoRedraw(false);
}

Color TextBox::defaultBackColor() const noexcept {
    return look::palette().field;
}

void TextBox::setText(std::string text) {
    // Compared before the move empties the argument. Change comes last, so a handler sees the new
    // text and caret.
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = text_.size();
    keepCaretInView();
    invalidate();
    if (changed) {
        Change();
    }
}

void TextBox::setMultiLine(bool on) {
    multiLine_ = on;
    // The two modes scroll in different directions, so an offset left from the other mode is
    // dropped before the caret is brought into view.
    topLine_ = 0;
    scrollX_ = 0;
    keepCaretInView();
    invalidate();
}

void TextBox::setSelStart(size_t pos) {
    caret_ = std::min(pos, text_.size());
    // A position inside a character moves back to its first byte: in a text of one two-byte
    // character, 1 becomes 0.
    while (caret_ > 0 && caret_ < text_.size() && continuation(text_[caret_])) {
        --caret_;
    }
    keepCaretInView();
    invalidate();
}

void TextBox::setFont(const Font& font) {
    font_ = font;
    keepCaretInView();
    invalidate();
}

bool TextBox::canLoseFocus(Control* /*next*/) {
    // Starts false, so the focus may go unless a handler sets it.
    bool cancel = false;
    Validate(cancel);
    return !cancel;
}

bool TextBox::leaveFocusTo(Control* next) {
    Form& form = parent();
    // Validate is asked only while this box holds the focus; otherwise the focus goes to next
    // without it.
    if (form.focus() == this && !canLoseFocus(next)) {
        return false;
    }
    form.setFocus(next);
    invalidate();
    return true;
}

int TextBox::lineCount() const noexcept {
    // Empty text is one line, and a final '\n' opens another, empty one.
    return multiLine_ ? int(std::count(text_.begin(), text_.end(), '\n')) + 1 : 1;
}

int TextBox::visibleLines() const noexcept {
    // Whole lines only, but at least one: height 100 with 20-pixel lines gives 88 / 20 = 4.
    return std::max(1, (height() - 2 * kPad) / std::max(1, font_.lineHeight()));
}

int TextBox::lineOf(size_t pos) const noexcept {
    // Counts the breaks before pos, so a caret standing at a '\n' still belongs to the line that
    // it ends.
    return multiLine_ ? int(std::count(text_.begin(), text_.begin() + long(pos), '\n')) : 0;
}

size_t TextBox::lineStart(int line) const noexcept {
    size_t pos = 0;
    for (int i = 0; i < line; ++i) {
        const size_t nl = text_.find('\n', pos);
        if (nl == std::string::npos) {
            // A line past the last one starts at the end of the text.
            return text_.size();
        }
        pos = nl + 1;
    }
    return pos;
}

size_t TextBox::lineEnd(int line) const noexcept {
    if (!multiLine_) {
        return text_.size();
    }
    const size_t nl = text_.find('\n', lineStart(line));
    if (nl == std::string::npos) {
        return text_.size();
    }
    // Stops before the CR of a CR LF, so End and touches do not put the caret between the two.
    return nl > 0 && text_[nl - 1] == '\r' ? nl - 1 : nl;
}

void TextBox::keepCaretInView() {
    if (multiLine_) {
        const int line = lineOf(caret_);
        const int shown = visibleLines();
        if (line < topLine_) {
            topLine_ = line;
        } else if (line >= topLine_ + shown) {
            topLine_ = line - shown + 1;
        }
        topLine_ = std::clamp(topLine_, 0, std::max(0, lineCount() - 1));
        return;
    }
    const int area = std::max(1, width() - 2 * kPad);
    const int x = font_.textWidth(std::string_view(text_).substr(0, caret_));
    if (x - scrollX_ > area) {
        scrollX_ = x - area;
    } else if (x < scrollX_) {
        // Going left, the caret lands a third of the way in, so some text before it shows. With
        // area 90, caret at 60 and scroll 80, the scroll becomes 30.
        scrollX_ = std::max(0, x - area / 3);
    }
}

size_t TextBox::positionAt(Point p) const {
    int line = 0;
    if (multiLine_) {
        // Points above the first line or below the last are taken as being on that line.
        line = std::clamp(topLine_ + (p.y - kPad) / std::max(1, font_.lineHeight()), 0, lineCount() - 1);
    }
    const size_t start = lineStart(line);
    const size_t end = lineEnd(line);
    const int x = p.x - kPad + (multiLine_ ? 0 : scrollX_);
    size_t best = start;
    int bestDist = std::abs(x);
    // Measures the text from the line's start to each character boundary and keeps the closest.
    // With boundaries at 0, 10 and 20, x = 14 picks 10; a tie keeps the earlier one. The end of
    // the line is also a candidate, which is why i < end is tested before the byte is read.
    for (size_t i = start + 1; i <= end; ++i) {
        if (i < end && continuation(text_[i])) {
            continue;
        }
        const int d = std::abs(font_.textWidth(std::string_view(text_).substr(start, i - start)) - x);
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

void TextBox::edited() {
    keepCaretInView();
    invalidate();
    Change();
}

// Does not look at locked_; callers check it first.
void TextBox::insert(std::string_view s) {
    text_.insert(caret_, s);
    caret_ += s.size();
    edited();
}

void TextBox::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    const Rect r = localRect();
    canvas.fillRect(r, backColor());
    const bool focused = parent().focus() == this;
    canvas.drawRect(r, focused ? pal.accent : pal.edge);
    Canvas::Saver keep(canvas);
    // Set after the frame is drawn, so text and caret stay inside it without cutting it.
    canvas.clipTo({2, 2, std::max(0, r.width - 4), std::max(0, r.height - 4)});
    const int lh = font_.lineHeight();
    const int caretLine = lineOf(caret_);
    const int firstY = multiLine_ ? kPad : (r.height - lh) / 2;
    const int shift = multiLine_ ? 0 : scrollX_;
    const Color ink = locked_ || !enabled() ? pal.dimText : pal.text;
    // Runs until y leaves the box, so a last line that fits only in part is still drawn.
    for (int line = multiLine_ ? topLine_ : 0, y = firstY; line < lineCount() && y < r.height;
         ++line, y += lh) {
        const size_t start = lineStart(line);
        const std::string_view text = shownLine(text_, start, lineEnd(line));
        canvas.drawText(font_, text, {kPad - shift, y}, ink);
        if (focused && line == caretLine) {
            const int cx =
                kPad - shift + font_.textWidth(std::string_view(text_).substr(start, caret_ - start));
            canvas.fillRect({cx, y, 2, lh}, pal.accent);
        }
    }
}

void TextBox::onMouseDown(const MouseInput& in) {
    Control::onMouseDown(in);
    parent().setFocus(this);
    caret_ = positionAt(in.pos);
    // Moves are measured from the press, not from the previous move, so fractions of a line are
    // not lost along the way.
    dragStartY_ = in.pos.y;
    dragStartTop_ = topLine_;
    invalidate();
}

void TextBox::onMouseMove(const MouseInput& in) {
    Control::onMouseMove(in);
    if (!multiLine_ || (in.button & vbLeftButton) == 0) {
        return;
    }
    // A finger drags the text: down shows earlier lines.
    const int lines = (in.pos.y - dragStartY_) / std::max(1, font_.lineHeight());
    const int top = std::clamp(dragStartTop_ - lines, 0, std::max(0, lineCount() - visibleLines()));
    if (top != topLine_) {
        topLine_ = top;
        invalidate();
    }
}

void TextBox::onMouseWheel(int amount) {
    if (!multiLine_) {
        return;
    }
    // A non-zero turn of less than a notch counts as a whole one; dividing alone would give 0 and
    // not scroll.
    const int notches = amount / kWheelDelta == 0 ? (amount > 0 ? 1 : -1) : amount / kWheelDelta;
    topLine_ = std::clamp(topLine_ - 3 * notches, 0, std::max(0, lineCount() - visibleLines()));
    invalidate();
}

void TextBox::onKeyDown(int& keyCode, int& shift) {
    Control::onKeyDown(keyCode, shift);
    // Needs p > 0, as forward needs p < size: each moves at least one byte before testing.
    auto back = [&](size_t p) {
        do {
            --p;
        } while (p > 0 && continuation(text_[p]));
        return p;
    };
    auto forward = [&](size_t p) {
        do {
            ++p;
        } while (p < text_.size() && continuation(text_[p]));
        return p;
    };
    const int line = lineOf(caret_);
    switch (keyCode) {
        case vk::Left:
            if (caret_ > 0) {
                caret_ = back(caret_);
                // Landing on the '\n' of a CR LF goes on to before the '\r', so the pair is
                // crossed in one step.
                if (caret_ > 0 && text_[caret_] == '\n' && text_[caret_ - 1] == '\r') {
                    --caret_;
                }
            }
            break;
        case vk::Right:
            if (caret_ < text_.size()) {
                caret_ = text_.compare(caret_, 2, "\r\n") == 0 ? caret_ + 2 : forward(caret_);
            }
            break;
        case vk::Home:
            caret_ = lineStart(line);
            break;
        case vk::End:
            caret_ = lineEnd(line);
            break;
        case vk::Up:
        case vk::Down: {
            const int to = line + (keyCode == vk::Up ? -1 : 1);
            if (multiLine_ && to >= 0 && to < lineCount()) {
                const int x = font_.textWidth(
                    std::string_view(text_).substr(lineStart(line), caret_ - lineStart(line)));
                const int y = kPad + (to - topLine_) * font_.lineHeight();
                caret_ = positionAt({x + kPad, y});
            }
            break;
        }
        case vk::Back:
            if (!locked_ && caret_ > 0) {
                size_t from = back(caret_);
                if (from > 0 && text_[from] == '\n' && text_[from - 1] == '\r') {
                    --from;
                }
                text_.erase(from, caret_ - from);
                caret_ = from;
                edited();
            }
            // Editing keys return here because edited has already scrolled and repainted; caret
            // moves break out to do so at the end.
            return;
        case vk::Delete:
            if (!locked_ && caret_ < text_.size()) {
                const size_t to = text_.compare(caret_, 2, "\r\n") == 0 ? caret_ + 2 : forward(caret_);
                text_.erase(caret_, to - caret_);
                edited();
            }
            return;
        case vk::Return:
            if (multiLine_ && !locked_) {
                insert("\r\n");
            }
            return;
        default:
            return;
    }
    keepCaretInView();
    invalidate();
}

void TextBox::onKeyPress(int& keyAscii) {
    Control::onKeyPress(keyAscii);
    // Control codes are no text. Return is among them, as onKeyDown inserts the line break.
    if (locked_ || keyAscii < 32 || keyAscii == 127 || keyAscii > 255) {
        return;
    }
    if (keyAscii < 128) {
        insert(std::string(1, char(keyAscii)));
        return;
    }
    // A Latin-1 character as UTF-8.
    const char utf8[2] = {char(0xC0 | (keyAscii >> 6)), char(0x80 | (keyAscii & 0x3F))};
    insert(std::string_view(utf8, 2));
}

}  // namespace ui
