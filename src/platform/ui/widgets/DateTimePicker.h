#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace ui {

// A time-of-day picker: hour, minute and second fields with touch-sized
// up and down buttons (and the arrow keys on the selected field). Value
// is read from the texts the settings keep ("8:00:00 AM", "21:5:0", any
// time the runtime's date reader takes); Change follows every change.
class DateTimePicker : public Control {
public:
    explicit DateTimePicker(Form& parent);

    // Sets the time from text; false (nothing changed) when it reads as no
    // time of day.
    bool setValue(const std::string& text);
    void setTime(int hour, int minute, int second);
    int Hour() const noexcept { return hour_; }
    int Minute() const noexcept { return minute_; }
    int Second() const noexcept { return second_; }
    // 0 hour, 1 minute, 2 second: the field the arrow keys change.
    int field() const noexcept { return field_; }

    Event<void()> Change;

    void paint(Canvas& canvas) override;
    void onMouseDown(const MouseInput& in) override;
    void onKeyDown(int& keyCode, int& shift) override;

    // Field i's cell in the picker's own pixels, and its down and up
    // buttons at its left and right ends.
    Rect cellRect(int i) const noexcept;
    Rect downButton(int i) const noexcept;
    Rect upButton(int i) const noexcept;

protected:
    // A field: the palette's, until one is set.
    Color defaultBackColor() const noexcept override;

private:
    void step(int field, int delta);

    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int field_ = 0;
};

}  // namespace ui
