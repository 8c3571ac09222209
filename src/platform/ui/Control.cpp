/*
 * Keeps a control's place, visibility, container, stacking order and drawing surface, and tells
 * the form which areas need painting. Rects are in the form's coordinates, even inside a
 * container, so moving a container has to move what it contains. The container link is a pair of
 * plain pointers, one each way, which setContainer and the destructor keep in step. Input handlers
 * pass mouse and key input on as events. The form must outlive its controls.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <cassert>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"

namespace ui {

// The form receives the control while derived parts are not yet constructed, so addControl must
// not count on their overrides.
Control::Control(Form& parent) : parent_(parent), z_(parent.nextControlZ(true)) {
    parent_.addControl(*this);
}

// Contained controls are released, not destroyed, and keep their place on the form. Removal from
// the form comes last, since leaving the container still reports an area to it.
Control::~Control() {
    setContainer(nullptr);
    for (Control* c : contained_) {
        c->container_ = nullptr;
    }
    parent_.removeControl(*this);
}

bool Control::shown() const noexcept {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->visible_) {
            return false;
        }
    }
    return true;
}

void Control::setContainer(Control* frame) {
    if (frame == container_) {
        return;
    }
    // A loop of containers would make shown() and visibleRect() run forever. The check vanishes in
    // builds with NDEBUG.
    for (const Control* c = frame; c != nullptr; c = c->container_) {
        assert(c != this && "a control cannot contain itself");
    }
    // Reported before and after the change, because the old and new containers may cut the control
    // differently.
    invalidate();
    if (container_ != nullptr) {
        auto& siblings = container_->contained_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    container_ = frame;
    if (container_ != nullptr) {
        container_->contained_.push_back(this);
    }
    invalidate();
}

Rect Control::visibleRect() const noexcept {
    Rect r = rect_;
    for (const Control* c = container_; c != nullptr; c = c->container_) {
        r = r.intersected(c->rect_);
    }
    return r;
}

void Control::move(const Rect& r) {
    Rect next{r.x, r.y, std::max(r.width, 0), std::max(r.height, 0)};
    if (next == rect_) {
        return;
    }
    // Reports the old place; the call after rect_ changes reports the new one.
    invalidate();
    const bool sized = next.size() != rect_.size();
    const Point delta = next.origin() - rect_.origin();
    rect_ = next;
    if (sized) {
        surface_.resize(rect_.size(), backColor());
    }
    invalidate();
    // Each contained control carries its own contents along in turn. Their old places need no
    // report of their own, being cut to this control's old rect, which is already reported.
    if (delta != Point{}) {
        for (Control* c : contained_) {
            c->move(c->rect_.translated(delta));
        }
    }
    if (sized) {
        resized();
    }
}

void Control::moveTwips(int left, int top, int width, int height) {
    // Width and height are converted on their own, so the right edge is whole-pixel left plus
    // whole-pixel width.
    move({twipsToWholePixelsX(left), twipsToWholePixelsY(top), twipsToWholePixelsX(width),
          twipsToWholePixelsY(height)});
}

void Control::setVisible(bool on) {
    if (on != visible_) {
        visible_ = on;
        // Goes straight to the form, because invalidate() does nothing once the control is hidden
        // and its picture would stay on the screen.
        parent_.invalidate(rect_);
    }
}

void Control::ZOrder(int position) {
    z_ = parent_.nextControlZ(position == 0);
    invalidate();
}

Color Control::backColor() const noexcept {
    return backColor_ ? *backColor_ : defaultBackColor();
}

Color Control::defaultBackColor() const noexcept {
    return container_ != nullptr ? container_->backColor() : parent_.backColor();
}

void Control::setBackColor(Color c) {
    backColor_ = c;
    // With autoRedraw_ on, paint shows the surface, which keeps its old colour until Cls, so there
    // is nothing new to show.
    if (!autoRedraw_) {
        invalidate();
    }
}

void Control::setAutoRedraw(bool on) {
    autoRedraw_ = on;
    invalidate();
}

void Control::Cls() {
    surface_.fill(backColor());
    invalidate();
}

void Control::invalidate() {
    invalidate(localRect());
}

void Control::invalidate(const Rect& local) {
    if (shown()) {
        // Local {5, 5, 10, 10} in a control at (30, 20) is reported as {35, 25, 10, 10}, less what
        // the containers cut off.
        parent_.invalidate(
            local.intersected(localRect()).translated(rect_.origin()).intersected(visibleRect()));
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
        canvas.fillRect(localRect(), backColor());
    }
}

namespace {

// Handlers take references, so they get copies; changes they make do not reach the caller.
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

// The caller's own variables are passed on, so a handler's change to the key is seen by the
// caller.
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
