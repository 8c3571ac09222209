// The player's layout from the skin: the form, the button pictures, the
// loading cover, the background and the labels above the list. The bars,
// the status labels and the list are in playmp3_layout_bars.cpp.
#include "core/settings.h"
#include "layout/twips.h"
#include "platform/ui/Canvas.h"
#include "players/audio/playmp3.h"
#include "players/audio/playmp3_layout_common.h"

namespace players {

using namespace layoutsteps;

// The order matters. The form gets its size before the background is stretched to it, LayoutHeight
// is set before layoutLabels divides it, and the touch bars are placed before layoutStatusAndList,
// which subtracts their height from the list's.
void playmp3::DoLayout() {
    const core::Settings& s = core::settings();
    step([&] { coverRotation.CoverCycle = 0; });
    step([&] { moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips); });
    layoutPictures();
    // Seven eighths of the screen height: 480 gives 480 - 60 = 420. layoutLabels takes the title
    // and artist lines from a third of this.
    step([&] { LayoutHeight = whole(s.ScreenHeight - s.ScreenHeight / 8.0); });
    layoutLoadingCover();
    layoutBackground();
    layoutLabels();
    if (s.bTSModeEnabled) {
        layoutTouchBars();
    }
    layoutStatusAndList();
}

// The pictures the touch buttons swap between when pressed.
void playmp3::layoutPictures() {
    const std::pair<ui::Picture*, const char*> pictures[] = {
        {&AddFavSelPic, "addfavsel.gif"},
        {&RwSelPic, "rwsel.gif"},
        {&PlaySelPic, "playsel.gif"},
        {&FfSelPic, "ffsel.gif"},
        {&RwPic, "rw.gif"},
        {&PlayPic, "play.gif"},
        {&FfPic, "ff.gif"},
        {&ShuffleSelPic, "shufflesel.gif"},
        {&MenuPic, "menu.gif"},
        {&PausePic, "pause.gif"},
        {&PauseSelPic, "pausesel.gif"},
        {&VupSelPic, "vupsel.gif"},
        {&VupPic, "vup.gif"},
        {&VdownSelPic, "vdownsel.gif"},
        {&VdownPic, "vdown.gif"},
    };
    for (const auto& [picture, file] : pictures) {
        // The init-captures copy the two names because a C++17 lambda cannot capture structured
        // bindings directly.
        step([&, picture = picture, file = file] { loadSkinPicture(*picture, file); });
    }
}

// The curtain over the whole form, its picture at its own size in the middle.
void playmp3::layoutLoadingCover() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] { Frame1.move({0, 0, W, H}); });
    step([&] {
        ui::Picture loading;
        if (loadSkinPicture(loading, "loading.jpg")) {
            // A file that loads without a bitmap leaves the cover's present picture and size
            // alone.
            if (!loading.hasBitmap()) {
                return;
            }
            imgLoading.setPicture(loading);
            const ui::Rect at = Frame1.childTwips(imgLoading);
            // Himetric units are hundredths of a millimetre, 2540 to the inch, against 1440 twips
            // to the inch. A picture 5080 wide becomes 2880 twips. Only the size changes here; the
            // next step centres it.
            Frame1.placeTwips(imgLoading, at.x, at.y, whole(loading.widthHimetric() * 1440.0 / 2540.0),
                              whole(loading.heightHimetric() * 1440.0 / 2540.0));
        }
    });
    step([&] {
        // Reads the size back from the control, so whichever picture it holds is centred, even
        // when loading.jpg did not load. At 15 twips a pixel, a screen 800 wide is 12000 twips,
        // and a picture of 6000 starts at 6000 - 3000 = 3000.
        const ui::Rect picture = Frame1.childTwips(imgLoading);
        Frame1.placeTwips(imgLoading, whole(layout::PixelsToTwipsX(W) / 2.0 - picture.width / 2.0),
                          whole(layout::PixelsToTwipsY(H) / 2.0 - picture.height / 2.0), picture.width,
                          picture.height);
    });
}

// Drawn once into the form's own image; the controls lie over it.
void playmp3::layoutBackground() {
    const core::Settings& s = core::settings();
    step([&] {
        if (s.BGplaymp3.empty()) {
            return;
        }
        // No presence test: a name that does not load keeps the last background.
        if (auto background = ui::Picture::load(layout::SkinFile(s.BGplaymp3))) {
            BackgroundPic = *background;
        }
        if (!BackgroundPic.hasBitmap()) {
            return;
        }
        const ui::Image& image = BackgroundPic.image();
        // The whole picture is stretched to the form's current size, without regard to its
        // proportions, so the form must have been sized before.
        ui::Canvas(surface()).stretchBlit(image, image.rect(), {0, 0, width(), height()},
                                          ui::StretchMode::Halftone);
        // The drawing went into the form's image; this asks for the repaint that brings it to the
        // screen.
        invalidate();
    });
}

// The heading, the scrolling title, the artist, track time, volume, clock
// and bit rate.
void playmp3::layoutLabels() {
    const core::Settings& s = core::settings();
    const double W = s.ScreenWidth;
    const double H = s.ScreenHeight;
    const double LH = LayoutHeight;
    const ui::Color heading = ui::colorFromOle(uint32_t(s.HeadingBarForegroundClr));
    // The reduction is taken off after scaling and is not scaled itself: a size of 20 at factor
    // 1.5 with 3 less gives 27.
    const auto artistFont = [&](double less) {
        return fontOf(s.artistfontname, s.ScaleFactorY * s.artistfontsize - less, s.artistfontbold,
                      s.artistfontitalic);
    };
    const auto clockFont = [&] {
        return fontOf(s.clockfontname, s.ScaleFactorY * s.clockfontsize, s.clockfontbold, s.clockfontitalic);
    };
    // Keeps the label's own typeface, bold and italic, and changes the size alone.
    const auto sizeOnly = [&](const ui::Font& font, double size) {
        ui::Font sized = fontOf(font.name(), size, font.bold(), font.italic());
        return sized;
    };

    if (!s.ShowClock) {
        step([&] { Label1.setVisible(false); });
    }
    step([&] {
        // Centres the heading at about 0.309 of the height. With H = 480 the centre is 133.92 +
        // 14.4 = 148.32, so a label 20 high starts at about 138.
        const double top = 0.279 * H + (0.34 * H - 0.28 * H) / 2 - lbPlayListTitle.height() / 2.0;
        lbPlayListTitle.move({30, whole(top), whole(2.0 / 3.0 * W), lbPlayListTitle.height()});
    });
    // The title line's figures unrounded, so the artist's follow them exactly.
    const double stWidth = 12.0 / 19.0 * W;
    const double stHeight = (LH / 3) / 5;
    const double stLeft = (2.0 / 3.0 * W) / 2 - stWidth / 2 + W / 80;
    const double stTop = (LH / 3) / 9;
    step([&] { UCST.move({whole(stLeft), whole(stTop), whole(stWidth), whole(stHeight)}); });
    // Insets the artist by a twentieth of the title's width on either side. With W = 800 the title
    // is about 505 wide from 24, and the artist about 455 wide from 49.
    const double arWidth = stWidth - 0.1 * stWidth;
    const double arLeft = stLeft + 0.05 * stWidth;
    const double arTop = stTop + 1.6 * stHeight;
    const double arHeight = (LH / 3) * 0.25;
    step([&] { artistlabel.move({whole(arLeft), whole(arTop), whole(arWidth), whole(arHeight)}); });
    step([&] { artistlabel.setFont(artistFont(0)); });
    step([&] { ArtistShade.setFont(artistFont(0)); });
    // Reads the artist label's final place, so it has to follow that move; the shade lies three
    // pixels right of it and below.
    step([&] {
        ArtistShade.move(
            {artistlabel.left() + 3, artistlabel.top() + 3, artistlabel.width(), artistlabel.height()});
    });

    step([&] {
        TrackTimeLabel.setCaption("");
        TrackTimeLabel.setForeColor(heading);
        TrackTimeLabel.setFont(artistFont(3));
    });
    // The label's bottom edge rests at 0.26 of the height, so its top depends on its own height.
    // The font is therefore set in the step before.
    step([&] {
        TrackTimeLabel.move({whole(0.36 * W), whole(0.26 * H - TrackTimeLabel.height()), whole(0.3 * W),
                             TrackTimeLabel.height()});
    });
    step([&] { Vol.setForeColor(heading); });
    // Takes its top from lbPlayListTitle, which must already be placed.
    step([&] { Vol.move({whole(W - Vol.width() - 30), lbPlayListTitle.top(), Vol.width(), Vol.height()}); });
    step([&] { Vol.setFont(sizeOnly(Vol.font(), s.ScaleFactorY * s.headingbarfontsize)); });
    // Placed by its widest text in the skin's font, it stays inside the screen.
    step([&] {
        const std::string shown = Vol.caption();
        // The caption is swapped just long enough to measure the width, then put back. With W =
        // 800 and a measured width of 120 the left edge is fixed at 650, leaving 30 pixels at the
        // right.
        Vol.setCaption(VolumeCaption(1, 1));
        Vol.setLeft(whole(W - Vol.width() - 30));
        Vol.setCaption(shown);
    });
    step([&] { artistlabel.setForeColor(heading); });
    step([&] { Label1.setFont(clockFont()); });
    step([&] {
        lbPlayListTitle.setFont(sizeOnly(lbPlayListTitle.font(), s.ScaleFactorY * s.headingbarfontsize));
    });
    step([&] { lbPlayListTitle.setBackColor(ui::colorFromOle(uint32_t(s.HeadingBarBackgroundClr))); });
    step([&] { lbPlayListTitle.setForeColor(heading); });
    step([&] { Label1.setForeColor(ui::colorFromOle(uint32_t(s.ClockForegroundClr))); });
    // Sits on the bottom edge at the label's own height. With touch bars on, layoutTouchBars later
    // replaces this with a strip of a twentieth of the screen.
    step([&] { Label1.move({0, whole(H - Label1.height()), whole(W), Label1.height()}); });
    step([&] {
        lblBitRate.setForeColor(heading);
        lblBitRate.setFont(artistFont(3));
    });
    step([&] {
        lblBitRate.move(
            {UCST.left(), whole(0.26 * H - lblBitRate.height()), lblBitRate.width(), lblBitRate.height()});
    });
}

}  // namespace players
