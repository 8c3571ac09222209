#include "platform/ui/widgets/DialogLook.h"

#include <algorithm>

#include "platform/runtime/TextLines.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"

namespace ui {

namespace {

double scaleFor(Size area) {
    return std::max(1.0, std::min(area.width / 800.0, area.height / 480.0));
}

}  // namespace

DialogLook::DialogLook(Size area)
    : scale(scaleFor(area)),
      row(int(44 * scale)),
      pad(int(10 * scale)),
      title("Tahoma", float(13 * scale), true),
      text("Tahoma", float(13 * scale)) {}

void DialogLook::paintFrame(Canvas& c, const Rect& r, const std::string& caption) const {
    const Color ink = look::paintDialogFrame(c, r, row);
    c.drawText(title, fitLeft(caption, r.width - 2 * pad), {r.x + pad, r.y + (row - title.lineHeight()) / 2},
               ink);
}

void DialogLook::paintButton(Canvas& c, const Rect& r, std::string_view label, bool pressed, bool on) const {
    const Color ink = look::paintButtonFace(c, r, pressed, on);
    const int tw = text.textWidth(label);
    c.drawText(text, label, {r.x + (r.width - tw) / 2, r.y + (r.height - text.lineHeight()) / 2}, ink);
}

std::string DialogLook::fitLeft(const std::string& s, int width) const {
    if (text.textWidth(s) <= width) {
        return s;
    }
    size_t from = 0;
    while (from < s.size() && text.textWidth("..." + s.substr(from)) > width) {
        ++from;
        while (from < s.size() && (static_cast<unsigned char>(s[from]) & 0xC0) == 0x80) {
            ++from;
        }
    }
    return "..." + s.substr(from);
}

std::vector<std::string> DialogLook::wrap(const std::string& s, int width) const {
    std::vector<std::string> out;
    for (std::string_view part : runtime::linesOf(s, runtime::LastLineEnd::startsEmptyLine)) {
        std::string line(part);
        while (line.size() > 1 && text.textWidth(line) > width) {
            size_t cut = line.size();
            while (cut > 1 && text.textWidth(std::string_view(line).substr(0, cut)) > width) {
                const size_t blank = line.rfind(' ', cut - 1);
                cut = blank == std::string::npos || blank == 0 ? cut - 1 : blank;
            }
            out.push_back(line.substr(0, cut));
            line = line.substr(line[cut] == ' ' ? cut + 1 : cut);
        }
        out.push_back(line);
    }
    return out;
}

void runModal(Desktop& desktop, ModalOverlay& dialog) {
    desktop.runModal(dialog, [&] { return dialog.done(); });
}

}  // namespace ui
