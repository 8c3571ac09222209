/*
 * Draws and edits a time of day in three cells, each with a down button at its left end and an up
 * button at its right. Text, buttons and arrow keys all end in setTime, which clamps, stores,
 * repaints and raises Change only when the time really differs. Painting and mouse tests share
 * cellRect, downButton and upButton, so what is drawn is also what can be hit.
 */
#include "platform/ui/widgets/DateTimePicker.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/DateParse.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Form.h"
#include "platform/ui/Palette.h"

namespace ui {

namespace {

// The number of values in each field, indexed like field_; a field runs from 0 to one less than
// its limit.
constexpr int kLimit[3] = {24, 60, 60};

void paintButton(Canvas& c, const Rect& r, bool up, bool on) {
    const Color ink = look::paintButtonFace(c, r, false, on);
    // A triangle drawn row by row, pointing up or down.
    const int h = std::max(2, std::min(r.width, r.height) / 3);
    const int cx = r.x + r.width / 2;
    const int top = r.y + (r.height - h) / 2;
    for (int row = 0; row < h; ++row) {
        // The half width grows by one per row, so with h = 4 an up triangle has rows of 1, 3, 5
        // and 7 pixels and a down triangle the reverse.
        const int half = up ? row : h - 1 - row;
        c.fillRect({cx - half, top + row, 2 * half + 1, 1}, ink);
    }
}

}  // namespace

DateTimePicker::DateTimePicker(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

Color DateTimePicker::defaultBackColor() const noexcept {
    return look::palette().field;
}

bool DateTimePicker::setValue(const std::string& text) {
    const auto date = runtime::parseDate(text, runtime::userLocale());
    if (!date) {
        return false;
    }
    const runtime::DateParts p = date->parts();
    setTime(p.hour, p.minute, p.second);
    return true;
}

void DateTimePicker::setTime(int hour, int minute, int second) {
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    // An unchanged time stops here, so a Change handler that sets the same time again does not
    // call itself forever.
    if (hour == hour_ && minute == minute_ && second == second_) {
        return;
    }
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    invalidate();
    // Raised last, when all three fields already hold the new time for a handler to read.
    Change();
}

void DateTimePicker::step(int field, int delta) {
    int parts[3] = {hour_, minute_, second_};
    // The second modulo lifts a negative remainder back into range: hour 0 with delta -1 gives -1,
    // then 23. There is no carry, so minute 59 plus one becomes 0 and the hour stays.
    parts[field] = ((parts[field] + delta) % kLimit[field] + kLimit[field]) % kLimit[field];
    setTime(parts[0], parts[1], parts[2]);
}

Rect DateTimePicker::cellRect(int i) const noexcept {
    const int w = width() / 3;
    // The last cell takes the pixels the division drops: a width of 100 gives 33, 33 and 34.
    return {i * w, 0, i == 2 ? width() - 2 * w : w, height()};
}

Rect DateTimePicker::downButton(int i) const noexcept {
    const Rect c = cellRect(i);
    return {c.x + 2, c.y + 2, std::min(c.height, c.width / 3) - 2, c.height - 4};
}

Rect DateTimePicker::upButton(int i) const noexcept {
    const Rect c = cellRect(i);
    const int w = std::min(c.height, c.width / 3) - 2;
    return {c.x + c.width - w - 2, c.y + 2, w, c.height - 4};
}

void DateTimePicker::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    canvas.fillRect(localRect(), backColor());
    canvas.drawRect(localRect(), pal.edge);
    const Font font("Tahoma", std::clamp(float(height()) * 0.3f, 8.f, 28.f), true);
    const int values[3] = {hour_, minute_, second_};
    const bool on = enabled();
    for (int i = 0; i < 3; ++i) {
        paintButton(canvas, downButton(i), false, on);
        paintButton(canvas, upButton(i), true, on);
        const Rect down = downButton(i);
        const Rect up = upButton(i);
        // The digits get the span between the two buttons, which is also the area that marks the
        // selected field.
        const Rect mid{down.x + down.width, 2, up.x - down.x - down.width, height() - 4};
        const bool focused = parent().focus() == this;
        if (i == field_) {
            canvas.fillRect(mid, focused ? pal.selection : pal.edge);
        }
        char text[4];
        std::snprintf(text, sizeof text, "%02d", values[i]);
        const int tw = font.textWidth(text);
        canvas.drawText(font, text, {mid.x + (mid.width - tw) / 2, (height() - font.lineHeight()) / 2},
                        !on                      ? pal.dimText
                        : i == field_ && focused ? pal.selectionText
                                                 : pal.text);
    }
}

void DateTimePicker::onMouseDown(const MouseInput& in) {
    Control::onMouseDown(in);
    for (int i = 0; i < 3; ++i) {
        if (!cellRect(i).contains(in.pos)) {
            continue;
        }
        // The field is selected before the step, so a Change handler already sees it; a press
        // between the buttons only selects.
        field_ = i;
        invalidate();
        if (downButton(i).contains(in.pos)) {
            step(i, -1);
        } else if (upButton(i).contains(in.pos)) {
            step(i, 1);
        }
        return;
    }
}

void DateTimePicker::onKeyDown(int& keyCode, int& shift) {
    Control::onKeyDown(keyCode, shift);
    switch (keyCode) {
        case vk::Left:
            // Adding 2 modulo 3 steps back by one without going negative: field 0 goes to 2.
            field_ = (field_ + 2) % 3;
            invalidate();
            break;
        case vk::Right:
            field_ = (field_ + 1) % 3;
            invalidate();
            break;
        case vk::Up:
            step(field_, 1);
            break;
        case vk::Down:
            step(field_, -1);
            break;
        default:
            break;
    }
}

}  // namespace ui
