// The two button bars along the lower edge in touch mode, for both layouts:
// the button bar in front, the menu bar hidden behind it.
#include <string>

#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "layout/twips.h"
#include "library/browser/playlists.h"
#include "platform/runtime/Convert.h"

namespace library {

namespace {

// Lays out two overlapping bars with seven equal slots across the screen width. Sizes are derived
// from the front bar's height after it has been moved, so Frame2 has to be placed before anything
// else is measured. The steps run through core::attempt, so one that throws does not keep the
// later ones from running. Frame3 takes over Frame2's rectangle and stays hidden until the menu
// slides up. Skin files are optional: a missing one leaves the picture as it was.
int whole(double value) {
    // Halves go to the even neighbour: 62.5 gives 62, 63.5 gives 64.
    return int(runtime::roundHalfEven(value));
}

// Loads a skin picture into `picture` when the skin has the file.
bool loadSkinPicture(ui::Picture& picture, const char* name) {
    const std::string path = layout::SkinFile(name);
    if (!core::FileExists(path)) {
        return false;
    }
    // A file that exists but does not load leaves `picture` untouched and still counts as found.
    if (auto loaded = ui::Picture::load(path)) {
        picture = *loaded;
    }
    return true;
}

void skinButton(ui::ImageControl& button, const char* name) {
    // Starting from the button's present picture means a failed load puts the same picture back
    // instead of blanking the button.
    ui::Picture picture = button.picture();
    if (loadSkinPicture(picture, name)) {
        button.setPicture(picture);
    }
}

}  // namespace

void playlists::layoutButtonBars(int barTop) {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    const auto step = [](auto&& body) { core::attempt(body); };

    step([&] {
        Frame2.move({0, barTop, W, whole(H / 8.0)});
        Frame2.setVisible(true);
    });
    // Read back from the frame, not computed again, so the buttons fit the bar as it really is. A
    // height of 60 gives an inset of 6.
    const double barHeight = Frame2.height();
    const int inset = whole(barHeight / 10.0);
    const double hp = whole(barHeight);
    // Worked in twips, so a bar height not a multiple of 5 gives a fractional size.
    const double sizeTwips = layout::PixelsToTwipsY(int(hp)) - 2 * (layout::PixelsToTwipsY(int(hp)) / 10.0);
    const int hpTwips = whole(layout::PixelsToTwipsY(int(hp)));
    step([&] {
        Frame2.placeTwips(picBottomBar, 0, 0, s.ScreenWidthTwips, hpTwips);
        picBottomBar.setVisible(true);
    });
    step([&] {
        Frame3.placeTwips(picMiddleBar, 0, 0, s.ScreenWidthTwips, hpTwips);
        picMiddleBar.setVisible(true);
    });
    step([&] { skinButton(picBottomBar, "bottombar.jpg"); });
    step([&] { skinButton(picMiddleBar, "bottombar.jpg"); });

    const auto place = [&](ui::Frame& bar, ui::ImageControl& button, int slot) {
        step([&] {
            // The slot's left edge plus half a button. With 800 pixels at 15 twips each and a 720
            // twip button, slot 3 starts at 12000 * 3 / 7 + 360, rounded to 5503.
            const double left = layout::PixelsToTwipsX(W) * slot / 7.0 + sizeTwips / 2;
            bar.placeTwips(button, whole(left), whole(layout::PixelsToTwipsY(inset)), whole(sizeTwips),
                           whole(sizeTwips));
        });
    };
    step([&] { skinButton(Image11, "rw.gif"); });
    place(Frame2, Image11, 0);
    step([&] {
        if (core::FileExists(layout::SkinFile("recurse.gif"))) {
            skinButton(Image12, "recurse.gif");
        } else {
            skinButton(Image12, "enter.gif");
        }
    });
    place(Frame2, Image12, 1);
    step([&] { skinButton(Image20, "ff.gif"); });
    place(Frame2, Image20, 2);
    step([&] {
        // Loaded into the member, not just the button, because Image6_Click swaps between PausePic
        // and PlayPic later.
        if (loadSkinPicture(PausePic, "pause.gif")) {
            Image6.setPicture(PausePic);
        }
    });
    // The play picture is wanted by the pause button even when the skin has no pause picture.
    step([&] { loadSkinPicture(PlayPic, "play.gif"); });
    place(Frame2, Image6, 3);
    step([&] { skinButton(Image7, "menu.gif"); });
    place(Frame2, Image7, 4);
    step([&] {
        if (loadSkinPicture(VolUpPic, "vup.gif")) {
            Image9.setPicture(VolUpPic);
            loadSkinPicture(VolUpSelPic, "vupsel.gif");
        }
    });
    place(Frame2, Image9, 5);
    step([&] {
        if (loadSkinPicture(VolDownPic, "vdown.gif")) {
            Image10.setPicture(VolDownPic);
            loadSkinPicture(VolDownSelPic, "vdownsel.gif");
        }
    });
    place(Frame2, Image10, 6);

    step([&] {
        // The menu must start exactly at the front bar's top: openMenu slides it up from there.
        Frame3.move({0, Frame2.top(), W, Frame2.height()});
        Frame3.setVisible(false);
    });
    place(Frame3, Image18, 0);
    step([&] { skinButton(Image19, "player.gif"); });
    place(Frame3, Image19, 1);
    step([&] { skinButton(imgHome, "main.gif"); });
    place(Frame3, imgHome, 2);
    step([&] {
        // The picture shows where a tap leads, not the present mode; Image14_Click swaps it by the
        // same rule.
        skinButton(Image14, Mode == shell::librarymode::kExternalPrograms ? "lists.gif" : "gps.gif");
    });
    place(Frame3, Image14, 3);
    step([&] { skinButton(Image15, "fm.gif"); });
    place(Frame3, Image15, 4);
    step([&] { skinButton(Image16, "movetop.gif"); });
    place(Frame3, Image16, 5);
    step([&] { skinButton(Image17, "gpsactual.gif"); });
    place(Frame3, Image17, 6);
}

}  // namespace library
