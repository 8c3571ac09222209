#pragma once

#include "platform/ui/Control.h"

namespace ui {

// The frame control: a container filled with its back colour. Controls are
// put in it with setContainer and placed in twips of the frame (from its
// top-left corner, at the one twip scale of ui/Twips.h), as layouts made in
// twips do.
class Frame : public Control {
public:
    explicit Frame(Form& parent);

    // Puts `child` in the frame at a place given in the frame's twips.
    void placeTwips(Control& child, int left, int top, int width, int height);
    // Where `child` lies, in the frame's twips.
    Rect childTwips(const Control& child) const noexcept;
};

}  // namespace ui
