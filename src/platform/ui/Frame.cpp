/*
 * Places controls in a container by twips counted from its corner and reads those places back;
 * controls hold form pixels, so the frame's own position is added one way and subtracted the
 * other.
 */
#include "platform/ui/Frame.h"

#include "platform/ui/Twips.h"

namespace ui {

Frame::Frame(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void Frame::placeTwips(Control& child, int left, int top, int width, int height) {
    child.setContainer(this);
    child.move({this->left() + twipsToWholePixelsX(left), this->top() + twipsToWholePixelsY(top),
                twipsToWholePixelsX(width), twipsToWholePixelsY(height)});
}

Rect Frame::childTwips(const Control& child) const noexcept {
    const Rect r = child.rect();
    return {pixelsToWholeTwipsX(r.x - left()), pixelsToWholeTwipsY(r.y - top()), pixelsToWholeTwipsX(r.width),
            pixelsToWholeTwipsY(r.height)};
}

}  // namespace ui
