#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A horizontal slider with a touch-sized thumb. Dragging the thumb raises
// Scroll at each move and Change when released; a touch beside the thumb
// moves by LargeChange, the arrow keys by SmallChange, page keys by
// LargeChange. Any change of Value (code included) raises Change.
class Slider : public Control {
public:
    explicit Slider(Form& parent);

    int Min() const noexcept { return min_; }
    int Max() const noexcept { return max_; }
    // Sets both ends; the value is kept inside them.
    void setRange(int min, int max);
    void setMin(int min) { setRange(min, max_); }
    void setMax(int max) { setRange(min_, max); }
    int Value() const noexcept { return value_; }
    // Clamped to Min..Max.
    void setValue(int value);
    int SmallChange() const noexcept { return small_; }
    void setSmallChange(int step) noexcept { small_ = step; }
    int LargeChange() const noexcept { return large_; }
    void setLargeChange(int step) noexcept { large_ = step; }

    Event<void()> Scroll;
    Event<void()> Change;

    // The thumb's rect in the slider's own pixels.
    Rect thumbRect() const noexcept;

    void paint(Canvas& canvas) override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseMove(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onKeyDown(int& keyCode, int& shift) override;

private:
    int valueAt(int x) const noexcept;
    // Moves the thumb under the finger at x, raising Scroll.
    void dragTo(int x);

    int min_ = 0;
    int max_ = 10;
    int value_ = 0;
    int small_ = 1;
    int large_ = 5;
    bool dragging_ = false;
    int valueAtPress_ = 0;
    int grab_ = 0;  // where in the thumb the finger took it
};

}  // namespace ui
