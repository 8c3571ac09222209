#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"

namespace ui {

class FontFace;

// A font as the screens name it: face name, size in points, bold, italic.
// The name goes through fontconfig, so "Arial" or "Verdana" find an
// installed face with the same metrics where one exists (Liberation Sans,
// DejaVu Sans). Sizes are taken at 96 pixels per inch.
class Font {
public:
    Font();
    Font(std::string name, float sizePoints, bool bold = false, bool italic = false);

    const std::string& name() const noexcept { return name_; }
    float size() const noexcept { return size_; }
    bool bold() const noexcept { return bold_; }
    bool italic() const noexcept { return italic_; }

    void setName(std::string name);
    void setSize(float sizePoints);
    void setBold(bool on);
    void setItalic(bool on);
    Font withItalic(bool on) const;

    // Height of one line (ascent and descent, no extra leading), in pixels.
    int lineHeight() const;
    // Width of the text on one line, in pixels; blanks count.
    int textWidth(std::string_view text) const;
    // Coverage of the text drawn on one line (cached); nullptr when no font
    // can be opened.
    const AlphaMask* textMask(std::string_view text) const;
    // The family of the face actually used.
    std::string suppliedFaceName() const;
    // The em size in pixels.
    int pixelSize() const noexcept;

    friend bool operator==(const Font& a, const Font& b) noexcept {
        return a.name_ == b.name_ && a.size_ == b.size_ && a.bold_ == b.bold_ && a.italic_ == b.italic_;
    }

private:
    FontFace* face() const;

    std::string name_;
    float size_;
    bool bold_ = false;
    bool italic_ = false;
    mutable std::shared_ptr<FontFace> face_;
};

// The family fontconfig supplies for a requested face name: "Arial" gives
// "Liberation Sans" where that is installed, an installed name gives itself.
// Empty when fontconfig finds nothing at all.
std::string suppliedFaceName(const std::string& requestedName);

}  // namespace ui
