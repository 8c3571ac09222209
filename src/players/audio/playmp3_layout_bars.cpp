// The player's layout, second half: the two touch bars, the status labels,
// the watermark, the cover box and the play-queue list.
#include "controls/ListSkin.h"
#include "core/app.h"
#include "core/settings.h"
#include "layout/twips.h"
#include "players/audio/playmp3.h"
#include "players/audio/playmp3_layout_common.h"
#include "players/audio/playmp3_layoutmath.h"

namespace players {

using namespace layoutsteps;

// The frames are placed first, because the button grid is computed from the bottom bar's resulting
// height and the upper bar copies its place.
void playmp3::layoutTouchBars() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const double H = s.ScreenHeight;
    // The bars' pictures and buttons fill the places they are given.
    for (ui::ImageControl* control :
         {&picBottomBar, &picUpperBar, &TSRewindBtn, &TSRunOkBtn, &TSFastForwardBtn, &TSPauseBtn,
          &TSPopUpMenuBtn, &TSVolUpBtn, &TSVolDownBtn, &TSVisBtn, &TSswmpBtn, &TSdoQuitBtn, &TSextAppBtn,
          &TSRadio2MP3Btn, &TSshuffleBtn, &TSAddFavBtn, &TSGPSbtn}) {
        control->setStretch(true);
    }
    step([&] {
        // With automatic sizing off, the label keeps the full-width strip it is given below,
        // whatever its caption.
        Label1.setAutoSize(false);
        Label1.setAlignment(ui::Label::Alignment::Center);
        // Rounded before the top is computed, so that top and height add up to the screen's
        // height: 480 gives 24, and the top is 456.
        const int height = whole(H / 20);
        Label1.move({0, whole(H - height), W, height});
        Label1.setBackStyle(ui::Label::BackStyle::Opaque);
        Label1.setBackColor(ui::colorFromOle(uint32_t(s.ClockBackgroundClr)));
        Label1.Refresh();
    });
    step([&] {
        const double height = H / 7;
        // The bar stands on the clock strip when the clock is shown, otherwise on the screen's
        // edge. With H = 480 its height is about 68.6 and its top about 387.4 with the clock or
        // 411.4 without.
        const double top = s.ShowClock ? H - (height + H / 20) : H - height;
        frmBottomBar.move({0, whole(top), W, whole(height)});
        frmBottomBar.setVisible(true);
    });
    // The width goes in as twips and the bar's height as pixels, with the twips of one pixel as
    // the third value. The results are used as twips by placeTwips.
    const TouchBarGrid grid =
        touchBarGrid(s.ScreenWidthTwips, frmBottomBar.height(), layout::PixelsToTwipsY(1));
    // Takes exactly the bottom bar's rectangle and starts hidden, so the bottom bar is the one
    // seen after a layout.
    step([&] {
        frmUpperBar.setVisible(false);
        frmUpperBar.move({0, frmBottomBar.top(), W, frmBottomBar.height()});
    });
    step([&] {
        frmBottomBar.placeTwips(picBottomBar, 0, 0, s.ScreenWidthTwips,
                                whole(layout::PixelsToTwipsY(frmBottomBar.height())));
    });
    step([&] {
        frmUpperBar.placeTwips(picUpperBar, 0, 0, s.ScreenWidthTwips,
                               whole(layout::PixelsToTwipsY(frmUpperBar.height())));
    });
    // The bars' pictures lie behind their buttons, for the eye and the touch.
    step([&] {
        picBottomBar.ZOrder(1);
        picUpperBar.ZOrder(1);
    });
    step([&] {
        ui::Picture bar;
        // Both bars get the same picture. If it is missing or has no bitmap, each keeps what it
        // had.
        if (loadSkinPicture(bar, "bottombar.jpg") && bar.hasBitmap()) {
            picBottomBar.setPicture(bar);
            picUpperBar.setPicture(bar);
        }
    });

    // Starts from the control's present picture and replaces it only when the skin's file loads.
    // The placing does not depend on that, so a button whose picture is missing still gets its
    // position and size.
    const auto button = [&](ui::Frame& frame, ui::ImageControl& control, const char* file, double left) {
        step([&] {
            ui::Picture picture = control.picture();
            if (loadSkinPicture(picture, file)) {
                control.setPicture(picture);
            }
        });
        step([&] {
            frame.placeTwips(control, whole(left), whole(grid.buttonTop), whole(grid.buttonSize),
                             whole(grid.buttonSize));
        });
    };
    button(frmBottomBar, TSRewindBtn, "rw.gif", grid.bottomLeft[0]);
    button(frmBottomBar, TSRunOkBtn, "play.gif", grid.bottomLeft[1]);
    button(frmBottomBar, TSFastForwardBtn, "ff.gif", grid.bottomLeft[2]);
    button(frmBottomBar, TSPauseBtn, "pause.gif", grid.bottomLeft[3]);
    button(frmBottomBar, TSPopUpMenuBtn, "menu.gif", grid.bottomLeft[4]);
    button(frmBottomBar, TSVolUpBtn, "vup.gif", grid.bottomLeft[5]);
    button(frmBottomBar, TSVolDownBtn, "vdown.gif", grid.bottomLeft[6]);
    // The index chooses the place in the bar. The bottom bar uses 0 to 6 and the upper one 0 to 7,
    // so moving a button means exchanging indexes within its own bar.
    button(frmUpperBar, TSVisBtn, "vis.gif", grid.upperLeft[0]);
    button(frmUpperBar, TSswmpBtn, "lists.gif", grid.upperLeft[1]);
    button(frmUpperBar, TSdoQuitBtn, "main.gif", grid.upperLeft[2]);
    button(frmUpperBar, TSextAppBtn, "gps.gif", grid.upperLeft[3]);
    // The one button here whose file depends on the current source, so MediaType must be right
    // before the layout runs.
    button(frmUpperBar, TSRadio2MP3Btn, sourceButtonFile(MediaType), grid.upperLeft[4]);
    button(frmUpperBar, TSshuffleBtn, "shuffle.gif", grid.upperLeft[5]);
    button(frmUpperBar, TSAddFavBtn, "addfav.gif", grid.upperLeft[6]);
    button(frmUpperBar, TSGPSbtn, "gpsactual.gif", grid.upperLeft[7]);
}

// Comes last in DoLayout: with touch bars on, the list's height is what the bottom bar and the
// clock strip leave over.
void playmp3::layoutStatusAndList() {
    const core::Settings& s = core::settings();
    const double W = s.ScreenWidth;
    const double H = s.ScreenHeight;
    const auto clockFont = [&] {
        return fontOf(s.clockfontname, s.ScaleFactorY * s.clockfontsize, s.clockfontbold, s.clockfontitalic);
    };
    step([&] { lbLoading.setLeft(0); });
    step([&] { lbLoading.setFont(clockFont()); });
    // The font is set before this step because the top is worked out from the label's height.
    step([&] {
        lbLoading.setTop(whole(H - lbLoading.height()));
        lbLoading.Refresh();
    });
    step([&] {
        lblShuffle.setFont(clockFont());
        lblShuffle.setCaption("Shuffle");
    });
    // Placed from lbLoading's height and width, so that label must be finished first. With
    // lbLoading 160 wide at 0, this one starts at 160 + 20 = 180.
    step([&] {
        lblShuffle.setTop(whole(H - lbLoading.height()));
        lblShuffle.setForeColor(ui::Color::white());
        lblShuffle.setLeft(whole(lbLoading.left() + lbLoading.width() + lbLoading.width() / 8.0));
        lblShuffle.Refresh();
    });
    step([&] { lblShuffle.setVisible(false); });

    step([&] {
        Image12.setStretch(true);
        // The program's mark, from the program folder whatever the skin.
        const std::string watermark = core::appFile("watermark.gif");
        // If the file is missing or does not load, Image12 keeps its present picture and is still
        // placed by the next step.
        if (core::FileExists(watermark)) {
            if (auto picture = ui::Picture::load(watermark)) {
                Image12.setPicture(*picture);
            }
        }
    });
    step([&] {
        const double width = W / 7.5;
        const double height = H / 20;
        Image12.move({whole(W - width), whole(H - height), whole(width), whole(height)});
    });
    // The box is given by its edges, and the size is their difference. On 800 by 480 it runs from
    // 556 to 787.2 across and from 14.4 to about 122.9 down, which ends above the list's top at
    // 168.
    step([&] {
        const double left = 0.695 * W;
        const double top = 0.03 * H;
        imgCoverArt.move({whole(left), whole(top), whole(0.984 * W - left), whole(0.256 * H - top)});
    });

    step([&] {
        const double top = 0.35 * H;
        // Without touch bars the list stops above the watermark: 480 - 168 - 24 = 288. With them
        // the watermark no longer counts; a bar of 69 and a clock of 24 leave 219, or 243 when the
        // clock is off.
        double height = H - top - Image12.height();
        if (s.bTSModeEnabled) {
            height = H - top - frmBottomBar.height() - (s.ShowClock ? Label1.height() : 0);
        }
        UCListBox.move({0, whole(top), whole(W), whole(height)});
    });
    step([&] { controls::applyListSkin(UCListBox); });
    step([&] {
        // Must run before the next two steps, which use this picture when the skin's own are
        // missing. One blank pixel is enough to give it a bitmap.
        if (!picFILLER.picture().hasBitmap()) {
            picFILLER.setPicture(ui::Picture(ui::Image(1, 1)));
        }
    });
    step([&] {
        const int left = UCListBox.left();
        const int top = whole(layout::PixelsToTwipsY(UCListBox.top()));
        // An empty setting is replaced by the computed height of one pixel in twips, 15 at 96 dots
        // per inch.
        const int tpp =
            whole(s.TwipsPerPixelY.isEmpty() ? layout::PixelsToTwipsY(1) : s.TwipsPerPixelY.toDouble());
        // All or nothing: if the background or either arrow has no bitmap, the filler takes the
        // place of all three.
        if (BackgroundPic.hasBitmap() && s.ArrowUpPic.hasBitmap() && s.ArrowDownPic.hasBitmap()) {
            UCListBox.SetiMaxVis(BackgroundPic, left, top, s.Listtextfontsize, tpp, s.ArrowUpPic,
                                 s.ArrowDownPic, true);
        } else {
            const ui::Picture& filler = picFILLER.picture();
            UCListBox.SetiMaxVis(filler, left, top, s.Listtextfontsize, tpp, filler, filler, true);
        }
    });

    const std::pair<ui::Picture*, const char*> rows[] = {
        {&MP3pic1, "mp3.gif"}, {&WMApic1, "wmafile.gif"}, {&CDApic1, "audiocd.gif"}};
    for (const auto& [picture, file] : rows) {
        step([&, picture = picture, file = file] {
            // Unlike the touch buttons, a row picture that fails to load does not keep its earlier
            // content but becomes the filler, so no picture of a previous skin stays in the rows.
            if (!loadSkinPicture(*picture, file)) {
                *picture = picFILLER.picture();
            }
        });
    }
}

}  // namespace players
