/*
 * Derives the drawn dialogs' sizes and fonts from one scale, wraps and paints their captions and
 * labels, and runs their modal wait. titleRect serves both paintFrame and titlePart, so the
 * caption box that is reported matches the one used for drawing. The wait ends through done(),
 * which a dialog turns true by calling finish().
 */
#include "platform/ui/widgets/DialogLook.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextWrap.h"

namespace ui {

namespace {

// The tighter axis decides and the scale never falls below 1: an area of 1600x720 gives min(2,
// 1.5) = 1.5, which makes a row 66 pixels high.
double scaleFor(Size area) {
    return std::max(1.0, std::min(area.width / 800.0, area.height / 480.0));
}

}  // namespace

// The other members read scale while being initialised, so it must stay declared first in the
// struct.
DialogLook::DialogLook(Size area)
    : scale(scaleFor(area)),
      row(int(44 * scale)),
      pad(int(10 * scale)),
      // 16 px at 480 lines, as the settings controls' text.
      title("Tahoma", float(12 * scale), true),
      text("Tahoma", float(12 * scale)) {}

void DialogLook::paintFrame(Canvas& c, const Rect& r, const std::string& caption) const {
    const Color ink = look::paintDialogFrame(c, r, row);
    const Rect bar = titleRect(r.width);
    const auto shown = wrapText(title, caption, bar.width);
    int y = r.y + (row - title.lineHeight() * int(shown.size())) / 2;
    for (const std::string& line : shown) {
        c.drawText(title, line, {r.x + bar.x, y}, ink);
        y += title.lineHeight();
    }
}

Rect DialogLook::titleRect(int width) const {
    return {pad, 0, width - 2 * pad, row};
}

Overlay::Part DialogLook::titlePart(const std::string& caption, int width) const {
    const Rect bar = titleRect(width);
    return {caption, bar, fits(title, caption, bar.size(), 2)};
}

std::vector<std::string> DialogLook::lines(std::string_view s, int width) const {
    return wrapText(text, s, width);
}

bool DialogLook::fits(const Font& font, std::string_view s, Size box, int most) const {
    const auto shown = wrapText(font, s, box.width);
    // Wrapped lines are measured again, so a line that is still wider than the box counts as not
    // fitting.
    return int(shown.size()) <= most && int(shown.size()) * font.lineHeight() <= box.height &&
           std::all_of(shown.begin(), shown.end(),
                       [&](const std::string& l) { return font.textWidth(l) <= box.width; });
}

void DialogLook::paintButton(Canvas& c, const Rect& r, std::string_view label, bool pressed, bool on) const {
    const Color ink = look::paintButtonFace(c, r, pressed, on);
    const auto shown = wrapText(text, label, r.width - pad);
    Canvas::Saver saver(c);
    // Keeps a label with more lines than the button can hold from painting outside it.
    c.clipTo(r);
    int y = r.y + (r.height - text.lineHeight() * int(shown.size())) / 2;
    for (const std::string& line : shown) {
        c.drawText(text, line, {r.x + (r.width - text.textWidth(line)) / 2, y}, ink);
        y += text.lineHeight();
    }
}

void runModal(Desktop& desktop, ModalOverlay& dialog) {
    desktop.runModal(dialog, [&] { return dialog.done(); });
}

}  // namespace ui
