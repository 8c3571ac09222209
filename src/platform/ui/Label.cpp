#include "platform/ui/Label.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/runtime/TextLines.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextWrap.h"

namespace ui {

Label::Label(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void Label::setCaption(std::string text) {
    if (text == caption_) {
        return;
    }
    caption_ = std::move(text);
    fit();
    setScrollTop(scrollTop_);
    invalidate();
}

void Label::setFont(const Font& font) {
    font_ = font;
    fit();
    invalidate();
}

Color Label::foreColor() const noexcept {
    return foreColor_ ? *foreColor_ : look::palette().text;
}

void Label::setForeColor(Color c) {
    foreColor_ = c;
    invalidate();
}

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    invalidate();
}

void Label::setBackStyle(BackStyle style) {
    backStyle_ = style;
    invalidate();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    fit();
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    fit();
    setScrollTop(0);
    invalidate();
}

std::vector<std::string> Label::shownLines() const {
    if (wordWrap_) {
        return wrapText(font_, caption_, std::max(1, width()));
    }
    std::vector<std::string> lines;
    for (std::string_view line : runtime::linesOf(caption_, runtime::LastLineEnd::startsEmptyLine)) {
        lines.emplace_back(line);
    }
    return lines;
}

int Label::scrollRange() const {
    return wordWrap_ ? std::max(0, textSize().height - height()) : 0;
}

void Label::setScrollTop(int pixels) {
    const int top = std::clamp(pixels, 0, scrollRange());
    if (top != scrollTop_) {
        scrollTop_ = top;
        invalidate();
    }
}

Size Label::textSize() const {
    int width = 0;
    const auto lines = shownLines();
    for (const std::string& line : lines) {
        width = std::max(width, font_.textWidth(line));
    }
    return {width, font_.lineHeight() * int(lines.size())};
}

// A wrapped label keeps its width and takes the height of its lines.
void Label::fit() {
    if (!autoSize_) {
        return;
    }
    const Size need = textSize();
    Rect r = rect();
    if (!wordWrap_) {
        if (alignment_ == Alignment::Center) {
            r.x += (r.width - need.width) / 2;
        }
        r.width = need.width;
    }
    r.height = need.height;
    move(r);
}

void Label::resized() {
    setScrollTop(scrollTop_);
}

std::optional<std::string> Label::cutText() const {
    if (autoSize_ || wordWrap_) {
        // Sized to the text, or broken to the width and scrolled.
        return std::nullopt;
    }
    const auto lines = shownLines();
    if (font_.lineHeight() * int(lines.size()) > height()) {
        return caption_;
    }
    for (const std::string& line : lines) {
        if (font_.textWidth(line) > width()) {
            return line;
        }
    }
    return std::nullopt;
}

void Label::onMouseDown(const MouseInput& in) {
    if (scrollRange() > 0) {
        // The wheel goes to the control that has the keys.
        parent().setFocus(this);
        dragging_ = true;
        dragY_ = in.pos.y;
        dragTop_ = scrollTop_;
    }
    Control::onMouseDown(in);
}

void Label::onMouseMove(const MouseInput& in) {
    if (dragging_) {
        setScrollTop(dragTop_ - (in.pos.y - dragY_));
    }
    Control::onMouseMove(in);
}

void Label::onMouseUp(const MouseInput& in) {
    dragging_ = false;
    Control::onMouseUp(in);
}

void Label::onMouseWheel(int amount) {
    setScrollTop(scrollTop_ + (amount > 0 ? -3 : 3) * font_.lineHeight());
}

void Label::paint(Canvas& canvas) {
    if (backStyle_ == BackStyle::Opaque) {
        canvas.fillRect(localRect(), backColor());
    }
    const int lineHeight = font_.lineHeight();
    int y = -scrollTop_;
    for (const std::string& line : shownLines()) {
        const int w = font_.textWidth(line);
        int x = 0;
        if (alignment_ == Alignment::Center) {
            x = (width() - w) / 2;
        } else if (alignment_ == Alignment::Right) {
            x = width() - w;
        }
        canvas.drawText(font_, line, {x, y}, foreColor());
        y += lineHeight;
    }
    if (const int range = scrollRange(); range > 0) {
        // Where the view lies in the whole text, as a list shows it.
        const int total = height() + range;
        const int bar = std::max(8, height() * height() / total);
        canvas.fillRect({width() - 4, (height() - bar) * scrollTop_ / range, 3, bar}, foreColor());
    }
}

}  // namespace ui
