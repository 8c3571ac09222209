#include "platform/ui/Control.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"

namespace ui {

Control::Control(Form& parent) : parent_(parent), z_(parent.nextControlZ(true)) {
    parent_.addControl(*this);
}

Control::~Control() {
    parent_.removeControl(*this);
}

void Control::move(const Rect& r) {
    Rect next{r.x, r.y, std::max(r.width, 0), std::max(r.height, 0)};
    if (next == rect_) {
        return;
    }
    invalidate();
    const bool sized = next.size() != rect_.size();
    rect_ = next;
    if (sized) {
        surface_.resize(rect_.size(), backColor_);
    }
    invalidate();
    if (sized) {
        resized();
    }
}

void Control::moveTwips(int left, int top, int width, int height) {
    auto px = [](int twips) { return int(std::lround(twips / double(kTwipsPerPixel))); };
    move({px(left), px(top), px(width), px(height)});
}

void Control::setVisible(bool on) {
    if (on != visible_) {
        visible_ = on;
        parent_.invalidate(rect_);
    }
}

void Control::ZOrder(int position) {
    z_ = parent_.nextControlZ(position == 0);
    invalidate();
}

void Control::setBackColor(Color c) {
    backColor_ = c;
    if (!autoRedraw_) {
        invalidate();
    }
}

void Control::setAutoRedraw(bool on) {
    autoRedraw_ = on;
    invalidate();
}

void Control::Cls() {
    surface_.fill(backColor_);
    invalidate();
}

void Control::invalidate() {
    invalidate(localRect());
}

void Control::invalidate(const Rect& local) {
    if (visible_) {
        parent_.invalidate(local.intersected(localRect()).translated(rect_.origin()));
    }
}

void Control::Refresh() {
    invalidate();
    parent_.Refresh();
}

void Control::paint(Canvas& canvas) {
    if (autoRedraw_) {
        canvas.blit(surface_, surface_.rect(), {0, 0});
    } else {
        canvas.fillRect(localRect(), backColor_);
    }
}

namespace {

void raiseMouse(const Event<void(int&, int&, float&, float&)>& ev, const MouseInput& in) {
    int button = in.button;
    int shift = in.shift;
    float x = float(in.pos.x);
    float y = float(in.pos.y);
    ev(button, shift, x, y);
}

}  // namespace

void Control::onMouseDown(const MouseInput& in) {
    raiseMouse(MouseDown, in);
}

void Control::onMouseMove(const MouseInput& in) {
    raiseMouse(MouseMove, in);
}

void Control::onMouseUp(const MouseInput& in) {
    raiseMouse(MouseUp, in);
}

void Control::onClick() {
    Click();
}

void Control::onDblClick() {
    DblClick();
}

void Control::onKeyDown(int& keyCode, int& shift) {
    KeyDown(keyCode, shift);
}

void Control::onKeyPress(int& keyAscii) {
    KeyPress(keyAscii);
}

void Control::onKeyUp(int& keyCode, int& shift) {
    KeyUp(keyCode, shift);
}

void Control::onMouseWheel(int /*amount*/) {}

}  // namespace ui
