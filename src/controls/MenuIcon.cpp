/*
 * Paints a picture stretched over the control's background, or the background alone when the
 * picture has no bitmap. setPicture stores the picture and requests the repaint, while resized
 * maintains the rectangle that paint draws into.
 */
#include "controls/MenuIcon.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"

namespace controls {

MenuIcon::MenuIcon(ui::Form& parent) : ui::Control(parent) {
    ui::Control::setBackColor(ui::colorFromOle(ui::kOleButtonFace));
}

void MenuIcon::setBackColor(uint32_t ole) {
    ui::Control::setBackColor(ui::colorFromOle(ole));
}

uint32_t MenuIcon::hWnd() const noexcept {
    return parent().hWnd();
}

void MenuIcon::setPicture(const ui::Picture& picture) {
    picture_ = picture;
    invalidate();
}

void MenuIcon::resized() {
    // A collapse to zero width or height keeps the last usable rectangle.
    if (width() > 0 && height() > 0) {
        imageRect_ = {0, 0, width(), height()};
    }
}

void MenuIcon::paint(ui::Canvas& canvas) {
    ui::Control::paint(canvas);
    // Without a picture the inner element is transparent.
    if (picture_.hasBitmap()) {
        canvas.stretchBlit(picture_.image(), picture_.image().rect(), imageRect_, ui::StretchMode::Halftone);
    }
}

}  // namespace controls
