#pragma once

#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace ui {

// The label control: lines of text (broken at line breaks) in one font and
// colour, on the back colour or transparent. With autoSize on it takes its
// text's size whenever the caption or the font changes: about its centre
// when the text is centred, otherwise keeping its left edge.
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

    // The size the text needs, in pixels.
    Size textSize() const;

    void paint(Canvas& canvas) override;

private:
    void fit();

    std::string caption_;
    Font font_;
    std::optional<Color> foreColor_;
    Alignment alignment_ = Alignment::Left;
    BackStyle backStyle_ = BackStyle::Opaque;
    bool autoSize_ = false;
};

}  // namespace ui
