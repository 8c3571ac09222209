#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace settingsui {

// The push button of the settings screen and its pages: a raised face with
// its caption centred (made smaller when a long one would not fit), pressed
// in while touched; a touch released over it raises Click. Disabled, its
// caption dims and it takes no input.
class PageButton : public ui::Control {
public:
    explicit PageButton(ui::Form& parent) : ui::Control(parent) {}

    const std::string& caption() const noexcept { return caption_; }
    void setCaption(std::string text);

    void paint(ui::Canvas& canvas) override;
    void onMouseDown(const ui::MouseInput& in) override;
    void onMouseUp(const ui::MouseInput& in) override;

private:
    std::string caption_;
    bool pressed_ = false;
};

}  // namespace settingsui
