#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Picture.h"

namespace controls {

// One icon of the main menu: keeps its function and its four neighbour
// links and offers a surface that the menu paints with the icon's picture.
// It draws nothing of its own and passes its input on through the standard
// events (Click anywhere on it).
class MenuIcon : public ui::Control {
public:
    explicit MenuIcon(ui::Form& parent);

    // --- Stored properties (no setter redraws anything) ---
    std::string LoadedFunction;
    std::string SelectedPic;
    std::string UnSelectedPic;
    bool IsSelected = false;
    int16_t of_left = 0;
    int16_t of_right = 0;
    int16_t of_above = 0;
    int16_t of_below = 0;

    // --- Standard members passed to the surface or the inner picture ---
    uint32_t BackColor() const noexcept { return ui::oleFromColor(backColor()); }
    void setBackColor(uint32_t ole);
    uint32_t ForeColor = ui::kOleButtonText;
    ui::Font Font;
    int16_t BackStyle = 1;
    int16_t BorderStyle = 0;
    // The persistent image the menu paints into (the device context).
    ui::Image& hDC() noexcept { return surface(); }
    uint32_t hWnd() const noexcept;
    const ui::Picture& Picture() const noexcept { return picture_; }
    void setPicture(const ui::Picture& picture);
    float ScaleWidth() const noexcept { return float(width()); }
    float ScaleHeight() const noexcept { return float(height()); }
    // The inner picture element's rect: the whole control after every
    // resize to a non-zero size.
    ui::Rect imageRect() const noexcept { return imageRect_; }

    void paint(ui::Canvas& canvas) override;

protected:
    void resized() override;

private:
    ui::Picture picture_;
    ui::Rect imageRect_;
};

}  // namespace controls
