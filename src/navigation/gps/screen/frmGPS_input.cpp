// Keys, the skin buttons, the wheel, the remote verbs and the status strip.
#include <cmath>
#include <cstdlib>

#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/waits.h"
#include "navigation/gps/GPSSkinLayout.h"
#include "navigation/gps/screen/frmGPS.h"
#include "platform/ui/Canvas.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace navigation {
namespace {

// Turns mouse, wheel, keys and remote verbs into actions of the GPS screen. A press is matched to
// a skin button and its action, while a key goes first to the on-screen keyboard, then to an open
// list, and only then to the configured commands. Playback and volume verbs reach the audio player
// only when GPSMODE is 1. A held volume button works through shared state: Form_MouseDown sets
// lVolRepeat, Timer2_Timer acts on it and Form_MouseUp clears it. Position events are kept as
// text, which ReDrawStatus puts into the status strip.
constexpr int16_t kDestinator = 1;
constexpr int16_t kExternal = 2;

template <typename Step>
void step(Step&& s) {
    core::attempt(std::forward<Step>(s));
}

}  // namespace

// Gives the compass point for a track in degrees, in sectors of 45 degrees centred on each point:
// "50" is not below 22.5 but is below 67.5, so it gives "NE". North wraps around, from 337.5 up
// and below 22.5.
std::string CompassPoint(const std::string& track) {
    char* end = nullptr;
    const double c = std::strtod(track.c_str(), &end);
    // The whole text must be a number: empty text, or "90x" with its trailing character, gives
    // "?". A value of exactly 0 is also taken as no heading.
    if (track.empty() || end == track.c_str() || *end != '\0' || c == 0) {
        return "?";
    }
    if (c >= 337.5 || c < 22.5)
        return "N";
    if (c < 67.5)
        return "NE";
    if (c < 112.5)
        return "E";
    if (c < 157.5)
        return "SE";
    if (c < 202.5)
        return "S";
    if (c < 247.5)
        return "SW";
    if (c < 292.5)
        return "W";
    return "NW";
}

void frmGPS::ReDrawStatus() {
    const core::Settings& s = core::settings();
    // With the external program the strip's labels are left alone.
    if (s.GPSModule == kExternal) {
        return;
    }
    if (GPSMODE == 1) {
        showVolume();
    } else if (GPSMODE == 0) {
        step([&] { lbGPSStatus.setCaption("GPS: " + sCurrentGpsStat); });
        step([&] { lbGPSSpeed.setCaption("Speed: " + sCurrentSpeed); });
        step([&] { lbGPSHeading.setCaption("Heading: " + CompassPoint(sCurrentTrack)); });
    }
}

void frmGPS::ucGPSControl_ObjectEvent(const std::string& eventName, const std::string& value) {
    // Events that arrive while another screen is current are dropped, so the stored texts keep the
    // last values seen here.
    if (core::settings().CurrentForm != name()) {
        return;
    }
    if (eventName == "GPSTrackUpdate") {
        sCurrentTrack = value;
    } else if (eventName == "GPSSpeedUpdate") {
        sCurrentSpeed = value;
    } else if (eventName == "GPSStatusChange") {
        sCurrentGpsStat = value == "1" ? "Active" : "No Sats";
    } else {
        return;
    }
    ReDrawStatus();
}

void frmGPS::DrawButtons() {
    const core::Settings& s = core::settings();
    // The off picture covers the whole screen, so drawing it also wipes the pressed look that
    // Form_MouseDown drew over one button.
    if (ButtonBarPicOff.hasBitmap()) {
        ui::Canvas canvas(surface());
        const ui::Image& img = ButtonBarPicOff.image();
        canvas.stretchBlit(img, {0, 0, img.width(), img.height()}, {0, 0, s.ScreenWidth, s.ScreenHeight},
                           ui::StretchMode::Halftone);
    }
    invalidate();
}

void frmGPS::Form_MouseDown(int /*Button*/, int /*Shift*/, float X, float Y) {
    InUse inUse(*this);
    // Set before messages run below, because the release may be handled during that pause and must
    // be able to clear it.
    pressHeld_ = true;
    std::optional<size_t> hit;
    step([&] { hit = HitGPSButton(skin, X, Y); });
    // A press outside the skin's buttons leaves the screen, just as the quit button does.
    if (!hit) {
        doquit();
        return;
    }
    // A copy, so the button stays the same whatever the handlers do while messages run below.
    const GPSSkinElement button = skin.GPSButtons[*hit];
    step([&] {
        if (ButtonBarPicOn.hasBitmap()) {
            const GPSRect d = ScaledButton(button, skin.GPSScaleX, skin.GPSScaleY);
            ui::Canvas canvas(surface());
            // For the source rectangle, width and height are used as the right and bottom edges: x
            // 100 and width 160 cut a piece 60 wide. The target rectangle comes scaled from
            // ScaledButton and holds real sizes.
            canvas.stretchBlit(ButtonBarPicOn.image(),
                               {button.x, button.y, button.width - button.x, button.height - button.y},
                               {d.left, d.top, d.width, d.height}, ui::StretchMode::Halftone);
            invalidate();
        }
        // Keeps the pressed look visible for 100 ms before the action, which may replace the
        // screen.
        core::LetMessagesRun(loop_, std::chrono::milliseconds(100));
    });
    const GPSButtonAction action = GPSButtonActionOf(button.name);
    const core::Settings& s = core::settings();
    if (GPSMODE == 1) {
        step([&] {
            switch (action) {
                case GPSButtonAction::BACK:
                    if (auto* p = player())
                        p->MoveBack();
                    break;
                case GPSButtonAction::PAUSE:
                    if (auto* p = player())
                        p->DoPause();
                    break;
                case GPSButtonAction::FORWARD:
                    if (auto* p = player())
                        p->MoveAhead();
                    break;
                // A release already handled during the pause above starts no repeat.
                case GPSButtonAction::VOLUP:
                    lVolRepeat = pressHeld_ ? 1 : 0;
                    break;
                case GPSButtonAction::VOLDOWN:
                    lVolRepeat = pressHeld_ ? 2 : 0;
                    break;
                default:
                    break;
            }
        });
    }
    if (s.GPSModule == kDestinator) {
        step([&] {
            switch (action) {
                case GPSButtonAction::GPSLIST:
                    PopulateGPSList();
                    break;
                case GPSButtonAction::CANCELROUTE:
                    if (ucGPSControl)
                        ucGPSControl->CancelRoute();
                    break;
                case GPSButtonAction::SEARCH:
                    FindRouteNow();
                    break;
                case GPSButtonAction::ADDFAV:
                    SaveCurrentPosition();
                    break;
                default:
                    break;
            }
        });
    }
    // Tested apart from the two switches, so that quitting works in every mode and with every
    // module.
    if (action == GPSButtonAction::QUIT) {
        doquit();
    }
}

// Clears pressHeld_ as well as lVolRepeat: if this runs during the pause in Form_MouseDown,
// lVolRepeat is not set yet and only pressHeld_ keeps the repeat from starting.
void frmGPS::Form_MouseUp(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
    pressHeld_ = false;
    lVolRepeat = 0;
    DrawButtons();
}

// Each tick moves the volume one step while lVolRepeat is 1 (up) or 2 (down). The timer is off
// during the work, so that a slow step is not overtaken by the next tick.
void frmGPS::Timer2_Timer() {
    Timer2.setEnabled(false);
    if (lVolRepeat == 1 || lVolRepeat == 2) {
        step([&] {
            if (auto* p = player()) {
                lVolRepeat == 1 ? p->VolUp() : p->VolDown();
            }
        });
        showVolume();
    }
    Timer2.setEnabled(true);
}

void frmGPS::MouseHelper1_MouseWheel(int32_t amount) {
    const core::Settings& s = core::settings();
    core::trap("There has been an error in frmGPS.MouseHelper", [&] {
        if (amount == 0) {
            return;
        }
        // Only the sign of the amount counts. Function 0 moves the selection once for each event;
        // function 1 changes the volume MouseIncrement times, so an increment of 3 makes three
        // steps. Other values ignore the wheel.
        if (s.MouseFunction == 0) {
            amount > 0 ? MoveUp() : MoveDown();
        } else if (s.MouseFunction == 1) {
            for (int32_t i = 0; i < s.MouseIncrement; ++i) {
                amount > 0 ? VolUp() : VolDown();
            }
        }
    });
}

void frmGPS::hideList() {
    // Goes through showOverMap, so that the navigation window hidden behind the list can come
    // back.
    showOverMap(picGPSList, false);
    UCListBox.ClearAllArrays();
}

void frmGPS::Form_KeyDown(int& KeyCode, int& /*Shift*/) {
    InUse inUse(*this);
    // During text entry every key ends here. Letters (65 to 90) and digits (48 to 57) are typed,
    // Backspace, Enter, Escape and Space press fixed keys of the on-screen keyboard, and the rest
    // are dropped, so a configured hot key cannot act in the middle of a search.
    if (bDestinationFromUser) {
        if ((KeyCode >= 65 && KeyCode <= 90) || (KeyCode >= 48 && KeyCode <= 57)) {
            UCKeyboard.ClickIt(KeyCode);
        } else if (KeyCode == 8) {
            UCKeyboard.KeyClick(42);
        } else if (KeyCode == 13) {
            UCKeyboard.KeyClick(29);
        } else if (KeyCode == 27) {
            UCKeyboard.KeyClick(40);
        } else if (KeyCode == 32) {
            UCKeyboard.KeyClick(41);
        }
        return;
    }
    // With the list open, any key closes it and does nothing else.
    if (picGPSList.visible()) {
        hideList();
        return;
    }
    const core::Settings& s = core::settings();
    // The settings hold key codes as decimal text, so code 81 matches only "81". The first match
    // wins: a code set for two commands runs the one tested earlier. Escape and the arrow keys
    // work whatever the settings say.
    const std::string k = std::to_string(KeyCode);
    if (k == s.kbQuit || KeyCode == 27) {
        doquit();
    } else if (k == s.kbBack || KeyCode == 37) {
        MoveBack();
    } else if (k == s.kbForward || KeyCode == 39) {
        MoveAhead();
    } else if (k == s.kbUp || KeyCode == 38) {
        MoveUp();
    } else if (k == s.kbDown || KeyCode == 40) {
        MoveDown();
    } else if (k == s.kbSearch) {
        FindRouteNow();
    } else if (k == s.kbSWMP) {
        PopulateGPSList();
    } else if (k == s.kbVup) {
        VolUp();
    } else if (k == s.kbVdown) {
        VolDown();
    } else if (k == s.kbGps) {
        doquit();
    } else if (k == s.kbOk) {
        runok();
    } else if (k == s.kbPower) {
        core::PowerKey(*this);
    }
}

void frmGPS::runok(bool /*SkipGetFunction*/) {
    core::trap("There has been an error in frmGPS.RunOK", [&] {
        // Two separate tests, not alternatives: if both hold, the list's click runs before the
        // keyboard's.
        if (picGPSList.visible()) {
            UCListBox_Click();
        }
        if (bDestinationFromUser) {
            UCKeyboard.ClickIt();
        }
    });
}

// The keyboard takes the move before the list does; with neither open nothing happens. MoveDown
// keeps the same order.
void frmGPS::MoveUp() {
    if (bDestinationFromUser) {
        UCKeyboard.MoveUp();
    } else if (picGPSList.visible()) {
        UCListBox.MoveUp();
    }
}

void frmGPS::MoveDown() {
    if (bDestinationFromUser) {
        UCKeyboard.MoveDown();
    } else if (picGPSList.visible()) {
        UCListBox.MoveDown();
    }
}

// Moves within the keyboard during text entry and otherwise steps the player back, but only in
// mode 1. As in the other verbs, player() can be null and is tested before use.
void frmGPS::MoveBack() {
    if (bDestinationFromUser) {
        UCKeyboard.MoveLeft();
    } else if (GPSMODE == 1) {
        if (auto* p = player())
            p->MoveBack();
    }
}

void frmGPS::MoveAhead() {
    if (bDestinationFromUser) {
        UCKeyboard.MoveRight();
    } else if (GPSMODE == 1) {
        if (auto* p = player())
            p->MoveAhead();
    }
}

void frmGPS::VolUp() {
    if (GPSMODE == 1) {
        if (auto* p = player())
            p->VolUp();
        // Runs even without a player, so the label is refreshed either way.
        showVolume();
    }
}

void frmGPS::VolDown() {
    if (GPSMODE == 1) {
        if (auto* p = player())
            p->VolDown();
        showVolume();
    }
}

void frmGPS::DoPause() {
    if (GPSMODE == 1) {
        if (auto* p = player())
            p->DoPause();
    }
}

// Like the pause and seek verbs, this is ignored unless GPSMODE is 1.
void frmGPS::domute() {
    if (GPSMODE == 1) {
        if (auto* p = player())
            p->domute();
    }
}

void frmGPS::DoFF(const std::string& sRemoteType) {
    if (GPSMODE == 1) {
        if (auto* p = player())
            p->DoFF(sRemoteType);
    }
}

void frmGPS::DoRW(const std::string& sRemoteType) {
    if (GPSMODE == 1) {
        if (auto* p = player())
            p->DoRW(sRemoteType);
    }
}

}  // namespace navigation
