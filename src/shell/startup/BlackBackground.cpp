/*
 * Paints the boot picture in the middle of the program area and a progress bar over the track
 * drawn into that picture, both on the form's own surface. Form_Load has to come first: it works
 * out the bar's place and full width, which InitProgress copies and SetProgress turns into pixel
 * widths. Between calls faceWidth_ keeps the width reached, so the bar grows on from there.
 */
#include "shell/startup/BlackBackground.h"

#include <cmath>
#include <cstdlib>

#include "controls/ListMath.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "shell/startup/BootArt.h"

namespace shell {

using controls::cint;

BlackBackground::BlackBackground() : Picture1_(makeBootPicture()), Picture2_(makeBarPicture()) {
    setBackColor(ui::Color::black());
}

void BlackBackground::Form_Load() {
    core::Settings& s = core::settings();
    s.CurrentForm = core::form::kBootScreen;
    if (s.hidemouse) {
        if (ui::Desktop* d = ui::desktop()) {
            d->setCursorVisible(false);
        }
    }
    const float W = float(Picture1_.width());
    const float H = float(Picture1_.height());
    // The fractions have to match the track in makeBootPicture, or the bar runs beside it. In an
    // 800 x 480 area the 586 x 220 picture gives left 400 - 293 + 5.86 = 112.86, top 240 - 110 +
    // 193.6 = 323.6 and width 572.522.
    backLeft_ = float(s.ScreenWidth) * 0.5f - W * 0.5f + W * 0.01f;
    backTop_ = float(s.ScreenHeight) * 0.5f - H * 0.5f + H * 0.88f;
    backWidth_ = W - W * 0.023f;
    faceHeight_ = H * 0.1f;
    faceLeft_ = backLeft_;
    faceTop_ = backTop_;
    moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips);
    Show();
    ReBlit();
}

ui::Rect BlackBackground::pictureRect() const {
    const core::Settings& s = core::settings();
    const double W = Picture1_.width();
    const double H = Picture1_.height();
    return {cint(s.ScreenWidth * 0.5 - W * 0.5), cint(s.ScreenHeight * 0.5 - H * 0.5), int(W), int(H)};
}

void BlackBackground::ReBlit() {
    const ui::Image& picture = Picture1_.image();
    // The picture's own size, as its HIMETRIC size gives it.
    const ui::Rect source{0, 0, ui::himetricToPixels(Picture1_.widthHimetric()),
                          ui::himetricToPixels(Picture1_.heightHimetric())};
    ui::Canvas canvas(surface());
    canvas.stretchBlit(picture, source, pictureRect(), ui::StretchMode::Halftone);
    invalidate();
    Refresh();
}

void BlackBackground::InitProgress(int32_t iMin, int32_t iMax) {
    ProgressBarWidth_ = backWidth_;
    ProgressMin_ = iMin;
    // From 1 the range is iMax itself; from 0 to 13 it is 13 + 1 = 14, because SetProgress counts
    // the minimum as the first step.
    if (iMin == 1) {
        ProgressRange_ = iMax;
    } else {
        ProgressRange_ = std::abs(iMax - iMin) + (iMin < 1 ? 1 : 0);
    }
    ProgressValue_ = 1;
    SetProgress(1);
}

void BlackBackground::drawBar(int32_t width) {
    const ui::Image& bar = Picture2_.image();
    ui::Canvas canvas(surface());
    canvas.stretchBlit(bar, bar.rect(), {cint(faceLeft_), cint(faceTop_), width, kPicture2BoxHeight},
                       ui::StretchMode::BlackOnWhite);
    invalidate();
    Refresh();
}

void BlackBackground::SetProgress(int32_t iValue) {
    drawnWidths_.clear();
    if (ProgressRange_ < 1) {
        ProgressRange_ = 1;
    }
    ProgressValue_ = std::min(std::abs(iValue - ProgressMin_) + 1, ProgressRange_);
    // With minimum 0 and range 14, a value of 1 is step 2: 572.522 * 2 / 14 gives 82, drawn from
    // width 1 as 1, 26, 51 and 76. A target below the old width draws nothing, but faceWidth_
    // still drops to it.
    const int32_t target = cint(double(ProgressBarWidth_) * ProgressValue_ / ProgressRange_);
    // The fill grows in steps of 25 pixels, each step shown.
    for (int32_t w = cint(faceWidth_); w <= target; w += 25) {
        drawBar(w);
        drawnWidths_.push_back(w);
    }
    faceWidth_ = ProgressBarWidth_ * float(ProgressValue_) / float(ProgressRange_);
}

void BlackBackground::SetProgressToMax() {
    drawBar(cint(backWidth_));
}

void BlackBackground::ClearScreen() {
    // The fill element is not drawn at all, so hiding it changes nothing.
    Cls();
    if (iBootProgress_ != nullptr) {
        *iBootProgress_ = 0;
    }
    InitProgress(0, 13);
    Refresh();
}

// Raises the current screen if it is one of these five and on screen; while CurrentForm names the
// boot screen, a click does nothing.
void BlackBackground::Form_Click() {
    const std::string& current = core::settings().CurrentForm;
    for (const char* name : {core::form::kMainMenu, core::form::kSettings, core::form::kLibrary,
                             core::form::kVideoPlayer, core::form::kAudioPlayer}) {
        if (current == name) {
            if (ui::Form* f = ui::forms().find(name); f != nullptr && f->onScreen()) {
                f->ZOrder(0);
            }
            return;
        }
    }
}

}  // namespace shell
