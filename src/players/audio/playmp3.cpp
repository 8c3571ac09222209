/*
 * Builds the MP3 player screen and supplies the small helpers its other code relies on. The
 * constructor creates the controls as children of the form, connects the list and timer callbacks,
 * sets the starting look and then calls the wire functions. HeldTouchState ties each button that
 * can be held down to its pictures and repeat counter. The time helpers read the event loop's
 * clock, not the system's directly, so they follow whatever clock the loop is given.
 */
#include "players/audio/playmp3.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/settings.h"
#include "core/volume.h"
#include "core/winamp.h"
#include "layout/skinfo.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/InputHooks.h"
#include "shell/ScreenForm.h"
#include "shell/screens/StartUpServices.h"

namespace players {

// Each held button gets pointers to the form's own controls, pictures and counter, so `p` must
// outlive this state. Forward, rewind and both page buttons share TSButtonRepeat, while the volume
// buttons pass no counter. The page buttons name no control or pictures here.
playmp3::HeldTouchState::HeldTouchState(playmp3& p)
    : volUp(HeldButton, controls::held::kVolumeUp,
            {.button = &p.TSVolUpBtn, .pressed = &p.VupSelPic, .resting = &p.VupPic}),
      volDown(HeldButton, controls::held::kVolumeDown,
              {.button = &p.TSVolDownBtn, .pressed = &p.VdownSelPic, .resting = &p.VdownPic}),
      // The resting FF and RW pictures show at the next paint.
      forward(HeldButton, controls::held::kForward,
              {.button = &p.TSFastForwardBtn,
               .pressed = &p.FfSelPic,
               .resting = &p.FfPic,
               .repaintResting = false,
               .repeatCount = &p.TSButtonRepeat}),
      rewind(HeldButton, controls::held::kRewind,
             {.button = &p.TSRewindBtn,
              .pressed = &p.RwSelPic,
              .resting = &p.RwPic,
              .repaintResting = false,
              .repeatCount = &p.TSButtonRepeat}),
      pageUp(HeldButton, controls::held::kPageUp, {.repeatCount = &p.TSButtonRepeat}),
      pageDown(HeldButton, controls::held::kPageDown, {.repeatCount = &p.TSButtonRepeat}) {}

// The controls, timers and callbacks keep hold of this form through `*this` or a captured `this`,
// so it has to stay at one address while they live.
playmp3::playmp3(event::EventLoop& loop)
    : Image8(*this),
      picFILLER(*this),
      UCListBox(*this, loop),
      UCST(*this, loop),
      imgCoverArt(*this),
      ArtistShade(*this),
      artistlabel(*this),
      lblBitRate(*this),
      TrackTimeShade(*this),
      TrackTimeLabel(*this),
      lbPlayListTitle(*this),
      Vol(*this),
      Label1(*this),
      lblShuffle(*this),
      TSRunOkBtn(*this),
      TSPauseBtn(*this),
      TSRewindBtn(*this),
      TSFastForwardBtn(*this),
      TSVolUpBtn(*this),
      TSVolDownBtn(*this),
      TSPopUpMenuBtn(*this),
      TSRadio2MP3Btn(*this),
      Image12(*this),
      frmUpperBar(*this),
      picUpperBar(*this),
      TSshuffleBtn(*this),
      TSAddFavBtn(*this),
      TSVisBtn(*this),
      frmBottomBar(*this),
      picBottomBar(*this),
      TSswmpBtn(*this),
      TSdoQuitBtn(*this),
      TSextAppBtn(*this),
      TSGPSbtn(*this),
      lbLoading(*this),
      Frame1(*this),
      imgLoading(*this),
      Timer2(loop, [this] { Timer2_Timer(); }),
      tmrPhatB(loop, [this] { tmrPhatB_Timer(); }),
      loop_(loop) {
    setBackColor(ui::Color::black());
    Timer2.setInterval(100);
    UCListBox.Click = [this] { UCListBox_Click(); };
    UCListBox.StartPaging = [this](int32_t& Direction) { UCListBox_StartPaging(Direction); };
    UCListBox.StopPaging = [this] { UCListBox_StopPaging(); };
    // The status texts take the size of their text and let the skin's
    // background through; the artist's shade is its dark copy behind it.
    for (ui::Label* label : {&artistlabel, &ArtistShade, &lblBitRate, &TrackTimeShade, &TrackTimeLabel, &Vol,
                             &lblShuffle, &lbLoading}) {
        label->setBackStyle(ui::Label::BackStyle::Transparent);
    }
    // Not the same set as above: the artist label and its shade are left out and keep a set size,
    // while the play list title is sized to its text but not made transparent.
    for (ui::Label* label :
         {&lblBitRate, &TrackTimeShade, &TrackTimeLabel, &lbPlayListTitle, &Vol, &lblShuffle, &lbLoading}) {
        label->setAutoSize(true);
    }
    ArtistShade.setForeColor(ui::Color::black());
    TrackTimeShade.setForeColor(ui::Color::black());
    lbLoading.setCaption("Busy");
    lbLoading.setVisible(false);
    lblShuffle.setVisible(false);
    Vol.setVisible(false);
    // The bars, like the labels above, start hidden; the code that needs them has to show them.
    frmUpperBar.setVisible(false);
    frmBottomBar.setVisible(false);
    // The curtain is what the driver sees while the screen switches: the
    // loading picture on black, as on the other screens, never a pale
    // blank screen flashing at night.
    Frame1.setBackColor(ui::Color::black());
    Frame1.setVisible(false);
    wireTransport();
    wireVolume();
    wireFavorites();
    wireKeys();
}

playmp3::~playmp3() = default;

// Creates the volume object on the first call and returns the same one while volu_ holds it, so a
// form that never touches the volume never builds it.
core::cVolume& playmp3::volu() {
    if (!volu_) {
        volu_ = std::make_unique<core::cVolume>();
    }
    return *volu_;
}

// Whole seconds, rounded down: 3723.5 gives 3723. A day has 86400 seconds, so the value fits
// easily.
int32_t playmp3::timeOfDaySeconds() const {
    return static_cast<int32_t>(std::floor(Timer()));
}

// Seconds since local midnight with their fraction: 01:02:03.5 gives 3600 + 120 + 3 + 0.5 =
// 3723.5. The value falls back to 0 at midnight, so a plain difference of two readings can be
// negative.
double playmp3::Timer() const {
    const auto wall = loop_.clock().wallNow();
    const std::time_t t = std::chrono::system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&t, &local);
    // time_t holds whole seconds only, so the fraction is taken from the original clock reading
    // and added back below.
    const auto sinceSecond = wall - std::chrono::system_clock::from_time_t(t);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           std::chrono::duration<double>(sinceSecond).count();
}

std::string playmp3::skinFolder() const {
    return layout::SkinFolder();
}

std::string playmp3::backgroundPath() const {
    // Put together at each call, so a change of skin or of the setting shows at the next use.
    return skinFolder() + "/" + core::settings().BGplaymp3;
}

core::cWinamp* playmp3::winamp() const {
    return shell::winampController();
}

int32_t playmp3::ListSelection() const {
    return ilistSel;
}

}  // namespace players
