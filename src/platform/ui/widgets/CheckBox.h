#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace ui {

// A check box: a touch-sized box and its caption. A touch or the space key
// toggles it; setting Value by code raises Click as a touch does, when the
// value changes.
class CheckBox : public Control {
public:
    explicit CheckBox(Form& parent);

    const std::string& caption() const noexcept { return caption_; }
    void setCaption(std::string text);
    // 0 unticked, 1 ticked.
    int Value() const noexcept { return value_; }
    void setValue(int value);

    void paint(Canvas& canvas) override;
    std::optional<std::string> cutText() const override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onClick() override;
    void onKeyPress(int& keyAscii) override;

private:
    Rect captionRect() const;

    std::string caption_;
    int value_ = 0;
    bool pressed_ = false;
};

}  // namespace ui
