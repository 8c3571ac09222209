/*
 * Draws a rectangle of nested one-pixel outlines over an optional fill; the setters store a value
 * and invalidate the control.
 */
#include "platform/ui/Shape.h"

#include "platform/ui/Canvas.h"

namespace ui {

Shape::Shape(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void Shape::setBorderColor(Color c) {
    borderColor_ = c;
    invalidate();
}

void Shape::setBorderWidth(int pixels) {
    borderWidth_ = pixels < 0 ? 0 : pixels;
    invalidate();
}

void Shape::setOpaque(bool on) {
    opaque_ = on;
    invalidate();
}

void Shape::paint(Canvas& canvas) {
    if (opaque_) {
        canvas.fillRect(localRect(), backColor());
    }
    for (int i = 0; i < borderWidth_; ++i) {
        // On a 100 by 50 shape, the second outline starts at 1,1 and measures 98 by 48.
        canvas.drawRect({i, i, width() - 2 * i, height() - 2 * i}, borderColor_);
    }
}

}  // namespace ui
