#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace settingsui {

// A push button of a settings page: a raised face with its caption
// centred; a touch released over it raises Click.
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
