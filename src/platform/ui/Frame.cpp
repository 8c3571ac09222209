#include "platform/ui/Frame.h"

namespace ui {

Frame::Frame(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void Frame::placeTwips(Control& child, int left, int top, int width, int height) {
    child.setContainer(this);
    child.move({this->left() + twipsToPixels(left), this->top() + twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height)});
}

Rect Frame::childTwips(const Control& child) const noexcept {
    const Rect r = child.rect();
    return {(r.x - left()) * kTwipsPerPixel, (r.y - top()) * kTwipsPerPixel, r.width * kTwipsPerPixel,
            r.height * kTwipsPerPixel};
}

}  // namespace ui
