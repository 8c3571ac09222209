/*
 * Maps a whole-number value to a thumb position and back: thumbRect gives the pixels for painting
 * and hit tests, valueAt reads a value from pixels during a drag. Keys, code and presses beside
 * the thumb go through setValue, which clamps and raises Change at once. A drag bypasses it:
 * onMouseDown records the grip, dragTo writes the value and raises Scroll, and onMouseUp raises a
 * single Change if the value ended up different.
 */
#include "platform/ui/widgets/Slider.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Palette.h"

namespace ui {

namespace {

int thumbWidth(int width, int height) {
    // Two thirds of the height, at least 24 but never wider than the slider: height 44 gives 29.
    return std::min(width, std::max(24, height * 2 / 3));
}

}  // namespace

Slider::Slider(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void Slider::setRange(int min, int max) {
    min_ = min;
    // A max below min collapses the range to min alone.
    max_ = std::max(min, max);
    const int clamped = std::clamp(value_, min_, max_);
    invalidate();
    if (clamped != value_) {
        value_ = clamped;
        Change();
    }
}

void Slider::setValue(int value) {
    value = std::clamp(value, min_, max_);
    if (value == value_) {
        return;
    }
    value_ = value;
    invalidate();
    Change();
}

Rect Slider::thumbRect() const noexcept {
    const int tw = thumbWidth(width(), height());
    const int travel = width() - tw;
    const int span = max_ - min_;
    // The left edge runs over the width less the thumb, so at max_ the thumb ends flush with the
    // right side.
    const int x = span > 0 ? int((long long)(value_ - min_) * travel / span) : 0;
    return {x, 0, tw, height()};
}

int Slider::valueAt(int x) const noexcept {
    const int travel = width() - thumbWidth(width(), height());
    const int span = max_ - min_;
    if (travel <= 0 || span <= 0) {
        return min_;
    }
    const long long t = std::clamp(x, 0, travel);
    // Nearest value to the thumb's left edge at x.
    return min_ + int((t * span + travel / 2) / travel);
}

void Slider::paint(Canvas& canvas) {
    canvas.fillRect(localRect(), backColor());
    const int trackH = std::max(4, height() / 8);
    const Rect track{4, (height() - trackH) / 2, std::max(0, width() - 8), trackH};
    const look::Palette& pal = look::palette();
    canvas.fillRect(track, pal.field);
    canvas.drawRect(track, pal.edge);
    const Rect t = thumbRect();
    const bool on = enabled();
    const Color ink = look::paintButtonFace(canvas, t, dragging_, on);
    const int mid = t.x + t.width / 2;
    canvas.drawLine({mid, t.y + 6}, {mid, t.y + t.height - 7}, on && !dragging_ ? pal.accent : ink);
}

void Slider::onMouseDown(const MouseInput& in) {
    Control::onMouseDown(in);
    const Rect t = thumbRect();
    if (t.contains(in.pos)) {
        dragging_ = true;
        valueAtPress_ = value_;
        // Subtracted again in dragTo, so the thumb does not jump to put its left edge under the
        // finger.
        grab_ = in.pos.x - t.x;
        invalidate();
        return;
    }
    // dragging_ stays false here, so moving on from such a press does not drag the thumb.
    setValue(in.pos.x < t.x ? value_ - large_ : value_ + large_);
}

void Slider::dragTo(int x) {
    const int v = valueAt(x - grab_);
    if (v != value_) {
        value_ = v;
        invalidate();
        Scroll();
    }
}

void Slider::onMouseMove(const MouseInput& in) {
    Control::onMouseMove(in);
    if (dragging_) {
        dragTo(in.pos.x);
    }
}

void Slider::onMouseUp(const MouseInput& in) {
    Control::onMouseUp(in);
    if (!dragging_) {
        return;
    }
    // Takes in the release position, which may differ from the last move, before the value is
    // compared with the one at the press.
    dragTo(in.pos.x);
    dragging_ = false;
    invalidate();
    if (value_ != valueAtPress_) {
        Change();
    }
}

void Slider::onKeyDown(int& keyCode, int& shift) {
    Control::onKeyDown(keyCode, shift);
    switch (keyCode) {
        case vk::Left:
        case vk::Down:
            setValue(value_ - small_);
            break;
        case vk::Right:
        case vk::Up:
            setValue(value_ + small_);
            break;
        case vk::Prior:
            setValue(value_ - large_);
            break;
        case vk::Next:
            setValue(value_ + large_);
            break;
        case vk::Home:
            setValue(min_);
            break;
        case vk::End:
            setValue(max_);
            break;
        default:
            break;
    }
}

}  // namespace ui
