/*
 * Draws a picture, scaled and centred, over the piece of a background image that lies behind the
 * control, so the control seems transparent. ShowPic and ShowPicture record their arguments, clear
 * the surface and hand over to blit, which composes both images there. ReBlit repeats the last
 * request from that record, which holds either a file name or a decoded picture, since each entry
 * point drops the other.
 */
#include "controls/UCBlitBox.h"

#include "controls/ListMath.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"

namespace controls {

namespace {

double twipsPerPixel(const runtime::Variant& v, double fallback) {
    // A setting that is not a number above zero gives way to the fallback, because blit divides by
    // the result.
    if (v.isNumeric()) {
        double t = v.toDouble();
        if (t > 0) {
            return t;
        }
    }
    return fallback;
}

}  // namespace

UCBlitBox::UCBlitBox(ui::Form& parent) : ui::Control(parent) {
    ui::Control::setBackColor(ui::Color::black());
}

// Keeps the picture's proportions and centres it along the axis with room left. Both picture sides
// must be non-zero, as they serve as divisors.
ui::Rect UCBlitBox::fitPicture(ui::Size control, ui::Size picture) {
    const double W = control.width;
    const double H = control.height;
    const double PW = picture.width;
    const double PH = picture.height;
    double x = 0, y = 0, w = 0, h = 0;
    if (H > W) {
        w = W;
        h = PH * W / PW;
        y = (H - cint(h)) / 2;
    } else if (PW > PH) {
        h = H;
        w = PW * H / PH;
        x = (W - cint(w)) / 2;
        // At full height a wide picture can overrun the sides: 400 x 100 in a 200 x 100 control
        // gives w = 400, so h becomes 100 * 200 / 400 = 50, w 200 and y 25.
        if (cint(w) > W) {
            h = cint(h) * W / cint(w);
            w = W;
            x = 0;
            y = (H - cint(h)) / 2;
        }
    } else {
        h = H;
        w = PW * H / PH;
        x = (W - cint(w)) / 2;
    }
    return {cint(x), cint(y), cint(w), cint(h)};
}

void UCBlitBox::ShowPic(const std::string& sFilename, const std::string& BGpicFilename, int32_t UCLeft,
                        int32_t uctop) {
    // Recorded before the file checks, so a later ReBlit can still draw the picture once both
    // files exist.
    StoredPicture = sFilename;
    storedDecoded_.reset();
    StoredBackground = BGpicFilename;
    StoredLeft = UCLeft;
    StoredTop = uctop;
    if (!core::FileExists(sFilename) || !core::FileExists(BGpicFilename)) {
        return;
    }
    Cls();
    if (auto picture = ui::Picture::load(sFilename)) {
        blit(*picture, BGpicFilename, UCLeft, uctop);
    }
}

void UCBlitBox::ShowPicture(const ui::Picture& picture, const std::string& BGpicFilename, int32_t UCLeft,
                            int32_t uctop) {
    StoredPicture.clear();
    storedDecoded_ = picture;
    StoredBackground = BGpicFilename;
    StoredLeft = UCLeft;
    StoredTop = uctop;
    if (!core::FileExists(BGpicFilename)) {
        return;
    }
    Cls();
    blit(picture, BGpicFilename, UCLeft, uctop);
}

void UCBlitBox::blit(const ui::Picture& picture, const std::string& BGpicFilename, int32_t UCLeft,
                     int32_t uctop) {
    auto background = this->background(BGpicFilename);
    if (!background || !picture.hasBitmap() || !background->hasBitmap()) {
        return;
    }
    const core::Settings& s = core::settings();
    if (s.ScreenWidth <= 0 || s.ScreenHeight <= 0) {
        return;
    }
    // The background spans the whole screen, so screen pixels are scaled to its own: with an image
    // 1600 wide on a screen of 800, a control 100 pixels from the left takes its piece from x =
    // 200.
    const double xRatio = double(background->width()) / s.ScreenWidth;
    const double yRatio = double(background->height()) / s.ScreenHeight;
    const double L = UCLeft / twipsPerPixel(s.TwipsPerPixelX, ui::twipsPerPixelX());
    const double T = uctop / twipsPerPixel(s.TwipsPerPixelY, ui::twipsPerPixelY());
    const ui::Rect place = fitPicture(size(), {picture.width(), picture.height()});

    ui::Canvas canvas(surface());
    canvas.stretchBlit(background->image(),
                       {cint(L * xRatio), cint(T * yRatio), cint(width() * xRatio), cint(height() * yRatio)},
                       localRect(), ui::StretchMode::Halftone);
    canvas.stretchBlit(picture.image(), picture.image().rect(), place, ui::StretchMode::Halftone);
    Refresh();
}

std::optional<ui::Picture> UCBlitBox::background(const std::string& path) {
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(path, error);
    // The decoded background is reused while its path and write time stay the same. An unreadable
    // time or an earlier failed load makes the next call load again.
    if (error || path != backgroundPath_ || stamp != backgroundStamp_ || !background_) {
        background_ = ui::Picture::load(path);
        backgroundPath_ = path;
        backgroundStamp_ = error ? std::filesystem::file_time_type{} : stamp;
    }
    return background_;
}

void UCBlitBox::ReBlit() {
    if (StoredBackground.empty()) {
        return;
    }
    if (storedDecoded_) {
        ShowPicture(*storedDecoded_, StoredBackground, StoredLeft, StoredTop);
    } else if (!StoredPicture.empty()) {
        ShowPic(StoredPicture, StoredBackground, StoredLeft, StoredTop);
    }
}

}  // namespace controls
