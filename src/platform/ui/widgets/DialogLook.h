#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Desktop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

class Canvas;

// The drawn dialogs' common look: touch-sized rows and buttons, scaled with
// the program area from 800x480, and the modal wait of a drawn dialog.
struct DialogLook {
    explicit DialogLook(Size area);

    double scale;
    int row;  // height of a row or button
    int pad;
    Font title;
    Font text;

    // The frame with its caption in the title bar, on two lines when one
    // is too narrow.
    void paintFrame(Canvas& c, const Rect& r, const std::string& caption) const;
    void paintButton(Canvas& c, const Rect& r, std::string_view label, bool pressed, bool on = true) const;
    // The lines of `s` in the text face, broken to `width`, and whether at
    // most `most` of them show whole in `box`.
    std::vector<std::string> lines(std::string_view s, int width) const;
    bool fits(const Font& font, std::string_view s, Size box, int most) const;
    // The title bar of a frame `width` wide, and its caption as a part.
    Rect titleRect(int width) const;
    Overlay::Part titlePart(const std::string& caption, int width) const;
};

// A drawn dialog that is over once answered.
class ModalOverlay : public Overlay {
public:
    explicit ModalOverlay(Desktop& desktop) : desktop_(desktop) {}
    bool done() const noexcept { return done_; }

protected:
    void finish() noexcept { done_ = true; }
    void repaint() const { desktop_.invalidate(rect()); }

private:
    Desktop& desktop_;
    bool done_ = false;
};

// Shows the dialog over every form and runs the loop until it is answered
// or the program quits.
void runModal(Desktop& desktop, ModalOverlay& dialog);

}  // namespace ui
