/*
 * Keeps a value inside a range and draws it as a filled strip. The setters hold min_ <= value_ <=
 * max_, so paint can turn the value into a width without checking it again.
 */
#include "platform/ui/widgets/ProgressBar.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"

namespace ui {

ProgressBar::ProgressBar(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void ProgressBar::setMin(int v) {
    min_ = v;
    // Moving one end past the other drags the other along, which std::clamp needs: its lower bound
    // may not exceed the upper.
    max_ = std::max(max_, min_);
    value_ = std::clamp(value_, min_, max_);
    invalidate();
}

void ProgressBar::setMax(int v) {
    max_ = v;
    min_ = std::min(min_, max_);
    value_ = std::clamp(value_, min_, max_);
    invalidate();
}

void ProgressBar::setValue(int v) {
    v = std::clamp(v, min_, max_);
    if (v != value_) {
        value_ = v;
        invalidate();
    }
}

Color ProgressBar::defaultBackColor() const noexcept {
    return look::palette().field;
}

Color ProgressBar::fillColor() const noexcept {
    return fill_ ? *fill_ : look::palette().accent;
}

void ProgressBar::setFillColor(Color c) {
    fill_ = c;
    invalidate();
}

void ProgressBar::paint(Canvas& canvas) {
    const Rect r = localRect();
    canvas.fillRect(r, backColor());
    const int span = max_ - min_;
    const int inner = std::max(0, r.width - 4);
    // Widened to long long so the product cannot overflow int. With 0..100, value 50 and width
    // 204, inner is 200 and filled 100. An empty range draws no fill.
    const int filled = span > 0 ? int((long long)(value_ - min_) * inner / span) : 0;
    canvas.fillRect({2, 2, filled, std::max(0, r.height - 4)}, fillColor());
    canvas.drawRect(r, look::palette().edge);
}

}  // namespace ui
