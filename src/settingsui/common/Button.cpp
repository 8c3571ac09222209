#include "settingsui/common/Button.h"

#include "platform/ui/Canvas.h"

namespace settingsui {

Button::Button(ui::Form& parent) : ui::Label(parent) {
    setAlignment(Alignment::Center);
    setBackStyle(BackStyle::Opaque);
}

void Button::paint(ui::Canvas& canvas) {
    ui::Label::paint(canvas);
    const ui::Rect r = localRect();
    canvas.drawRect(r, ui::Color(255, 255, 255));
    canvas.drawLine({r.x, r.y + r.height - 1}, {r.x + r.width - 1, r.y + r.height - 1},
                    ui::Color(64, 64, 64));
    canvas.drawLine({r.x + r.width - 1, r.y}, {r.x + r.width - 1, r.y + r.height - 1}, ui::Color(64, 64, 64));
    if (!enabled()) {
        canvas.blendRect(r, backColor(), 160);
    }
}

}  // namespace settingsui
