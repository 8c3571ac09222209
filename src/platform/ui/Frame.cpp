#include "platform/ui/Frame.h"

#include <cmath>

namespace ui {

Frame::Frame(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void Frame::placeTwips(Control& child, int left, int top, int width, int height) {
    child.setContainer(this);
    auto px = [](int twips) { return int(std::lround(twips / double(kTwipsPerPixel))); };
    child.move({this->left() + px(left), this->top() + px(top), px(width), px(height)});
}

Rect Frame::childTwips(const Control& child) const noexcept {
    const Rect r = child.rect();
    return {(r.x - left()) * kTwipsPerPixel, (r.y - top()) * kTwipsPerPixel, r.width * kTwipsPerPixel,
            r.height * kTwipsPerPixel};
}

}  // namespace ui
