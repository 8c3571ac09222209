#include "platform/ui/Label.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/runtime/TextLines.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"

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

Size Label::textSize() const {
    int width = 0;
    const auto lines = runtime::linesOf(caption_, runtime::LastLineEnd::startsEmptyLine);
    for (std::string_view line : lines) {
        width = std::max(width, font_.textWidth(line));
    }
    return {width, font_.lineHeight() * int(lines.size())};
}

void Label::fit() {
    if (!autoSize_) {
        return;
    }
    const Size need = textSize();
    Rect r = rect();
    if (alignment_ == Alignment::Center) {
        r.x += (r.width - need.width) / 2;
    }
    r.width = need.width;
    r.height = need.height;
    move(r);
}

void Label::paint(Canvas& canvas) {
    if (backStyle_ == BackStyle::Opaque) {
        canvas.fillRect(localRect(), backColor());
    }
    const int lineHeight = font_.lineHeight();
    int y = 0;
    for (std::string_view line : runtime::linesOf(caption_, runtime::LastLineEnd::startsEmptyLine)) {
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
}

}  // namespace ui
