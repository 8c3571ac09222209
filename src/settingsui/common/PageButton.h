#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace settingsui {

// The push button of the settings screen and its pages: a raised face with
// its caption centred (on two lines when one is too narrow), pressed
// in while touched; a touch released over it raises Click. Disabled, its
// caption dims and it takes no input.
class PageButton : public ui::Control {
public:
    explicit PageButton(ui::Form& parent) : ui::Control(parent) {}

    const std::string& caption() const noexcept { return caption_; }
    void setCaption(std::string text);

    void paint(ui::Canvas& canvas) override;
    std::optional<std::string> cutText() const override;
    void onMouseDown(const ui::MouseInput& in) override;
    void onMouseUp(const ui::MouseInput& in) override;

private:
    static constexpr int kInset = 4;
    ui::Rect captionRect() const;

    std::string caption_;
    bool pressed_ = false;
};

}  // namespace settingsui
