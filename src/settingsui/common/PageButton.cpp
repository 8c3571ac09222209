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
    ui::look::drawCaption(canvas, caption_, captionRect(), enabled() ? ui::look::kText : ui::look::kDimText,
                          true);
}

ui::Rect PageButton::captionRect() const {
    return {kInset, 0, width() - 2 * kInset, height()};
}

std::optional<std::string> PageButton::cutText() const {
    return ui::look::captionFits(caption_, captionRect().size()) ? std::nullopt : std::optional(caption_);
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
