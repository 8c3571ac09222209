/*
 * Draws the push button and asks for a redraw whenever its caption or pressed state is set,
 * leaving the click itself to ui::Control.
 */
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
    ui::look::drawCaption(canvas, caption_, captionRect(), ink, true);
}

ui::Rect PageButton::captionRect() const {
    // paint() and cutText() both use this area, so the fit is tested against what is drawn: a
    // width of 100 leaves 92.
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
    // Cleared before the base call, so a handler run from there finds the button up again.
    pressed_ = false;
    invalidate();
    ui::Control::onMouseUp(in);
}

}  // namespace settingsui
