#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class OptionButton;

// The options that exclude each other (those of one frame).
class OptionGroup {
public:
    const std::vector<OptionButton*>& members() const noexcept { return members_; }
    // The selected member, or nullptr.
    OptionButton* selected() const noexcept;

private:
    friend class OptionButton;
    std::vector<OptionButton*> members_;
};

// An option button of a group: selecting one clears the others. A touch,
// the space key or setting Value to true by code raises Click (when it was
// not selected); MouseUp comes with every release over it.
class OptionButton : public Control {
public:
    OptionButton(Form& parent, OptionGroup& group);
    ~OptionButton() override;

    const std::string& caption() const noexcept { return caption_; }
    void setCaption(std::string text);
    bool Value() const noexcept { return value_; }
    void setValue(bool on);

    void paint(Canvas& canvas) override;
    std::optional<std::string> cutText() const override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onClick() override;
    void onKeyDown(int& keyCode, int& shift) override;
    void onKeyPress(int& keyAscii) override;

private:
    Rect captionRect() const;

    OptionGroup& group_;
    std::string caption_;
    bool value_ = false;
};

}  // namespace ui
