// The video screen's layout: the two sliding bars, the players and the
// loading picture, fitted to the program area and dressed from the skin.
#include "players/video/movielayout.h"

#include <string>

#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "layout/twips.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Font.h"
#include "players/video/movieart.h"
#include "players/video/playmovie_layoutmath.h"
#include "shell/screens/MenuArt.h"

namespace players::movielayout {

namespace {

constexpr const char* kButtonFiles[7] = {"rw.gif",    "pause.gif", "ff.gif",   "main.gif",
                                         "lists.gif", "vup.gif",   "vdown.gif"};
constexpr size_t kPauseSlot = 1;

// Loads a skin picture into `picture` when the skin has the file and it
// reads as a picture; otherwise `picture` stays as it was.
bool loadSkinPicture(ui::Picture& picture, const std::string& name) {
    const std::string path = layout::SkinFile(name);
    if (!core::FileExists(path)) {
        return false;
    }
    auto loaded = ui::Picture::load(path);
    if (!loaded || !loaded->hasBitmap()) {
        return false;
    }
    picture = *loaded;
    return true;
}

void loadInto(ui::ImageControl& control, const std::string& name) {
    ui::Picture picture;
    if (loadSkinPicture(picture, name)) {
        control.setPicture(picture);
    }
}

ui::Rect screenRect(const ui::Form& form, const ui::Control& control) {
    return control.rect().translated(form.rect().origin());
}

ui::Font headingFont(const core::Settings& s) {
    const double size = s.ScaleFactorY * s.headingbarfontsize;
    if (!(size > 0)) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "Font.Size");
    }
    return ui::Font(s.headingbarfontname, float(size), s.headingbarfontbold, s.headingbarfontitalic);
}

// The images as the screen makes them: stretching their pictures, the
// buttons and the loading picture with pictures of their own.
void asCreated(Parts& p) {
    for (ui::ImageControl* image : {&p.Image1, &p.Image2, &p.imgLoading}) {
        image->setStretch(true);
    }
    for (size_t k = 0; k < p.buttons.size(); ++k) {
        ui::ImageControl& button = *p.buttons[k];
        button.setStretch(true);
        if (!button.picture().hasBitmap()) {
            button.setPicture(ui::Picture(movieart::buttonPicture(movieart::Button(k))));
        }
    }
    if (!p.imgLoading.picture().hasBitmap()) {
        const ui::Picture loading(shell::makeLoadingPicture());
        p.imgLoading.setPicture(loading);
        p.imgLoading.setWidth(loading.width());
        p.imgLoading.setHeight(loading.height());
    }
}

// In view at the bottom, then parked just below the program area until
// the bar timer slides it in.
void layOutButtonBar(Parts& p, const core::Settings& s, const Figures& f) {
    p.frmButtonBar.setVisible(true);
    p.frmButtonBar.move({f.barLeft, f.barTop, f.barWidth, f.barHeight});
    p.ButtonBarTop = p.frmButtonBar.top();
    p.ButtonBarRect = screenRect(p.form, p.frmButtonBar);
    p.frmButtonBar.setTop(f.barParkedTop);
    p.frmButtonBar.placeTwips(p.Image2, 0, 0, s.ScreenWidthTwips, f.barHeightTwips);

    loadSkinPicture(p.PausePic, "pause.gif");
    loadSkinPicture(p.PlayPic, "play.gif");
    for (size_t k = 0; k < p.buttons.size(); ++k) {
        ui::ImageControl& button = *p.buttons[k];
        if (k != kPauseSlot) {
            loadInto(button, kButtonFiles[k]);
        } else if (p.PausePic.hasBitmap()) {
            // Without any pause picture yet the button keeps its own.
            button.setPicture(p.PausePic);
        }
        p.frmButtonBar.placeTwips(button, whole(f.buttonLeft[k]), whole(f.buttonTop), whole(f.buttonSize),
                                  whole(f.buttonSize));
    }
}

// The title and the volume, then the bar as high as the volume's label:
// measured in view, parked just above the program area.
void layOutInfoBar(Parts& p, const core::Settings& s, const Figures& f) {
    const ui::Font heading = headingFont(s);
    const ui::Color fore = ui::colorFromOle(uint32_t(s.HeadingBarForegroundClr));
    p.lbFileTitle.setFont(heading);
    p.lbFileTitle.setForeColor(fore);

    ui::Rect vol = p.frmInfoBar.childTwips(p.Vol);
    p.frmInfoBar.placeTwips(p.Vol, vol.x, vol.y, f.volWidth, vol.height);
    p.Vol.setFont(heading);
    p.Vol.setBackColor(ui::colorFromOle(uint32_t(s.HeadingBarBackgroundClr)));
    p.Vol.setForeColor(fore);
    const MixerReading mixer = p.readVolume();
    p.Vol.setCaption(volumeCaption(mixer.level, mixer.maximum));
    vol = p.frmInfoBar.childTwips(p.Vol);
    p.frmInfoBar.placeTwips(p.Vol, s.ScreenWidthTwips - vol.width - 100, 0, vol.width, vol.height);

    p.InfoBarTop = 0;
    p.frmInfoBar.move({0, p.frmInfoBar.top(), s.ScreenWidth, whole(layout::TwipsToPixelsY(vol.height))});
    p.frmInfoBar.setVisible(false);
    p.frmInfoBar.setTop(0);
    p.InfoBarRect = screenRect(p.form, p.frmInfoBar);
    p.frmInfoBar.setVisible(true);
    p.frmInfoBar.setTop(-p.frmInfoBar.height());
    p.frmInfoBar.placeTwips(p.Image1, 0, 0, s.ScreenWidthTwips, vol.height);
}

// The loading picture at its own size when the skin has one, centred.
void layOutLoading(Parts& p, const core::Settings& s) {
    ui::Picture loading;
    if (loadSkinPicture(loading, "loading.jpg")) {
        p.imgLoading.setPicture(loading);
        const ui::Rect at = p.Frame4.childTwips(p.imgLoading);
        p.Frame4.placeTwips(p.imgLoading, at.x, at.y, whole(loading.widthHimetric() * 1440.0 / 2540.0),
                            whole(loading.heightHimetric() * 1440.0 / 2540.0));
    }
    const ui::Rect picture = p.Frame4.childTwips(p.imgLoading);
    p.Frame4.placeTwips(p.imgLoading,
                        whole(layout::PixelsToTwipsX(s.ScreenWidth) / 2.0 - picture.width / 2.0),
                        whole(layout::PixelsToTwipsY(s.ScreenHeight) / 2.0 - picture.height / 2.0),
                        picture.width, picture.height);
}

void run(Parts& p) {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    const Figures f = figures(W, H, s.ScreenWidthTwips, s.ScreenHeightTwips, layout::PixelsToTwipsY(1));

    asCreated(p);
    p.form.moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips);
    p.frmInfoBar.placeTwips(p.lbFileTitle, f.titleLeft, f.titleTop, f.titleWidth, f.titleHeight);
    if (s.bTSModeEnabled) {
        layOutButtonBar(p, s, f);
    }
    loadInto(p.Image1, "movietopbar.jpg");
    loadInto(p.Image2, "bottombar.jpg");
    layOutInfoBar(p, s, f);
    p.Frame3.move({0, 0, W, H});
    p.Frame4.move({0, 0, W, H});
    p.DVD1.move({0, 0, W, H});
    p.Frame3.placeTwips(p.MediaPlayer1, 0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips);
    layOutLoading(p, s);
}

}  // namespace

void layOut(Parts& parts) {
    core::trap("There has been an error in playmovie.DoLayout", [&] { run(parts); });
}

}  // namespace players::movielayout
