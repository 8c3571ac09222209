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
    canvas.fillRect(r, pressed_ ? ui::look::kEdge : ui::look::kFace);
    canvas.drawRect(r, ui::look::kEdge);
    canvas.drawLine({1, 1}, {r.width - 2, 1}, ui::look::kLight);
    canvas.drawLine({1, 1}, {1, r.height - 2}, ui::look::kLight);
    const ui::Font& font = ui::look::font();
    const int textWidth = font.textWidth(caption_);
    ui::look::drawTextIn(canvas, font, caption_, {(r.width - textWidth) / 2, 0, textWidth + 1, r.height},
                         enabled() ? ui::look::kText : ui::look::kDimText);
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
