#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widgets/DialogLook.h"

namespace ui {

// The drawn input box: the prompt, a line of text (the default to begin
// with) that typed keys extend and Backspace shortens, OK and Cancel.
// Enter answers OK, Escape Cancel.
class InputDialog final : public ModalOverlay {
public:
    InputDialog(Desktop& desktop, const std::string& prompt, const std::string& title, std::string text);

    const std::string& text() const noexcept { return text_; }
    // The text when answered OK; nullopt when cancelled (or not answered).
    const std::optional<std::string>& answer() const noexcept { return answer_; }

    Rect rect() const override { return rect_; }
    void paint(Canvas& c) override;
    void mouseDown(Point p) override;
    void mouseUp(Point p) override;
    void keyDown(int keyCode, int shift) override;
    void keyPress(int keyAscii) override;

    std::vector<Part> parts() const override;

    // In the dialog's own pixels: 0 OK, 1 Cancel.
    Rect buttonRect(int i) const;
    Rect editRect() const;

private:
    void answer(bool ok);

    DialogLook look_;
    std::string title_;
    std::vector<std::string> lines_;
    std::string text_;
    Rect rect_;
    int pressed_ = -1;
    std::optional<std::string> answer_;
};

}  // namespace ui
