#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {

// A top-level window of its own for a form that must float over another
// program (the full-screen window lies below that program then). Borderless,
// kept above the other windows.
class OwnWindow {
public:
    virtual ~OwnWindow() = default;
    // Puts it at a place on the screen, in pixels, and shows it.
    virtual void place(const Rect& rect) = 0;
    virtual void hide() = 0;
    // Shows the form's pixels, the window's size.
    virtual void present(const Image& image) = 0;
    // The X11 window id, 0 when there is none.
    virtual uint32_t windowId() const noexcept { return 0; }
};

// Without a display: what was asked of it is kept.
class RecordedOwnWindow final : public OwnWindow {
public:
    void place(const Rect& rect) override {
        rect_ = rect;
        shown_ = true;
    }
    void hide() override { shown_ = false; }
    void present(const Image& image) override {
        ++presents_;
        (void)image;
    }

    Rect rect() const noexcept { return rect_; }
    bool shown() const noexcept { return shown_; }
    long presents() const noexcept { return presents_; }

private:
    Rect rect_;
    bool shown_ = false;
    long presents_ = 0;
};

}  // namespace ui
