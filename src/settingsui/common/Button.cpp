/*
 * Draws a push button on top of a label: face, caption, then edges, and last a veil over it all
 * while disabled.
 */
#include "settingsui/common/Button.h"

#include "platform/ui/Canvas.h"

namespace settingsui {

Button::Button(ui::Form& parent) : ui::Label(parent) {
    setAlignment(Alignment::Center);
    setBackStyle(BackStyle::Opaque);
}

void Button::paint(ui::Canvas& canvas) {
    const ui::Rect r = localRect();
    canvas.fillRect(r, backColor());
    // Centred both ways, made smaller when a long caption would not fit.
    ui::Font f = font();
    const float full = f.size();
    // Each step is taken from the full size, so a size of 20 tries 19, then 18, down to about 0.7
    // of it; at that floor a caption may still be too wide. The 8 keeps 4 free on either side.
    for (float scale = 0.95f; scale >= 0.7f && f.textWidth(caption()) > r.width - 8; scale -= 0.05f) {
        f.setSize(full * scale);
    }
    canvas.drawText(f, caption(),
                    {r.x + (r.width - f.textWidth(caption())) / 2, r.y + (r.height - f.lineHeight()) / 2},
                    foreColor());
    canvas.drawRect(r, ui::Color(255, 255, 255));
    canvas.drawLine({r.x, r.y + r.height - 1}, {r.x + r.width - 1, r.y + r.height - 1},
                    ui::Color(64, 64, 64));
    canvas.drawLine({r.x + r.width - 1, r.y}, {r.x + r.width - 1, r.y + r.height - 1}, ui::Color(64, 64, 64));
    if (!enabled()) {
        canvas.blendRect(r, backColor(), 160);
    }
}

}  // namespace settingsui
