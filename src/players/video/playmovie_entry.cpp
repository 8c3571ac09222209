// Entering the video player: made (Form_Load), brought to the front
// (Form_Activate) and handed its work (ReShow).
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/windowfunctions.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "players/video/playmovie.h"

namespace players {

namespace {

// The level the screen starts at: the stored one with the split volume
// (the present one when none is stored), kept within the safe level on the
// first entry of the run.
void applyStartVolume(core::cVolume& volume) {
    core::Settings& s = core::settings();
    const int32_t maximum = volume.VolumeMax();
    const bool capped = s.safevolume && !s.VideoSafeVolumeApplied;
    const double safeLevel = s.safevol_value / 100.0 * maximum;
    if (s.UseSplitVolume) {
        const std::string file = core::settingsFile();
        const bool stored =
            !runtime::trimBlanks(core::ReadINI(file, "video_player", "Volume", core::iniText).toString())
                 .empty();
        int32_t level = stored ? core::ReadINI(file, "video_player", "Volume", core::iniLong).toLong()
                               : volume.VolumeLevel();
        if (capped && level > safeLevel) {
            level = runtime::toLong(safeLevel);
        }
        volume.VolumeLevel(level);
        if (!s.AdjMainVol) {
            volume.WaveLevel(volume.VolumeLevel());
        }
    } else if (capped && volume.VolumeLevel() > safeLevel) {
        volume.VolumeLevel(runtime::toLong(safeLevel));
    }
}

void hideOtherForms() {
    for (ui::Form* form : ui::forms().loadedForms()) {
        if (!runtime::equalsIgnoreCase(form->name(), core::form::kVideoPlayer) &&
            !runtime::equalsIgnoreCase(form->name(), core::form::kBootScreen)) {
            form->Hide();
        }
    }
}

}  // namespace

void playmovie::Form_Load() {
    InUse inUse(*this);
    core::trap("There has been an error in Playmovie.Form_Load", [&] {
        loop().pumpPending();
        DoLayout();
    });
}

void playmovie::Form_Activate() {
    // Our own forms share the one window; only a real one is asked for the focus.
    if (ui::Desktop* d = ui::desktop(); d != nullptr && d->windowed()) {
        core::ForceForegroundWindow(int32_t(hWnd()));
    }
}

void playmovie::ReShow() {
    InUse inUse(*this);
    core::Settings& s = core::settings();
    // Every step goes on when the one before failed.
    auto step = [](auto&& body) { core::attempt(body); };
    ListposIsIndex = false;
    step([&] { s.CurrentForm = core::form::kVideoPlayer; });
    step([&] {
        Frame4.setVisible(true);
        Frame4.ZOrder(0);
    });
    step([&] {
        Show();
        ZOrder(0);
        Refresh();
        Form_Activate();
    });
    step([&] {
        Quitting = false;
        s.DecimalSeparator = core::GetLocaleString(core::LOCALE_USER_DEFAULT, core::LOCALE_SDECIMAL);
        KeyPaused = false;
        Hider = 0;
    });
    step([&] { s.VolumeStep = runtime::toLong(volu().VolumeMax() / 50.0); });
    step([&] {
        MediaPlayer1.setVisible(!PlayDVD);
        DVD1.setVisible(PlayDVD);
    });
    step([&] { s.SwappedFrom = 0; });
    step([&] { applyStartVolume(volu()); });
    step([&] { showVolume(); });
    step([&] { s.VideoSafeVolumeApplied = true; });
    step([&] { MuteStepDelay = int16_t(std::clamp<int32_t>(s.mutespeed, 0, INT16_MAX)); });
    step([&] {
        Hider = 0;
        Timer1.setEnabled(true);
        IRHider = false;
        BarsShown = false;
    });
    if (!PlayDVD) {
        step([&] { LoadPlaylist(); });
        // A missing list has sent the screen back to the menu.
        if (Quitting) {
            return;
        }
    }
    step([&] { Play(); });
    step([&] { Frame4.setVisible(false); });
    step([&] { hideOtherForms(); });
}

}  // namespace players
