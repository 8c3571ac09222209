#include "players/video/playmovie.h"

#include "core/settings.h"
#include "core/volume.h"
#include "platform/event/EventLoop.h"
#include "platform/media/DvdPlayer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Desktop.h"

namespace players {

playmovie::playmovie(event::EventLoop& loop, std::unique_ptr<media::VideoPlayer> video,
                     std::unique_ptr<media::DvdPlayer> dvd)
    : Frame3(*this),
      MediaPlayer1(*this, loop, std::move(video)),
      DVD1(*this, loop, std::move(dvd)),
      frmInfoBar(*this),
      Image1(*this),
      lbFileTitle(*this),
      Vol(*this),
      LbFileName(*this),
      frmButtonBar(*this),
      Image2(*this),
      Image3(*this),
      Image4(*this),
      Image5(*this),
      Image6(*this),
      Image7(*this),
      Image8(*this),
      Image9(*this),
      Frame4(*this),
      imgLoading(*this),
      Timer1(loop, [this] { Timer1_Timer(); }),
      loop_(loop) {
    setCaption("D.X: PlayMovie");
    setBackColor(ui::Color::black());
    Timer1.setInterval(100);
    Timer1.setEnabled(false);
    wireControls();
}

playmovie::~playmovie() = default;

core::cVolume& playmovie::volu() {
    if (!volu_) {
        volu_ = std::make_unique<core::cVolume>();
    }
    return *volu_;
}

void playmovie::wireControls() {
    MediaPlayer1.setContainer(&Frame3);
    for (ui::Control* c : {static_cast<ui::Control*>(&Image1), static_cast<ui::Control*>(&lbFileTitle),
                           static_cast<ui::Control*>(&Vol)}) {
        c->setContainer(&frmInfoBar);
    }
    for (ui::ImageControl* c : {&Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9}) {
        c->setContainer(&frmButtonBar);
        c->setStretch(true);
    }
    Image1.setStretch(true);
    imgLoading.setStretch(true);
    imgLoading.setContainer(&Frame4);
    Frame3.setBackColor(ui::Color::black());
    Frame4.setBackColor(ui::Color::black());
    lbFileTitle.setBackStyle(ui::Label::BackStyle::Transparent);
    // The info bar is as high as the volume text: the label sizes itself.
    Vol.setAutoSize(true);
    // The bars wait out of sight until the layout places them; the loading
    // cover until ReShow.
    frmInfoBar.setVisible(false);
    frmButtonBar.setVisible(false);
    Frame4.setVisible(false);
    LbFileName.setVisible(false);

    Image3.MouseDown = [this](int&, int&, float&, float&) { Image3_MouseDown(); };
    Image3.MouseUp = [this](int&, int&, float&, float&) { Image3_MouseUp(); };
    Image5.MouseDown = [this](int&, int&, float&, float&) { Image5_MouseDown(); };
    Image5.MouseUp = [this](int&, int&, float&, float&) { Image5_MouseUp(); };
    Image8.MouseDown = [this](int&, int&, float&, float&) { volDownTouch.press(); };
    Image8.MouseUp = [this](int&, int&, float&, float&) { volDownTouch.release(); };
    Image9.MouseDown = [this](int&, int&, float&, float&) { volUpTouch.press(); };
    Image9.MouseUp = [this](int&, int&, float&, float&) { volUpTouch.release(); };
    // A press that repeated is no short press, also on a DVD, whose count
    // drops after every repeat.
    rewindTouch.onTap = [this] {
        if (TSButtonRepeat < core::settings().TSRepeatVal) {
            MoveBack();
        }
    };
    forwardTouch.onTap = [this] {
        if (TSButtonRepeat < core::settings().TSRepeatVal) {
            MoveAhead();
        }
    };
    Image4.Click = [this] { Image4_Click(); };
    Image6.Click = [this] { Image6_Click(); };
    Image7.Click = [this] { Image7_Click(); };
    MediaPlayer1.player().onEndOfStream = [this] { MediaPlayer1_EndOfStream(); };
    // The DVD control's status codes are neither shown nor logged here.
    DVD1.DVDStatusCode = [](int16_t, const std::string&) {};

    // The pointer in screen pixels, wherever it is (over another window too).
    CursorPosition = [] { return ui::desktop()->cursorPosition(); };
}

}  // namespace players
