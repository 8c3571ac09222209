#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"

// Drives controls as a driver's finger and keyboard do: through the form,
// in form pixels, so hit testing, capture and focus take part.
namespace widgetdriver {

inline ui::Point centre(const ui::Control& c) {
    const ui::Rect r = c.visibleRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

inline void press(ui::Form& f, ui::Point p) {
    f.mouseDown(ui::MouseInput{ui::vbLeftButton, 0, p}, 1);
}
inline void release(ui::Form& f, ui::Point p) {
    f.mouseUp(ui::MouseInput{ui::vbLeftButton, 0, p});
}
inline void moveTo(ui::Form& f, ui::Point p) {
    f.mouseMove(ui::MouseInput{ui::vbLeftButton, 0, p});
}

// A touch at a form point.
inline void tap(ui::Form& f, ui::Point p) {
    press(f, p);
    release(f, p);
}
// A touch at the control's centre, or at (x, y) of its own pixels.
inline void tap(ui::Control& c) {
    tap(c.parent(), centre(c));
}
inline void tap(ui::Control& c, int x, int y) {
    tap(c.parent(), {c.left() + x, c.top() + y});
}

// Press at `from`, move in `steps` even steps, release at `to` (form pixels).
inline void drag(ui::Form& f, ui::Point from, ui::Point to, int steps = 8) {
    press(f, from);
    for (int i = 1; i <= steps; ++i) {
        moveTo(f, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    release(f, to);
}

inline void key(ui::Form& f, int keyCode, int shift = 0) {
    f.keyDown(keyCode, shift);
    f.keyUp(keyCode, shift);
}
// Printable text as key presses to the focused control.
inline void type(ui::Form& f, const std::string& text) {
    for (unsigned char ch : text) {
        f.keyPress(ch);
    }
}

}  // namespace widgetdriver
