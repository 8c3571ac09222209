// The main menu taking over and handing over, its clock, the day and night
// skins, the settings screen and the quit.
#include <cmath>
#include <string>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/volume.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "playerlink/protocol.h"
#include "shell/FormSet.h"
#include "shell/daynight.h"
#include "shell/mainmenu/MenuFunctions.h"
#include "shell/mainmenu/drivolantix.h"

namespace shell {

namespace {

// LoadingWait_Timer blanks the character at index loadingGap_ - 1, and loadingGap_ goes up to 16,
// so the string must keep at least sixteen characters.
constexpr const char* kLoadingDots = "................";
// The first activation waits this many seconds at most for the database.
constexpr int32_t kLoadingWaitBound = 600;

// Timer1_Timer calls this on every tick while the menu is kept on top, so the stacking order is
// left alone when the form is already the active one.
void bringToFront(ui::Form& form) {
    ui::Desktop* d = ui::desktop();
    if (d == nullptr || d->activeForm() != &form) {
        form.ZOrder(0);
    }
    // Our own forms share the one window; only a real one is asked for the focus.
    if (d != nullptr && d->windowed()) {
        core::ForceForegroundWindow(int32_t(form.hWnd()));
    }
}

}  // namespace

// Takes the screen back from another form. Frame1 is raised and stays visible while the
// selections, volume and clock are set up, and goes only after the other forms are hidden.
// FormIsLoadedCompletely is false for the same stretch. Timer1, which switchingform stopped, runs
// again from here, and the activation is posted rather than called.
void drivolantix::ReShow() {
    core::trap("An error occured in drivolantix.ReShow ", [&] {
        core::Settings& s = core::settings();
        s.CurrentForm = core::form::kMainMenu;
        disabled_ = false;
        Frame1.ZOrder(0);
        Frame1.setVisible(true);
        Frame1.Refresh();
        Show();
        Refresh();
        bringToFront(*this);
        FormIsLoadedCompletely = false;
        s.DecimalSeparator = core::GetLocaleString(core::LOCALE_USER_DEFAULT, core::LOCALE_SDECIMAL);
        ClockTickCount = 0;
        LoadSelections();
        if (StartUpServices* a = start()) {
            a->ClearBuff();
        }
        Update(0, false);
        Timer1.setEnabled(true);
        SafeStartVolume();
        if (StartUpServices* a = start();
            a != nullptr && a->winamp() && a->winamp()->WinAMP_GetStatus() == "1") {
            a->winamp()->WinAMP_SCM(dxamp::kStop);
        }
        if (MenuVolume().VolumeMute()) {
            MenuVolume().VolumeMute(false);
        }
        // The clock is written again here, so a message in the bar ends.
        ClockMessageShown = false;
        ClockBar.setCaption(ClockText());
        FormIsLoadedCompletely = true;
        // Names are compared without regard to case. The boot screen is spared along with the
        // menu; the other loaded forms are hidden but stay loaded.
        for (ui::Form* form : ui::forms().loadedForms()) {
            if (!runtime::equalsIgnoreCase(form->name(), core::form::kMainMenu) &&
                !runtime::equalsIgnoreCase(form->name(), core::form::kBootScreen)) {
                form->Hide();
            }
        }
        Frame1.setVisible(false);
        // Activated once the showing is over, as a window is.
        if (!activationPending_) {
            // A second ReShow before the posted call has run finds the flag set and posts nothing
            // more, so one activation follows.
            activationPending_ = true;
            activation_.post([this] {
                // Cleared before Form_Activate, which may hand over to another screen, so that a
                // ReShow from then on can post again.
                activationPending_ = false;
                // The menu may have been left between the post and this call; an activation then
                // would start the player or touch the loading message behind another screen.
                if (onScreen()) {
                    Form_Activate();
                }
            });
        }
    });
}

// Lowers a loud mixer once; SafeVolumeApplied makes later calls return at once. It never raises
// the level. With a maximum of 65535, a level of 52428 is 80 percent; if safevol_value is 40, the
// level becomes 26214.
void drivolantix::SafeStartVolume() {
    core::Settings& s = core::settings();
    if (s.UseSplitVolume || !s.safevolume || s.SafeVolumeApplied) {
        return;
    }
    core::cVolume& volume = MenuVolume();
    const int32_t maximum = volume.VolumeMax();
    // A mixer without a master control has no maximum to measure against.
    if (maximum > 0) {
        const int32_t level = volume.VolumeLevel();
        const double percent = runtime::roundHalfEven(double(level) / maximum * 100.0);
        if (percent > s.safevol_value) {
            const auto safe = int32_t(runtime::roundHalfEven(s.safevol_value / 100.0 * maximum));
            volume.VolumeLevel(safe);
            // With AdjMainVol off the wave level is brought down to the same value as well as the
            // master.
            if (!s.AdjMainVol) {
                volume.WaveLevel(safe);
            }
        }
    } else {
        core::WriteDebugLog("The mixer has no master volume: the safe start volume is not applied");
    }
    // Set without a master volume too, so the log line above is not repeated at each return to the
    // menu.
    s.SafeVolumeApplied = true;
}

// Has three outcomes. If LoadtoMP3 is set and the database is not disabled, the first activation
// either starts the audio player or, while the database is not ready, shows the message and leaves
// the rest to LoadingWait_Timer. Otherwise the message is removed. AppReady is set once this is
// settled, and later activations then take the plain path.
void drivolantix::Form_Activate() {
    core::Settings& s = core::settings();
    if (s.LoadtoMP3 && !s.AppReady && s.DBStatus != core::dbstatus::kDisabled) {
        if (s.DBStatus != core::dbstatus::kReady) {
            imgLoading.setVisible(false);
            Label6.setVisible(true);
            Shape1.setVisible(true);
            Frame1.setVisible(true);
            Frame1.ZOrder(0);
            const ui::Rect label = Label6.rect();
            // Centres the shape behind the label at twice its width and three times its height. A
            // label at 100, 200 of 80 by 20 gives a shape at 60, 180 of 160 by 60.
            Shape1.move(
                {label.x - label.width / 2, label.y - label.height, label.width * 2, label.height * 3});
            Label6.setCaption(std::string(kLoadingDots) + "\r\n" + "Refreshing Database");
            loadingGap_ = 1;
            // An activation during the wait starts the count over, so the bound runs from the
            // latest one.
            loadingWaitTicks_ = 0;
            tmrLoadingWait_.setEnabled(true);
            return;
        }
        // Set by hand because runok(true) keeps this value instead of reading the selected icon's
        // function.
        choose = menufunction::kAudioPlayer;
        s.AppReady = true;
        runok(true);
        return;
    }
    Frame1.setVisible(false);
    Label6.setCaption("Loading");
    Label6.setVisible(false);
    Shape1.setVisible(false);
    s.AppReady = true;
}

void drivolantix::LoadingWait_Timer() {
    core::Settings& s = core::settings();
    ++loadingWaitTicks_;
    // The gap moves right one place per tick: 1 becomes 2, then on to 16, and after 16 it returns
    // to 2. At 5 the blank is at index 4, the fifth dot.
    loadingGap_ = loadingGap_ >= 16 ? 2 : loadingGap_ + 1;
    std::string dots = kLoadingDots;
    dots[size_t(loadingGap_ - 1)] = ' ';
    Label6.setCaption(dots + "\r\n" + "Refreshing Database");
    Label6.Refresh();
    // Tested before the bound, so a database that gets ready on the very last tick still starts
    // the player.
    if (s.DBStatus == core::dbstatus::kReady) {
        // Stopped before runok so that no further tick starts the player a second time.
        tmrLoadingWait_.setEnabled(false);
        choose = menufunction::kAudioPlayer;
        s.AppReady = true;
        runok(true);
    } else if (loadingWaitTicks_ >= kLoadingWaitBound) {
        tmrLoadingWait_.setEnabled(false);
        core::WriteDebugLog("The media database was not ready after " + std::to_string(kLoadingWaitBound) +
                            " seconds: the menu stops waiting for it");
        Frame1.setVisible(false);
        Label6.setCaption("Loading");
        Label6.setVisible(false);
        Shape1.setVisible(false);
        imgLoading.setVisible(true);
        s.AppReady = true;
    }
}

// Called before another screen takes over. It stores the selected icon and stops the menu's timer;
// ReShow starts the timer again. Call it only once the next screen is known to exist, or the menu
// stays up with its clock stopped.
void drivolantix::switchingform() {
    core::trap("An error occured in drivolantix.switchingform ", [&] {
        core::WriteINI(core::settingsFile(), "main", "CurrentSelectID", std::to_string(CurrentSelectID));
        Timer1.setEnabled(false);
    });
}

// The three steps are attempted separately, so a failure in one does not keep the others from
// running. The return in the second leaves only its own lambda: a message in the bar halts the
// clock count, not the raising of the window.
void drivolantix::Timer1_Timer() {
    core::Settings& s = core::settings();
    core::attempt([&] { checkDayAndNight(runtime::Now()); });
    core::attempt([&] {
        if (ClockMessageShown) {
            return;
        }
        // Counting from ReShow's 0, this is met on the 60th tick.
        if (ClockTickCount == 59) {
            ClockBar.setForeColor(ui::colorFromOle(uint32_t(s.ClockForegroundClr)));
            ClockBar.setCaption(ClockText());
            ClockTickCount = 0;
        }
        ++ClockTickCount;
    });
    core::attempt([&] {
        // CurrentForm is checked so that the menu does not raise itself over the screen it handed
        // over to.
        if (s.alwaysontop && s.CurrentForm == core::form::kMainMenu) {
            bringToFront(*this);
        }
    });
}

void drivolantix::ClockBar_Click() {
    if (disabled_) {
        return;
    }
    // Asked first, while nothing has changed yet, so that without a settings screen the menu
    // simply carries on.
    if (!forms_.provides(core::form::kSettings)) {
        core::WriteDebugLog("The screen settings is not available");
        return;
    }
    StartUpServices* a = start();
    if (a != nullptr && a->DimStatus()) {
        a->UnDimIt();
    }
    switchingform();
    if (ui::Form* backdrop = forms_.instance(core::form::kBootScreen)) {
        backdrop->Hide();
    }
    Frame1.setVisible(true);
    // No ReShow follows, because loading the settings form is what shows it.
    forms_.create(core::form::kSettings);
}

void drivolantix::Image2_Click() {
    if (disabled_) {
        return;
    }
    if (StartUpServices* a = start()) {
        a->SetDimmer(false);
    }
}

void drivolantix::Image3_Click() {
    core::trap("An error occured in drivolantix.Image3_Click ", [&] { ClockBar_Click(); });
}

// Quits the program. While the database is being rebuilt the first three clicks are refused, with
// QuitRefusals at 0, 1 and 2; the fourth click goes through.
void drivolantix::Image1_Click() {
    if (disabled_) {
        return;
    }
    core::trap("An error occured in drivolantix.Image1_Click ", [&] {
        core::Settings& s = core::settings();
        StartUpServices* a = start();
        if (a != nullptr && a->DimStatus()) {
            a->UnDimIt();
        }
        if (s.DBStatus == core::dbstatus::kRebuilding && QuitRefusals < 3) {
            ClockMessageShown = true;
            ClockBar.setVisible(true);
            ClockBar.setCaption("Please wait for the database to finish. :" + std::to_string(QuitRefusals));
            ++QuitRefusals;
            return;
        }
        // From here on the click handlers that test this flag do nothing, so the quit cannot be
        // started twice.
        disabled_ = true;
        const core::XMPowerControl& xm = core::xmPowerControl();
        // The powerOn function is empty while no XM form exists, so it is tested before it is
        // called.
        if (s.XMEnabled && xm.powerOn && xm.powerOn()) {
            ClockBar.setCaption("Shutting down XM receiver");
            if (xm.PowerDown) {
                xm.PowerDown();
            }
        }
        core::WriteINI(core::settingsFile(), "main", "CurrentSelectID", "0");
        if (ui::Desktop* d = ui::desktop()) {
            d->setCursorVisible(true);
        }
        if (a != nullptr) {
            a->UnhookWindow();
            a->UnRefClass();
            if (a->winamp()) {
                a->winamp()->WinAMP_SCM(dxamp::kClose);
            }
        }
        // The menu is left out of the loop and unloads itself last, since this handler is still
        // running in it.
        for (ui::Form* form : ui::forms().loadedForms()) {
            if (!runtime::equalsIgnoreCase(form->name(), core::form::kMainMenu)) {
                form->Unload();
            }
        }
        Unload();
    });
}

// Leaves the cancel argument untouched, so it never holds up an unload; it only logs the one
// caused by a system shutdown.
void drivolantix::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    if (unloadMode == ui::vbAppWindows) {
        core::WriteDebugLog(name() + "form unloaded by administrative request - os shutdown");
    }
}

void drivolantix::tmrSettingsReload_Timer() {
    ++SettingsReloadTicks;
    // The settings form is released on the second tick, not the first, and the count goes back to
    // 0 for the next time the timer is enabled.
    if (SettingsReloadTicks == 2) {
        ResetSettingsForm();
        SettingsReloadTicks = 0;
        tmrSettingsReload.setEnabled(false);
    }
}

void drivolantix::ResetSettingsForm() {
    forms_.release(core::form::kSettings);
}

}  // namespace shell
