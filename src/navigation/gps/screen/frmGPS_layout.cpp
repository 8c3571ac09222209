// The one-time layout of the screen's fixed controls, and the now-playing
// line the audio player pushes.
#include <cmath>

#include "controls/ListSkin.h"
#include "core/app.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "navigation/gps/GPSSkinLayout.h"
#include "navigation/gps/screen/frmGPS.h"
#include "navigation/nowplaying/NowPlaying.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace navigation {
namespace {

// Sizes and skins the screen's fixed controls from the settings and the skin folder, and fills the
// now-playing line. LayoutGPSScreen is a row of steps, each run through core::attempt on its own,
// but their order matters: the list's top, for one, is worked out from the height an earlier step
// gave frmBrowseDest. Skin pictures come from pictureIn, and an empty one means the skin has no
// usable file. showNowPlaying reads its text from the audio player each time it is called.
template <typename Step>
void step(Step&& s) {
    core::attempt(std::forward<Step>(s));
}

// Matches the file name without regard to letter case. A file that is absent or does not load
// gives an empty picture, which callers can test with hasBitmap.
ui::Picture pictureIn(const std::filesystem::path& folder, const std::string& file) {
    if (auto found = findIgnoringCase(folder, file)) {
        if (auto p = ui::Picture::load(*found)) {
            return *p;
        }
    }
    return {};
}

// Keeps the bit pattern, so a system colour stored as a negative number survives: -2147483643
// becomes 0x80000005.
uint32_t ole(int32_t c) {
    return static_cast<uint32_t>(c);
}

}  // namespace

void frmGPS::LayoutGPSScreen() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    const std::filesystem::path skinFolder = skinContext().skinFolder;
    const ui::Font heading(s.headingbarfontname, static_cast<float>(s.headingbarfontsize) * s.ScaleFactorY,
                           s.headingbarfontbold, s.headingbarfontitalic);

    step([&] {
        move({0, 0, W, H});
        Frame2.move({0, 0, W, H});
    });
    step([&] {
        ui::Picture loading = pictureIn(skinFolder, "loading.jpg");
        // Without a skin picture the control keeps the one it has. The size is therefore read back
        // from the control, and a picture 200 wide on a screen of 800 starts at 300.
        if (loading.hasBitmap()) {
            imgLoading.setPicture(loading);
        }
        const ui::Size p{imgLoading.picture().width(), imgLoading.picture().height()};
        imgLoading.move({(W - p.width) / 2, (H - p.height) / 2, p.width, p.height});
    });
    step([&] {
        // Placed twice: this move gives the width before the fonts and UCResize are applied, and
        // the one at the end uses the height read after them, so the keyboard and its frame sit on
        // the bottom edge.
        UCKeyboard.move({0, H - UCKeyboard.height(), W, UCKeyboard.height()});
        UCKeyboard.setKeyFontName(s.Listtextfontname);
        UCKeyboard.setSearchTextFontName(s.Listtextfontname);
        UCKeyboard.setKeyFontSize(40);
        UCKeyboard.setSearchTextFontSize(static_cast<float>(s.Listtextfontsize));
        UCKeyboard.setBackColor(ole(s.OSKBGClr));
        // A colour equal to the background would make the text invisible, so green stands in for
        // the key text, and white for the search text and the selection box.
        UCKeyboard.setKeyFontColor(s.OSKTextClr == s.OSKBGClr ? 0x00FF00u : ole(s.OSKTextClr));
        UCKeyboard.setSearchFontColor(s.OSKSearchTextClr == s.OSKBGClr ? 0xFFFFFFu : ole(s.OSKSearchTextClr));
        UCKeyboard.setSelectionBoxClr(s.OSKSelBoxClr == s.OSKBGClr ? 0xFFFFFFu : ole(s.OSKSelBoxClr));
        UCKeyboard.UCResize();
        UCKeyboard.SetCaption("Search For...");
        const int kh = UCKeyboard.height();
        KBFrame.move({0, H - kh, W, kh});
        UCKeyboard.move({0, H - kh, W, kh});
    });
    step([&] {
        // The bar leaves a sixteenth of the width free on each side: on 800 by 480 it starts at
        // 50, 120 and measures 700 by 120.
        picMsgBar.move({W / 16, H / 4, W - W / 8, H / 4});
        picMsgBarBack.move(picMsgBar.rect());
        picMsgBarBack.setPicture(pictureIn(skinFolder, "bottombar.jpg"));
        lblMessage.setFont(heading);
        lblMessage.setForeColor(ui::colorFromOle(ole(s.HeadingBarForegroundClr)));
    });
    step([&] { picGPSList.move({0, 0, W, H}); });
    step([&] {
        lblBrowseDest.setFont(heading);
        // Measured after the font is set, because the caption's place at the right edge, the
        // height of both bars and the square back picture all follow from it.
        const ui::Size t = lblBrowseDest.textSize();
        lblBrowseDest.move({W - t.width, 0, t.width, t.height});
        frmBrowseDest.move({0, 0, W, t.height});
        picTopBar.move({0, 0, W, t.height});
        picTopBar.setPicture(pictureIn(skinFolder, "playlisttopbar.jpg"));
        imgBrowseBack.setPicture(pictureIn(skinFolder, "back.gif"));
        imgBrowseBack.move({0, 0, t.height, t.height});
    });
    step([&] {
        ui::Picture icon = pictureIn(skinFolder, "gpsicon.gif");
        // A skin without this icon leaves GPSicon as it was.
        if (icon.hasBitmap()) {
            GPSicon = icon;
        }
    });
    step([&] {
        controls::applyListSkin(UCListBox);
        // Leaves a gap of a tenth of the bar's height: a bar of 40 puts the list at 44, and the
        // list takes the rest of the screen.
        const int top = static_cast<int>(std::lround(1.1 * frmBrowseDest.height()));
        UCListBox.move({0, top, W, H - top});
        const ui::Picture background = pictureIn(skinFolder, s.BGplaylist);
        const ui::Picture filler(ui::Image(8, 8, ui::Color::black()));
        // All three pictures are needed. If one is missing, a black 8 by 8 picture takes the place
        // of all of them, so the list is never given an empty one.
        if (background.hasBitmap() && s.ArrowUpPic.hasBitmap() && s.ArrowDownPic.hasBitmap()) {
            UCListBox.SetiMaxVis(background, 0, top * 15, s.Listtextfontsize, 15, s.ArrowUpPic,
                                 s.ArrowDownPic);
        } else {
            UCListBox.SetiMaxVis(filler, 0, top * 15, s.Listtextfontsize, 15, filler, filler);
        }
    });
}

void frmGPS::showNowPlaying() {
    step([&] {
        const GPSRect r = ScaledArea(skin.ScrollerStyle, skin.GPSScaleX, skin.GPSScaleY);
        // Keeps the scroller's own height and falls back to 40 while it has none.
        UCST.move({r.left, r.top, r.width, UCST.height() > 0 ? UCST.height() : 40});
        std::string text;
        // Without a player the text stays empty and is still passed on to the scroller.
        if (auto* audio = player()) {
            text = audio->selectedItemLine();
        }
        // The font follows the vertical scale: size 20 at a scale of 1.5 gives 30.
        const auto size = static_cast<int32_t>(std::lround(skin.ScrollerStyle.fontSize * skin.GPSScaleY));
        UCST.ScrollText(text, 0xFFFFFFu, size, skin.ScrollerStyle.fontName, skin.ScrollerStyle.italic,
                        skin.ScrollerStyle.bold, ButtonBarPathOff, r.left, r.top);
    });
}

void frmGPS::SetfrmGPSText() {
    ShowNowPlaying(UCST);
}

}  // namespace navigation
