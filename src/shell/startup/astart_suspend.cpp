// Before a suspend the players and radios go quiet; after the resume the
// remote, the radio, the volume and the screen in front come back.
#include <chrono>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/waits.h"
#include "core/windowfunctions.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "platform/runtime/Convert.h"
#include "platform/tuner/Tuner.h"
#include "platform/ui/Desktop.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/XMControlForm.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

using namespace std::chrono_literals;

// How long the resume waits for the XM receiver's signal, and for the
// window system to put the screen in front.
constexpr auto kXMSignalBound = 10s;
constexpr auto kXMSignalStep = 5ms;
constexpr auto kFrontBound = 2s;
constexpr auto kFrontStep = 20ms;

// The screens whose window the resume brings forward.
constexpr const char* kFrontScreens[] = {core::form::kMainMenu, core::form::kLibrary,
                                         core::form::kAudioPlayer, core::form::kVideoPlayer,
                                         core::form::kExtAppTools};

bool waitingForXMSignal() {
    const auto* xm = formNamed<XMControlForm>(core::form::kXMControl);
    return xm != nullptr && xm->powerOn && xm->signalStrength <= 0;
}

}  // namespace

core::cVolume& astart::MixerVol() {
    if (!MixerVol_) {
        MixerVol_ = std::make_unique<core::cVolume>();
    }
    return *MixerVol_;
}

void astart::APMAlert() {
    core::Settings& s = core::settings();
    if (auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer)) {
        if (player->MediaType == mediatype::kFmRadio) {
            player->TurnOffRadio();
        } else if (player->MediaType == mediatype::kPlayerProgram) {
            player->SaveAudioData(0);
        }
    }
    if (s.XMEnabled) {
        if (auto* xm = formNamed<XMControlForm>(core::form::kXMControl)) {
            xm->PowerDown();
            xm->Unload();
        }
    }
    if (s.CurrentForm == core::form::kGps) {
        if (auto* gps = formNamed<GpsScreen>(core::form::kGps)) {
            gps->doquit();
        }
    }
    MixerVol().VolumeMute(true);
    s.AppReady = false;
    s.IsSuspending = true;
    core::WriteDebugLog("APMSuspend Complete... Computer suspended.");
}

void astart::APMResume() {
    core::Settings& s = core::settings();
    core::WriteDebugLog("Begin APMResume Routines");
    s.IsSuspending = false;
    // Whatever fails on the way, the program takes input again and the
    // sound comes back on.
    if (auto e = core::attempt([&] { resumeDevicesAndScreen(); })) {
        core::LogError("An error occured in astart.APMResume ", *e);
    }
    s.AppReady = true;
    MixerVol().VolumeMute(false);
    core::WriteDebugLog("Finish APMResume Subroutine");
}

void astart::resumeDevicesAndScreen() {
    const core::Settings& s = core::settings();
    HasStartedIR = false;
    if (s.RemoteStatus) {
        InitRemote();
    }
    core::WriteDebugLog(std::string("Remote Initialize = ") + (s.RemoteStatus ? "True" : "False"));
    if (s.XMEnabled) {
        forms_.create(core::form::kXMControl);
    }
    if (s.hidemouse) {
        if (ui::Desktop* d = ui::desktop()) {
            d->setCursorVisible(false);
        }
    }
    ui::Form* front = nullptr;
    for (const char* name : kFrontScreens) {
        if (s.CurrentForm == name) {
            front = ui::forms().find(name);
        }
    }
    if (s.CurrentForm == core::form::kAudioPlayer) {
        resumeAudioPlayer();
    }
    bringScreenForward(front);
}

void astart::resumeAudioPlayer() {
    core::Settings& s = core::settings();
    auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer);
    if (player == nullptr) {
        return;
    }
    player->dTrackPos = -1;
    if (player->MediaType == mediatype::kXmRadio) {
        player->LastXMChannel =
            core::ReadINI(core::settingsFile(), "xmpcr_tuner", "CurrentChannel", core::iniInteger)
                .toInteger();
        if (!core::WaitWhile(forms_.loop(), waitingForXMSignal, kXMSignalStep, kXMSignalBound)) {
            core::WriteDebugLog(
                "No XM signal within 10 seconds of the resume: the channel is set without it");
        }
        // Messages ran meanwhile: the screens are looked up afresh.
        player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer);
        if (player == nullptr) {
            return;
        }
        if (player->LastXMChannel != 0) {
            if (auto* xm = formNamed<XMControlForm>(core::form::kXMControl)) {
                xm->SetChannel(player->LastXMChannel);
            }
        }
        player->UnMuteLine(s.XMAudioInput);
    } else if (player->MediaType == mediatype::kFmRadio) {
        player->MuteLine(s.DlinkAudioInput, true);
        tuner::Tuner& radio = tuner::system();
        if (radio.open()) {
            s.FMRadioOn = true;
            radio.setPower(true);
            radio.setFrequency(static_cast<int32_t>(runtime::roundHalfEven(player->Freq * 20)));
        }
        radio.close();
        player->UnMuteLine(s.DlinkAudioInput);
    }
    if (s.safevolume) {
        s.SafeVolumeApplied = false;
        auto v = core::ReadINI(core::settingsFile(), "audio_player", "Volume", core::iniLong).toLong();
        // The player's mixer and this form's are the one system mixer.
        core::cVolume& mixer = MixerVol();
        const double safe = s.safevol_value / 100.0 * mixer.VolumeMax();
        if (safe < v) {
            v = static_cast<int32_t>(runtime::roundHalfEven(safe));
        }
        s.SafeVolumeApplied = true;
        if (!s.AdjMainVol) {
            mixer.WaveLevel(mixer.VolumeLevel());
        }
        mixer.VolumeLevel(v);
    }
}

void astart::bringScreenForward(ui::Form* front) {
    if (front == nullptr) {
        return;  // no screen of the list in front: nothing to bring forward
    }
    front->ZOrder(0);
    const auto hwnd = static_cast<int32_t>(front->hWnd());
    extwin::WindowSystem& windows = extwin::system();
    // Our screens share the program's one window; one the window system
    // does not know has nothing more to ask of it.
    if (!windows.info(hwnd)) {
        return;
    }
    const bool inFront = core::WaitWhile(
        forms_.loop(),
        [&] {
            const bool focused = windows.activate(hwnd);
            const bool topMost = core::SetTopMostWindow(hwnd, true) != 0;
            return !(focused && topMost && windows.foregroundWindow() == hwnd);
        },
        kFrontStep, kFrontBound);
    if (!inFront) {
        core::WriteDebugLog("The screen in front could not be brought forward after the resume");
    }
    if (core::settings().CurrentForm != core::form::kExtAppTools) {
        core::SetTopMostWindow(hwnd, false);
    }
}

}  // namespace shell
