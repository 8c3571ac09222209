#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace ui {

// The image control: shows a picture, stretched (smoothly) to the control's
// size, or at the picture's own size from the top-left corner, in which
// case the control takes the picture's size whenever a picture is set.
// Where the picture is transparent, what lies behind shows; without a
// picture the control draws nothing.
class ImageControl : public Control {
public:
    explicit ImageControl(Form& parent);

    const Picture& picture() const noexcept { return picture_; }
    void setPicture(const Picture& picture);
    bool stretch() const noexcept { return stretch_; }
    void setStretch(bool on);

    void paint(Canvas& canvas) override;

private:
    const Image& scaledTo(Size size);

    Picture picture_;
    bool stretch_ = false;
    bool translucent_ = false;  // the picture has pixels that are not opaque
    Image scaled_;              // the picture at the control's size, kept between paints
};

// `image` resized smoothly to `size`, keeping its transparency.
Image scaleImage(const Image& image, Size size);

}  // namespace ui
