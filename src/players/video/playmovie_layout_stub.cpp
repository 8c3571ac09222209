// Stand-in for the screen's layout until its own implementation comes: the
// bars at fixed places, in view while measured and then out of sight.
#include <algorithm>
#include <optional>
#include <string>

#include "core/settings.h"
#include "layout/skinfo.h"
#include "players/video/playmovie.h"

namespace players {

void playmovie::DoLayout() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    move({0, 0, W, H});
    // A picture that does not load gives an empty result, and the member then keeps what it held.
    auto picture = [](const char* file) { return ui::Picture::load(layout::SkinFolder() + "/" + file); };
    if (auto p = picture("pause.gif")) {
        PausePic = *p;
    }
    if (auto p = picture("play.gif")) {
        PlayPic = *p;
    }

    // At least one pixel, as barsSliding divides the height into its steps. A height of 1080 gives
    // 54.
    const int infoHeight = std::max(1, H / 20);
    frmInfoBar.move({0, 0, W, infoHeight});
    Image1.move({0, 0, W, infoHeight});
    lbFileTitle.move({W / 10, 0, W * 3 / 5, infoHeight});
    Vol.move({W * 4 / 5, 0, W / 5, infoHeight});
    InfoBarTop = 0;
    // Taken before the bar is moved out of sight. The timer needs the rectangle in view to tell
    // whether the cursor is near it.
    InfoBarRect = frmInfoBar.rect();
    frmInfoBar.setTop(-infoHeight);
    frmInfoBar.setVisible(true);

    if (s.bTSModeEnabled) {
        // With a height of 1080 the bar is 135 high and its top in view is 945. Parked, its top is
        // 945 + 135 = 1080, just below the screen.
        const int barHeight = std::max(1, H / 8);
        const int top = H - barHeight;
        frmButtonBar.move({0, top, W, barHeight});
        Image2.move({0, top, W, barHeight});
        // Whole-pixel slots for seven buttons. A width of 1920 gives 274 each, which leaves 2
        // pixels free at the right.
        const int slot = std::max(1, W / 7);
        int k = 0;
        for (ui::ImageControl* button : {&Image3, &Image4, &Image5, &Image6, &Image7, &Image9, &Image8}) {
            button->move({k++ * slot, top, slot, barHeight});
        }
        if (PausePic.hasBitmap()) {
            Image4.setPicture(PausePic);
        }
        ButtonBarTop = top;
        ButtonBarRect = frmButtonBar.rect();
        frmButtonBar.setTop(top + barHeight);
        frmButtonBar.setVisible(true);
    }
    // The casts give the list one element type, which the loop over a braced list needs.
    for (ui::Control* c : {static_cast<ui::Control*>(&Frame3), static_cast<ui::Control*>(&Frame4),
                           static_cast<ui::Control*>(&DVD1), static_cast<ui::Control*>(&MediaPlayer1),
                           static_cast<ui::Control*>(&imgLoading)}) {
        c->move({0, 0, W, H});
    }
}

}  // namespace players
