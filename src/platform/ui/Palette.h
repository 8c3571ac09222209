#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Canvas;
}

namespace ui::look {

// The colours of everything we draw ourselves rather than take from skin
// pictures: the settings screen and its pages, the drawn dialogs and
// pickers, and the default of any form or control that sets none. The
// skin gives them (so a night skin darkens these too); until one is read,
// and wherever it leaves one out, the default skin's stand.
struct Palette {
    Color background;  // forms and what sits on them
    Color surface;     // raised: buttons, tabs, dialogs
    Color field;       // where a value is picked or typed: lists, boxes
    Color text;
    Color dimText;        // disabled captions, the rims of buttons and boxes
    Color edge;           // outlines and row rules
    Color accent;         // focus, the chosen tab, ticks, a pressed key's rim
    Color selection;      // the chosen row, a pressed button
    Color selectionText;  // text on the selection

    friend constexpr bool operator==(const Palette&, const Palette&) = default;
};

// The default skin's colours.
inline constexpr Palette kDefaultPalette{
    Color(10, 15, 21),     // its clock strip
    Color(17, 25, 35),     // its heading bar
    Color(13, 19, 27),     // its on-screen keyboard
    Color(213, 222, 232),  // its list text
    Color(140, 157, 177),  // its second list text
    Color(42, 56, 72),     // its lines
    Color(46, 197, 245),   // its outline box
    Color(14, 68, 98),     // its selection bar
    Color(255, 255, 255),  // its selected text
};

const Palette& palette() noexcept;
// Marks the program area for repainting when the colours change.
void setPalette(const Palette& p);

// One look for every push button we draw: paints its face and rim and
// gives the colour for its caption.
Color paintButtonFace(Canvas& c, const Rect& r, bool pressed, bool enabled = true);
// A drawn dialog's body, rim and title bar (`titleHeight` high); gives the
// colour for the title.
Color paintDialogFrame(Canvas& c, const Rect& r, int titleHeight);

}  // namespace ui::look
