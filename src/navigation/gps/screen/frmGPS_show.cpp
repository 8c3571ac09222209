// Showing the screen, its two layouts, leaving it and the one-second tick.
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/programstart.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/windowfunctions.h"
#include "navigation/gps/GPSSkinLayout.h"
#include "navigation/gps/screen/frmGPS.h"
#include "platform/extwin/Windows.h"
#include "platform/ui/FormRegistry.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace navigation {
namespace {

// Brings the GPS screen to the front, arranges it for its mode, watches it each tick and leaves it
// again. ReShow notes the form to go back to, loads the button pictures, starts the module in use
// and lays the screen out; doquit undoes this and shows the earlier form. Both put Frame2 over the
// screen while things change. The navigation window's visibility is decided in fitNavigatorWindow
// from CurrentForm and the open panels, so code that changes either must call it afterwards.
// CurrentForm also tells ReShow whether the user quit during a slow start.
constexpr int16_t kDestinator = 1;
constexpr int16_t kExternal = 2;

template <typename Step>
void step(Step&& s) {
    core::attempt(std::forward<Step>(s));
}

ui::Picture loadPicture(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    auto p = ui::Picture::load(path);
    return p ? *p : ui::Picture{};
}

// A nonzero handle may belong to a window that has since closed, so the system is asked about it.
bool windowExists(int32_t hWnd) {
    return hWnd != 0 && extwin::system().info(hWnd).has_value();
}

}  // namespace

void frmGPS::ReShow(int32_t Mode) {
    InUse inUse(*this);
    const core::Settings& s = core::settings();
    Frame2.setVisible(true);
    Frame2.ZOrder(0);
    ZOrder(0);
    Show();
    // Read before CurrentForm is overwritten on the next line; doquit returns to this form.
    sPreviousForm = s.CurrentForm;
    core::settings().CurrentForm = name();
    GPSMODE = Mode;
    // Stops a volume repeat left over from an earlier visit.
    lVolRepeat = 0;
    // Emptied first, so that pictures of the other mode cannot stay if no pair is chosen. The off
    // picture then falls back to picGPSNOAUDIO, while an empty on picture just means that presses
    // are drawn without a pressed look.
    ButtonBarPicOff = {};
    ButtonBarPicOn = {};
    step([&] {
        if (auto pair = ChooseGPSPicturePair(s.GPSModule, Mode == 1, s.bTSModeEnabled)) {
            ButtonBarPathOff = skin.picture(pair->off);
            ButtonBarPathOn = skin.picture(pair->on);
            ButtonBarPicOff = loadPicture(ButtonBarPathOff);
            ButtonBarPicOn = loadPicture(ButtonBarPathOn);
        }
    });
    if (!ButtonBarPicOff.hasBitmap()) {
        ButtonBarPicOff = picGPSNOAUDIO;
    }
    for (ui::Form* f : ui::forms().loadedForms()) {
        step([&] {
            if (f->name() != name() && f->name() != core::form::kBootScreen) {
                f->Hide();
            }
        });
    }
    core::trap("There has been an error in frmGPS.ReShow", [&] {
        if (s.GPSModule == kDestinator && ucGPSControl) {
            ucGPSControl->OpenComPort();
        } else if (s.GPSModule == kExternal) {
            showExternal();
            // A quit while the program started has left the screen already.
            if (s.CurrentForm != name()) {
                // That quit may have come before the window was adopted, with nothing yet to hand
                // back, so it is done here. Returning keeps the timers off and the screen behind.
                handBackExternal();
                return;
            }
        }
        applyLayout(Mode);
        fitNavigatorWindow();
        ReDrawStatus();
        DrawButtons();
        // The cover goes only after the layout and buttons are drawn, and the timers start last,
        // so that no tick meets a half-built screen.
        Frame2.setVisible(false);
        core::ForceForegroundWindow(static_cast<int32_t>(hWnd()));
        Timer1.setEnabled(true);
        Timer2.setEnabled(true);
    });
}

void frmGPS::applyLayout(int32_t Mode) {
    const core::Settings& s = core::settings();
    const bool builtIn = s.GPSModule == kDestinator;
    const bool external = s.GPSModule == kExternal;
    if (!builtIn && !external) {
        return;
    }
    const GPSSkinElement& area = Mode == 1 ? skin.NavAreaMusic : skin.NavAreaStandard;
    const GPSRect r = ScaledArea(area, skin.GPSScaleX, skin.GPSScaleY);
    // Shared by both modes. For the external program, adopt is called again on a window already
    // held, to give it the rectangle of the current mode.
    auto placeNavigator = [&] {
        if (builtIn && ucGPSControl) {
            ucGPSControl->setVisible(true);
            ucGPSControl->move({r.left, r.top, r.width, r.height});
        } else if (external && GPSHwnd != 0) {
            extwin::system().adopt(GPSHwnd, static_cast<extwin::Handle>(hWnd()),
                                   {r.left, r.top, r.width, r.height});
        }
    };
    if (Mode == 1) {
        UCST.setVisible(true);
        lbGPSStatus.setVisible(false);
        lbGPSSpeed.setVisible(false);
        lbGPSHeading.setVisible(false);
        lbGPSVolume.setVisible(true);
        placeNavigator();
        showVolume();
        showNowPlaying();
    } else if (Mode == 0) {
        // In mode 0 the strip of status, speed and heading belongs to the built-in module; with
        // the external program the volume label shows instead.
        if (builtIn) {
            UCST.setVisible(false);
        }
        lbGPSStatus.setVisible(builtIn);
        lbGPSSpeed.setVisible(builtIn);
        lbGPSHeading.setVisible(builtIn);
        lbGPSVolume.setVisible(!builtIn);
        placeNavigator();
    }
}

void frmGPS::showOverMap(ui::Control& overlay, bool on) {
    const bool was = overlay.visible();
    overlay.setVisible(on);
    // Raised only when it goes from hidden to shown. Timer1_Timer calls this on each tick, and
    // raising it every time would keep changing the stacking order.
    if (on && !was) {
        overlay.ZOrder(0);
    }
    fitNavigatorWindow();
}

// A window of another program lies over everything the program draws, the
// other screens too: it shows only while this screen is in front, and goes
// while anything is shown over the map.
void frmGPS::fitNavigatorWindow() {
    const int32_t window = navigatorWindow();
    const bool hide = core::settings().CurrentForm != name() || KBFrame.visible() || picGPSList.visible() ||
                      picMsgBar.visible();
    // fitted_ holds the window and state last applied, so map and unmap are called only on a
    // change. adoptExternal clears it to force a fresh call.
    if (window == 0 || (window == fitted_.window && hide == fitted_.hidden)) {
        return;
    }
    hide ? extwin::system().unmap(window) : extwin::system().map(window);
    fitted_ = {window, hide};
}

int32_t frmGPS::navigatorWindow() const {
    const core::Settings& s = core::settings();
    if (s.GPSModule == kDestinator) {
        return ucGPSControl ? ucGPSControl->wndDestinator : 0;
    }
    // The external window counts only while it is adopted. After handBackExternal this gives 0,
    // and fitNavigatorWindow leaves the window alone.
    return s.GPSModule == kExternal && lSavedParent > 0 ? GPSHwnd : 0;
}

void frmGPS::doquit() {
    InUse inUse(*this);
    // During destination entry, quitting only closes the keyboard; it takes a second quit to leave
    // the screen.
    if (bDestinationFromUser) {
        bDestinationFromUser = false;
        showOverMap(KBFrame, false);
        UCKeyboard.ClearInput();
        return;
    }
    core::trap("There has been an error in frmGPS.DoQuit", [&] {
        Timer1.setEnabled(false);
        Timer2.setEnabled(false);
        Frame2.ZOrder(0);
        Frame2.setVisible(true);
        const core::Settings& s = core::settings();
        if (s.GPSModule == kExternal) {
            handBackExternal();
        } else if (s.GPSModule == kDestinator && ucGPSControl) {
            ucGPSControl->CloseComPort();
        }
        // Only the main menu, the library and the audio player are shown again from here. Another
        // name is still made the current form below.
        if (sPreviousForm == core::form::kMainMenu) {
            if (auto* menu = shell::formNamed<shell::ScreenForm>(core::form::kMainMenu)) {
                menu->ReShow();
                menu->ZOrder(0);
            }
        } else if (sPreviousForm == core::form::kLibrary || sPreviousForm == core::form::kAudioPlayer) {
            if (ui::Form* f = ui::forms().find(sPreviousForm)) {
                f->Show();
                f->ZOrder(0);
            }
        }
        // Must come before fitNavigatorWindow, which compares CurrentForm with this screen's name
        // and so hides the built-in module's window.
        core::settings().CurrentForm = sPreviousForm;
        fitNavigatorWindow();
    });
}

void frmGPS::handBackExternal() {
    // Makes a second call harmless, since lSavedParent is -1 after the first. GPSHwnd is kept, so
    // that showExternal can adopt the same window again instead of starting the program anew.
    if (GPSHwnd != 0 && lSavedParent > 0) {
        extwin::system().release(GPSHwnd);
        // Messages run for 10 ms after the release and again after the unmap, giving each change
        // time to take effect before the next.
        core::LetMessagesRun(loop_, std::chrono::milliseconds(10));
        extwin::system().unmap(GPSHwnd);
        core::LetMessagesRun(loop_, std::chrono::milliseconds(10));
        lSavedParent = -1;
    }
}

void frmGPS::Timer1_Timer() {
    // Off during the work, because the wait for a new main window lets messages run and another
    // tick could otherwise start inside this one.
    Timer1.setEnabled(false);
    // lMsgTicks counts the ticks the message stays: 3 shows it on three ticks and hides it on the
    // fourth. A negative value is never counted down, so the message stays up.
    step([&] { showOverMap(picMsgBar, lMsgTicks != 0); });
    if (lMsgTicks > 0) {
        --lMsgTicks;
    }
    const core::Settings& s = core::settings();
    // The window is gone, but the program may only have replaced it: if its process still has a
    // window, the new main window is adopted.
    if (s.GPSModule != kDestinator && !windowExists(GPSHwnd)) {
        bool ended = true;
        step([&] {
            if (gps_PID != 0 && core::ProcessHasWindow(gps_PID)) {
                ended = false;
                GPSHwnd = core::WaitForMainWindow(loop_, gps_PID);
                adoptExternal();
            }
        });
        if (ended) {
            // With the handle at 0, the next showExternal starts the program again.
            GPSHwnd = 0;
            doquit();
            return;
        }
    }
    Timer1.setEnabled(true);
}

}  // namespace navigation
