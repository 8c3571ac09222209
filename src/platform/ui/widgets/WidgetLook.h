#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Palette.h"

namespace ui {

class Canvas;
class Control;

// What the settings controls share: touch-sized rows that grow with the
// program area, one face, and the palette's colours.
namespace look {

// The least a finger can hit, in both directions, at 480 lines.
inline constexpr int kTouch = 44;

// A touch row: kTouch at 480 lines, growing with a taller program area.
int rowHeight();
// The text face: 16 px at 480 lines (the library's list text at that
// size), growing with a taller program area.
const Font& font();

// A control's caption in the face: one line, or broken between words onto
// more when that is too wide for `width` pixels. The face never shrinks: a
// driver must read it.
std::vector<std::string> captionLines(std::string_view caption, int width);
// The most lines a caption may take in a control.
inline constexpr int kCaptionLines = 2;
// Whether the caption shows whole in `box`: at most kCaptionLines lines, all
// inside it.
bool captionFits(std::string_view caption, Size box);
// The caption of a check box or option button: right of its mark, whose
// size follows the control's height.
Rect captionBesideMark(Size control);
// `caption` as shown when it does not fit `box`; nullopt when it does.
std::optional<std::string> cutCaption(std::string_view caption, Size box);
// The caption's lines centred vertically in `r`, each from its left edge or
// centred across it.
void drawCaption(Canvas& canvas, std::string_view caption, const Rect& r, Color c, bool centred = false);

// A caption as shown: "&&" is one "&", a lone "&" (a key mark) is dropped.
std::string shownCaption(std::string_view caption);

// One line of text centred vertically in `r`, from its left edge.
void drawTextIn(Canvas& canvas, const Font& font, std::string_view text, const Rect& r, Color c);
// The small triangle of a drop-down button, centred in `r`.
void drawDownArrow(Canvas& canvas, const Rect& r, Color c);

// A touch gives the control the keys; every control here takes the focus
// this one way.
void takeFocus(Control& control);

// The row a list's navigation key leads to from `current` (up, down, page
// up and down by `page` rows, home, end), inside 0..count-1; nullopt for
// any other key.
std::optional<int> rowForKey(int keyCode, int current, int page, int count);

// How far a press must move before it is a drag rather than a touch.
inline int dragThreshold() {
    return rowHeight() / 3;
}

// A finger on a list's rows: a press that moves past the drag threshold
// scrolls the rows with it; one that never does is a touch of a row.
class RowDrag {
public:
    void press(int y, int top) noexcept {
        pressing_ = true;
        dragged_ = false;
        startY_ = y;
        startTop_ = top;
    }
    bool pressing() const noexcept { return pressing_; }
    // The first row to show with the finger at `y`; nullopt until the press
    // is a drag.
    std::optional<int> move(int y, int rowHeight) {
        if (!pressing_) {
            return std::nullopt;
        }
        const int dy = y - startY_;
        if (dy >= dragThreshold() || -dy >= dragThreshold()) {
            dragged_ = true;
        }
        return dragged_ ? std::optional<int>(startTop_ - dy / rowHeight) : std::nullopt;
    }
    // Ends the press; true when it was a touch (pressed, never dragged).
    bool release() noexcept {
        const bool touched = pressing_ && !dragged_;
        pressing_ = false;
        return touched;
    }

private:
    bool pressing_ = false;
    bool dragged_ = false;
    int startY_ = 0;
    int startTop_ = 0;
};

// The selected index once entry `removed` has gone: -1 when it was the
// selected one, one less when it lay before it.
inline int selectionAfterRemoval(int selected, int removed) noexcept {
    return selected == removed ? -1 : selected > removed ? selected - 1 : selected;
}

}  // namespace look
}  // namespace ui
