#pragma once

#include <algorithm>
#include <vector>

#include "platform/ui/Control.h"

namespace settingsui {

// The pane of a page whose rows need more height than the page has: the
// page's controls sit in it, laid out from its top, and a drag on it (or
// the wheel) moves it up and down behind the page's window. A bar at its
// right edge shows which part is in view. A page that fits never moves.
class PageScroll : public ui::Control {
public:
    explicit PageScroll(ui::Form& page) : ui::Control(page) { setAutoRedraw(false); }

    // Puts `controls` in the pane; labels take no touch from here on, so a
    // drag that starts on a heading or a note moves the page too.
    void hold(const std::vector<ui::Control*>& controls);

    // After the controls were placed for a page `page` wide and high (as if
    // unscrolled): the pane takes the height they need and keeps the part
    // in view that was, as far as it still can.
    void placed(ui::Size page);

    // How far the pane is moved up, in pixels.
    int offset() const noexcept { return offset_; }
    int most() const noexcept { return std::max(0, height() - view_); }
    void scrollTo(int offset);

    void paint(ui::Canvas& canvas) override;
    void onMouseDown(const ui::MouseInput& in) override;
    void onMouseMove(const ui::MouseInput& in) override;
    void onMouseUp(const ui::MouseInput& in) override;
    void onMouseWheel(int amount) override;

private:
    int view_ = 0;
    int offset_ = 0;
    bool pressing_ = false;
    // Where the press was, in the page's pixels, and the offset then.
    int pressY_ = 0;
    int pressOffset_ = 0;
};

}  // namespace settingsui
