#pragma once

#include <algorithm>
#include <vector>

#include "platform/ui/Control.h"

namespace settingsui {

// The pane of a page whose rows need more height than the page has: it
// covers the page and holds the page's controls, laid out from the top as
// if the page were tall enough; a drag on it (or the wheel) moves them up
// and down. Only what lies wholly in view is shown, so no control is ever
// cut by the page's edge; whether a control is meant to show at all stays
// the page's to say. A bar at the right edge shows which part is in view.
// A page that fits never moves.
class PageScroll : public ui::Control {
public:
    explicit PageScroll(ui::Form& page) : ui::Control(page), outOfView_(page) {
        setAutoRedraw(false);
        outOfView_.setVisible(false);
    }

    // Puts `controls` in the pane; labels take no touch from here on, so a
    // drag that starts on a heading or a note moves the page too.
    void hold(const std::vector<ui::Control*>& controls);

    // After the held controls were placed for a page `page` big, from its
    // top: the pane covers the page and shows the part that was in view,
    // as far as it still can.
    void placed(ui::Size page);

    // How far the controls are moved up, in pixels.
    int offset() const noexcept { return offset_; }
    int most() const noexcept { return std::max(0, content_ - height()); }
    void scrollTo(int offset);

    void paint(ui::Canvas& canvas) override;
    void onMouseDown(const ui::MouseInput& in) override;
    void onMouseMove(const ui::MouseInput& in) override;
    void onMouseUp(const ui::MouseInput& in) override;
    void onMouseWheel(int amount) override;

private:
    // A held control and where the plan put it.
    struct Held {
        ui::Control* control;
        ui::Rect placed;
    };
    // Moves every held control by the offset; one not wholly in view goes
    // into outOfView_, which is never shown, so that its own visibility
    // (the page's to set) is left alone.
    void apply();

    std::vector<Held> held_;
    ui::Control outOfView_;
    int content_ = 0;
    int offset_ = 0;
    bool pressing_ = false;
    // Where the press was, in the page's pixels, and the offset then.
    int pressY_ = 0;
    int pressOffset_ = 0;
};

}  // namespace settingsui
