#include "settingsui/common/PageButton.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace settingsui {

void PageButton::setCaption(std::string text) {
    caption_ = std::move(text);
    invalidate();
}

void PageButton::paint(ui::Canvas& canvas) {
    const ui::Rect r = localRect();
    const ui::Color ink = ui::look::paintButtonFace(canvas, r, pressed_, enabled());
    const ui::Font font = ui::look::fittedFont(caption_, r.width - 8);
    const int textWidth = font.textWidth(caption_);
    ui::look::drawTextIn(canvas, font, caption_, {(r.width - textWidth) / 2, 0, textWidth + 1, r.height},
                         ink);
}

void PageButton::onMouseDown(const ui::MouseInput& in) {
    pressed_ = true;
    invalidate();
    ui::Control::onMouseDown(in);
}

void PageButton::onMouseUp(const ui::MouseInput& in) {
    pressed_ = false;
    invalidate();
    ui::Control::onMouseUp(in);
}

}  // namespace settingsui
