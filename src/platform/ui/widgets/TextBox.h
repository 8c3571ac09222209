#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace ui {

// A text box, one line or many (scrolled; the caret kept in view). It takes
// the focus on a touch; typed keys edit it (Change after every edit). When
// the focus leaves it for another control, Validate runs first; a handler
// that sets cancel keeps the focus in the box. Locked boxes show and
// scroll but take no edits.
class TextBox : public Control {
public:
    explicit TextBox(Form& parent);

    const std::string& Text() const noexcept { return text_; }
    // Raises Change when the text differs; the caret goes to the end.
    void setText(std::string text);
    bool multiLine() const noexcept { return multiLine_; }
    void setMultiLine(bool on);
    bool locked() const noexcept { return locked_; }
    void setLocked(bool on) noexcept { locked_ = on; }
    // Caret position in bytes of Text.
    size_t SelStart() const noexcept { return caret_; }
    void setSelStart(size_t pos);
    // The first line in view (multi-line).
    int topLine() const noexcept { return topLine_; }
    const Font& font() const noexcept { return font_; }
    void setFont(const Font& font);

    Event<void()> Change;
    Event<void(bool& cancel)> Validate;

    // Moves the focus from this box to `next` (nullptr: the form), running
    // Validate first; returns whether the focus moved.
    bool leaveFocusTo(Control* next);

    void paint(Canvas& canvas) override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseMove(const MouseInput& in) override;
    void onKeyDown(int& keyCode, int& shift) override;
    void onKeyPress(int& keyAscii) override;
    void onMouseWheel(int amount) override;
    bool takesFocus() const noexcept override { return true; }
    // Runs Validate; false when a handler cancelled.
    bool canLoseFocus(Control* next) override;

protected:
    // A field: the palette's, until one is set.
    Color defaultBackColor() const noexcept override;

private:
    void keepCaretInView();
    void edited();
    void insert(std::string_view s);
    int lineCount() const noexcept;
    int visibleLines() const noexcept;
    // Line and byte offset of the line start that hold `pos`.
    int lineOf(size_t pos) const noexcept;
    size_t lineStart(int line) const noexcept;
    size_t lineEnd(int line) const noexcept;
    // The caret position nearest to (x, y) of the text area.
    size_t positionAt(Point p) const;

    std::string text_;
    size_t caret_ = 0;
    bool multiLine_ = false;
    bool locked_ = false;
    int topLine_ = 0;
    Font font_;
    int dragStartY_ = 0;
    int dragStartTop_ = 0;
    int scrollX_ = 0;  // one-line boxes: pixels scrolled to the left
};

}  // namespace ui
