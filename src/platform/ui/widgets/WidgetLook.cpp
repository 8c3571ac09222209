/*
 * Supplies the measurements, text face and drawing helpers that widgets share. Sizes start from
 * the height of the desktop's program area: rowHeight scales from it, and font scales with
 * rowHeight. Caption functions wrap with that same face for measuring and drawing, so what
 * captionFits accepts matches what drawCaption puts on screen. They take '&' literally, so key
 * marks have to be removed with shownCaption first.
 */
#include "platform/ui/widgets/WidgetLook.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/TextWrap.h"

namespace ui::look {

namespace {

constexpr int kBaseLines = 480;
// 16 px at 96 pixels per inch.
constexpr float kBasePoints = 12.0f;

int areaHeight() {
    const Desktop* d = desktop();
    return d != nullptr ? d->programArea().height : kBaseLines;
}

}  // namespace

int rowHeight() {
    // A 720-line area gives 720 * 44 / 480 = 66; areas under 480 lines stay at kTouch.
    return std::max(kTouch, areaHeight() * kTouch / kBaseLines);
}

const Font& font() {
    // Kept while the row height stays.
    static thread_local int sizedFor = 0;
    // One face per thread, resized in place, so a reference kept from an earlier call sees a later
    // change of size. A row of 66 gives 12 * 66 / 44 = 18 points.
    static thread_local Font face("Tahoma", kBasePoints);
    const int row = rowHeight();
    if (row != sizedFor) {
        sizedFor = row;
        face.setSize(kBasePoints * float(row) / float(kTouch));
    }
    return face;
}

std::vector<std::string> captionLines(std::string_view caption, int width) {
    return wrapText(font(), caption, std::max(1, width));
}

bool captionFits(std::string_view caption, Size box) {
    const auto lines = captionLines(caption, box.width);
    if (int(lines.size()) > kCaptionLines || int(lines.size()) * font().lineHeight() > box.height) {
        return false;
    }
    // A single character wider than the box is the one thing wrapping leaves.
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return font().textWidth(l) <= box.width; });
}

void drawCaption(Canvas& canvas, std::string_view caption, const Rect& r, Color c, bool centred) {
    const Font& f = font();
    const auto lines = captionLines(caption, r.width);
    Canvas::Saver saver(canvas);
    canvas.clipTo(r);
    // Lines too tall for r spill over equally above and below, and the clip cuts them.
    int y = r.y + (r.height - f.lineHeight() * int(lines.size())) / 2;
    for (const std::string& line : lines) {
        const int x = centred ? r.x + (r.width - f.textWidth(line)) / 2 : r.x;
        canvas.drawText(f, line, {x, y}, c);
        y += f.lineHeight();
    }
}

Rect captionBesideMark(Size control) {
    // With control and row both 44 high, the mark is min(40, 26) = 26 and the caption starts at 2
    // + 26 + 8 = 36.
    const int side = std::min(control.height - 4, rowHeight() * 3 / 5);
    const int x = 2 + side + side / 3;
    return {x, 0, control.width - x, control.height};
}

std::optional<std::string> cutCaption(std::string_view caption, Size box) {
    // Measured without key marks, which take no room on screen.
    std::string shown = shownCaption(caption);
    if (captionFits(shown, box)) {
        return std::nullopt;
    }
    return shown;
}

std::string shownCaption(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            // Skips the mark and copies the next character as it is, even another '&': "A&&B"
            // gives "A&B" and "&File" gives "File". A mark at the very end is dropped.
            ++i;
        } else if (caption[i] == '&') {
            continue;
        }
        out += caption[i];
    }
    return out;
}

std::optional<int> rowForKey(int keyCode, int current, int page, int count) {
    int next = current;
    switch (keyCode) {
        case vk::Up:
            next = current - 1;
            break;
        case vk::Down:
            next = current + 1;
            break;
        case vk::Prior:
            next = current - page;
            break;
        case vk::Next:
            next = current + page;
            break;
        case vk::Home:
            next = 0;
            break;
        case vk::End:
            next = count - 1;
            break;
        default:
            return std::nullopt;
    }
    // count must be at least 1, or the bounds would cross. From row 7 of 10 with page 5, page down
    // gives 12, held to 9.
    return std::clamp(next, 0, count - 1);
}

void takeFocus(Control& control) {
    control.parent().setFocus(&control);
}

void drawTextIn(Canvas& canvas, const Font& font, std::string_view text, const Rect& r, Color c) {
    Canvas::Saver saver(canvas);
    canvas.clipTo(r);
    canvas.drawText(font, text, {r.x, r.y + (r.height - font.lineHeight()) / 2}, c);
}

void drawDownArrow(Canvas& canvas, const Rect& r, Color c) {
    const int half = std::max(3, std::min(r.width, r.height) / 5);
    const int cx = r.x + r.width / 2;
    const int top = r.y + (r.height - half) / 2;
    for (int row = 0; row < half; ++row) {
        const int w = half - row;
        // Each row is two pixels narrower and stays centred on cx: in a 44 by 44 box half is 8,
        // and the widths run from 17 down to 3.
        canvas.fillRect({cx - w, top + row, 2 * w + 1, 1}, c);
    }
}

}  // namespace ui::look
