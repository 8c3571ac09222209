#include "platform/ui/widgets/CheckBox.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

CheckBox::CheckBox(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void CheckBox::setCaption(std::string text) {
    caption_ = std::move(text);
    invalidate();
}

void CheckBox::setValue(int value) {
    value = value != 0 ? 1 : 0;
    if (value == value_) {
        return;
    }
    value_ = value;
    invalidate();
    Click();
}

void CheckBox::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    canvas.fillRect(localRect(), backColor());
    const int side = std::min(height() - 4, look::rowHeight() * 3 / 5);
    const Rect box{2, (height() - side) / 2, side, side};
    canvas.fillRect(box, pressed_ ? pal.selection : pal.field);
    canvas.drawRect(box, enabled() ? pal.dimText : pal.edge);
    canvas.drawRect({box.x + 1, box.y + 1, box.width - 2, box.height - 2}, pal.edge);
    if (value_ != 0) {
        // A tick, three pixels thick.
        const Point a{box.x + side / 5, box.y + side / 2};
        const Point b{box.x + side * 2 / 5, box.y + side * 3 / 4 - 1};
        const Point c{box.x + side * 4 / 5, box.y + side / 4};
        for (int d = -1; d <= 1; ++d) {
            canvas.drawLine({a.x, a.y + d}, {b.x, b.y + d}, enabled() ? pal.accent : pal.dimText);
            canvas.drawLine({b.x, b.y + d}, {c.x, c.y + d}, enabled() ? pal.accent : pal.dimText);
        }
    }
    look::drawCaption(canvas, look::shownCaption(caption_), captionRect(),
                      enabled() ? pal.text : pal.dimText);
}

Rect CheckBox::captionRect() const {
    return look::captionBesideMark(size());
}

std::optional<std::string> CheckBox::cutText() const {
    return look::cutCaption(caption_, captionRect().size());
}

void CheckBox::onMouseDown(const MouseInput& in) {
    look::takeFocus(*this);
    pressed_ = true;
    invalidate();
    Control::onMouseDown(in);
}

void CheckBox::onMouseUp(const MouseInput& in) {
    pressed_ = false;
    invalidate();
    Control::onMouseUp(in);
}

void CheckBox::onClick() {
    // The form calls this for a release over the box; setValue raises Click.
    setValue(value_ == 0 ? 1 : 0);
}

void CheckBox::onKeyPress(int& keyAscii) {
    KeyPress(keyAscii);
    if (keyAscii == ' ') {
        setValue(value_ == 0 ? 1 : 0);
    }
}

}  // namespace ui
