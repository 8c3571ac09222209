#pragma once

namespace controls {

class UCListBox;

// Gives a screen's touch list the skin's row font and colours: black rows,
// the skin's text colour (white when the skin leaves it black) and its
// selected-text colour, and the selection bar when ShowSelBar is on.
void applyListSkin(UCListBox& list);

}  // namespace controls
