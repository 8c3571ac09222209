#pragma once

#include "platform/ui/Control.h"

namespace ui {

// The shape control, as a rectangle: a border `borderWidth` pixels wide
// just inside its rect, filled with the back colour when opaque and
// transparent otherwise.
class Shape : public Control {
public:
    explicit Shape(Form& parent);

    Color borderColor() const noexcept { return borderColor_; }
    void setBorderColor(Color c);
    int borderWidth() const noexcept { return borderWidth_; }
    void setBorderWidth(int pixels);
    bool opaque() const noexcept { return opaque_; }
    void setOpaque(bool on);

    void paint(Canvas& canvas) override;

private:
    Color borderColor_ = Color::black();
    int borderWidth_ = 1;
    bool opaque_ = false;
};

}  // namespace ui
