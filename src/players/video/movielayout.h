#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

namespace players::movielayout {

struct MixerReading {
    int32_t level = 0;
    int32_t maximum = 0;
};

// What the video screen's layout places, loads and fills: its controls,
// picture fields and bar positions, by reference.
struct Parts {
    ui::Form& form;
    ui::Frame& frmInfoBar;
    ui::ImageControl& Image1;
    ui::Label& lbFileTitle;
    ui::Label& Vol;
    ui::Frame& frmButtonBar;
    ui::ImageControl& Image2;
    // Slot order: Image3, Image4, Image5, Image6, Image7, Image9, Image8.
    std::array<ui::ImageControl*, 7> buttons;
    ui::Frame& Frame3;
    ui::Control& MediaPlayer1;
    ui::Control& DVD1;
    ui::Frame& Frame4;
    ui::ImageControl& imgLoading;
    ui::Picture& PausePic;
    ui::Picture& PlayPic;
    ui::Rect& InfoBarRect;
    ui::Rect& ButtonBarRect;
    int32_t& InfoBarTop;
    int32_t& ButtonBarTop;
    // The master level and the mixer's maximum, read when Vol's text is set.
    std::function<MixerReading()> readVolume;
};

// The video screen's layout from the program area, the touch mode and the
// active skin. A picture the skin lacks or that is no picture keeps the
// control's own; any other error goes to the fatal report.
void layOut(Parts& parts);

}  // namespace players::movielayout
