/*
 * Keeps the one current colour set that self-drawn controls share, and paints button faces and
 * dialog frames from it. Both painters return a text colour instead of drawing text, so the caller
 * draws its caption afterwards.
 */
#include "platform/ui/Palette.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"

namespace ui::look {

namespace {

// Read on the one thread that draws.
Palette current = kDefaultPalette;

}  // namespace

const Palette& palette() noexcept {
    return current;
}

void setPalette(const Palette& p) {
    // Setting equal colours again stops here and costs no repaint.
    if (p == current) {
        return;
    }
    current = p;
    // Whatever follows the palette is drawn anew.
    if (Desktop* d = desktop()) {
        const Size area = d->programArea();
        d->invalidate({0, 0, area.width, area.height});
    }
}

Color paintButtonFace(Canvas& c, const Rect& r, bool pressed, bool enabled) {
    const Palette& pal = current;
    c.fillRect(r, pressed ? pal.selection : pal.surface);
    c.drawRect(r, pressed ? pal.accent : enabled ? pal.dimText : pal.edge);
    return !enabled ? pal.dimText : pressed ? pal.selectionText : pal.text;
}

Color paintDialogFrame(Canvas& c, const Rect& r, int titleHeight) {
    const Palette& pal = current;
    c.fillRect(r, pal.surface);
    c.drawRect(r, pal.accent);
    // The bar lies inside the rim: with r.y 0 and titleHeight 20 it fills rows 1 to 20, and the
    // accent line takes row 21.
    c.fillRect({r.x + 1, r.y + 1, r.width - 2, titleHeight}, pal.selection);
    c.fillRect({r.x + 1, r.y + 1 + titleHeight, r.width - 2, 1}, pal.accent);
    return pal.selectionText;
}

}  // namespace ui::look
