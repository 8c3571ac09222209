#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/MenuIcon.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Shape.h"

namespace shell {

// The main menu: the skin's icons over its background, the clock bar at
// the bottom, the quit, settings and dimmer pictures in the corners, and
// the loading cover over all of it while the menu is busy. Its children
// are placed in pixels of the program area; the loading cover's children
// in twips of the cover.
class drivolantix : public ui::Form {
public:
    drivolantix();
    ~drivolantix() override;

    // Fits the menu to the program area and dresses it from the current
    // skin (drivolantix_layout.cpp). Every step that fails is skipped.
    void DoLayout();

    // Creates (once), places and paints the icons named by the active skin
    // and sets CurrentSelectID (drivolantix_icons.cpp).
    void LoadSelections();
    // Repaints the selection after CurrentSelectID changed from OldCid.
    void Update(int32_t OldCid = 0);

    // The clock bar's text: the date in the "Long Date" format, four
    // blanks and the time in the clock format.
    static std::string ClockText();

    // --- Controls, back to front ---
    ui::Label ClockBar;
    ui::ImageControl Image3;  // control panel (opens the settings)
    ui::ImageControl Image2;  // watermark (toggles the dimmer)
    ui::ImageControl Image1;  // quit
    ui::Frame Frame1;         // the loading cover
    ui::Label Label6;
    ui::Shape Shape1;
    ui::ImageControl imgLoading;

    // The icons and their picture holders; element 0 of each is the hidden
    // template, icons are numbered from 1.
    std::vector<std::unique_ptr<controls::MenuIcon>> MenuIcon;
    std::vector<ui::Picture> Picture3;  // unselected pictures
    std::vector<ui::Picture> Picture4;  // selected pictures

    int32_t CurrentSelectID = 0;
    int32_t choose = 0;
    bool IconsLoaded = false;

protected:
    void Form_Load() override;

private:
    void paintIcon(int32_t k, bool selected);
    bool hasIcon(int32_t k) const noexcept;
};

}  // namespace shell
