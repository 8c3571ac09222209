#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace ui {

// The label control: lines of text (broken at line breaks) in one font and
// colour, on the back colour or transparent. With autoSize on it takes its
// text's size whenever the caption or the font changes: about its centre
// when the text is centred, otherwise keeping its left edge. With wordWrap
// on the text is broken into lines of the label's width; when they are
// taller than the label a finger's drag or the wheel scrolls them.
class Label : public Control {
public:
    enum class Alignment { Left, Right, Center };
    enum class BackStyle { Transparent, Opaque };

    explicit Label(Form& parent);

    const std::string& caption() const noexcept { return caption_; }
    void setCaption(std::string text);
    const Font& font() const noexcept { return font_; }
    void setFont(const Font& font);
    // Until one is set: the palette's text.
    Color foreColor() const noexcept;
    void setForeColor(Color c);
    Alignment alignment() const noexcept { return alignment_; }
    void setAlignment(Alignment a);
    BackStyle backStyle() const noexcept { return backStyle_; }
    void setBackStyle(BackStyle style);
    bool autoSize() const noexcept { return autoSize_; }
    void setAutoSize(bool on);

    bool wordWrap() const noexcept { return wordWrap_; }
    void setWordWrap(bool on);
    // The lines as shown: the caption's, broken to the width with wordWrap.
    std::vector<std::string> shownLines() const;
    // Pixels of the text scrolled off the top; only a wrapped text taller
    // than the label scrolls.
    int scrollTop() const noexcept { return scrollTop_; }
    void setScrollTop(int pixels);
    int scrollRange() const;

    // The size the text needs, in pixels.
    Size textSize() const;

    void paint(Canvas& canvas) override;
    std::optional<std::string> cutText() const override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseMove(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onMouseWheel(int amount) override;

protected:
    void resized() override;

private:
    void fit();

    std::string caption_;
    Font font_;
    std::optional<Color> foreColor_;
    Alignment alignment_ = Alignment::Left;
    BackStyle backStyle_ = BackStyle::Opaque;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int scrollTop_ = 0;
    // A finger scrolling the text: where it went down, and the scroll then.
    bool dragging_ = false;
    int dragY_ = 0;
    int dragTop_ = 0;
};

}  // namespace ui
