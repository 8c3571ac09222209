#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"

namespace ui {

class Canvas;
class Form;

// A control placed on a form. Placement is in the form's pixels (twips
// helpers for layouts made in twips). A control paints into a canvas that
// the form has already moved to its corner and clipped to it, and asks for
// a repaint with invalidate(). With autoRedraw on (the default) it keeps a
// persistent image: what is drawn into surface() stays until drawn over.
class Control {
public:
    explicit Control(Form& parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& parent() const noexcept { return parent_; }

    Rect rect() const noexcept { return rect_; }
    int left() const noexcept { return rect_.x; }
    int top() const noexcept { return rect_.y; }
    int width() const noexcept { return rect_.width; }
    int height() const noexcept { return rect_.height; }
    Size size() const noexcept { return rect_.size(); }
    Rect localRect() const noexcept { return {0, 0, rect_.width, rect_.height}; }
    void move(const Rect& r);
    void setLeft(int x) { move({x, rect_.y, rect_.width, rect_.height}); }
    void setTop(int y) { move({rect_.x, y, rect_.width, rect_.height}); }
    void setWidth(int w) { move({rect_.x, rect_.y, w, rect_.height}); }
    void setHeight(int h) { move({rect_.x, rect_.y, rect_.width, h}); }
    // The same in twips, rounded to whole pixels.
    void moveTwips(int left, int top, int width, int height);

    bool visible() const noexcept { return visible_; }
    void setVisible(bool on);
    // Visible itself and inside containers that are all visible: drawn
    // and taking input.
    bool shown() const noexcept;

    // The frame the control sits in, or nullptr (the form). A contained
    // control is drawn only while its container is shown, clipped to it,
    // and moves along when the container moves. Its rect stays in form
    // pixels.
    Control* container() const noexcept { return container_; }
    void setContainer(Control* frame);
    // The controls in this one; they are drawn over it, whatever their
    // z-order against the controls outside.
    const std::vector<Control*>& contained() const noexcept { return contained_; }
    // The part of the form the control can draw on: its rect cut to every
    // container's rect.
    Rect visibleRect() const noexcept;
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on) noexcept { enabled_ = on; }
    // 0 brings the control in front of its siblings, 1 sends it behind them.
    void ZOrder(int position = 0);
    long zOrder() const noexcept { return z_; }

    // Until one is set: the container's, or the form's, so a control sits
    // on what is behind it.
    Color backColor() const noexcept;
    void setBackColor(Color c);
    bool autoRedraw() const noexcept { return autoRedraw_; }
    void setAutoRedraw(bool on);
    // The persistent image, the control's size.
    Image& surface() noexcept { return surface_; }
    const Image& surface() const noexcept { return surface_; }
    // Clears the persistent image to the back colour.
    void Cls();

    void invalidate();
    void invalidate(const Rect& local);
    // Shows what was drawn now, without waiting for the loop.
    void Refresh();

    // Draws the control; by default its persistent image, or its back
    // colour when autoRedraw is off.
    virtual void paint(Canvas& canvas);

    // The standard events.
    Event<void()> Click;
    Event<void()> DblClick;
    Event<void(int& button, int& shift, float& x, float& y)> MouseDown;
    Event<void(int& button, int& shift, float& x, float& y)> MouseMove;
    Event<void(int& button, int& shift, float& x, float& y)> MouseUp;
    Event<void(int& keyCode, int& shift)> KeyDown;
    Event<void(int& keyCode, int& shift)> KeyUp;
    Event<void(int& keyAscii)> KeyPress;

    // Input delivered by the form, in the control's own pixels. The defaults
    // raise the standard events; controls with behaviour of their own
    // override them.
    virtual void onMouseDown(const MouseInput& in);
    virtual void onMouseMove(const MouseInput& in);
    virtual void onMouseUp(const MouseInput& in);
    virtual void onClick();
    virtual void onDblClick();
    virtual void onKeyDown(int& keyCode, int& shift);
    virtual void onKeyPress(int& keyAscii);
    virtual void onKeyUp(int& keyCode, int& shift);
    virtual void onMouseWheel(int amount);

    // The first of the control's texts that does not show whole in its box
    // (cut off, or past its bottom); nullopt when all do. Tests of a whole
    // screen ask every control this.
    virtual std::optional<std::string> cutText() const { return std::nullopt; }
    bool textFits() const { return !cutText().has_value(); }

    // Whether a touch gives the control the focus (text entry); touches on
    // other controls leave the focus where it is.
    virtual bool takesFocus() const noexcept { return false; }
    // Asked before a touch moves the focus from this control to `next`
    // (nullptr: the form); false keeps the focus here and drops the touch.
    virtual bool canLoseFocus(Control* /*next*/) { return true; }

protected:
    // After the size changed (the persistent image has the new size).
    virtual void resized() {}
    // The back colour while none is set.
    virtual Color defaultBackColor() const noexcept;

private:
    Form& parent_;
    Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    long z_;
    std::optional<Color> backColor_;
    bool autoRedraw_ = true;
    Image surface_;
    Control* container_ = nullptr;
    std::vector<Control*> contained_;
};

}  // namespace ui
