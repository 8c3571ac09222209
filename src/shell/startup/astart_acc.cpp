// The accessory (ignition) line on a serial port's carrier-detect line:
// playback pauses when it drops and resumes when it returns; the
// supervisor turns a long drop into a complete shutdown.
#include <chrono>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "dxamp/protocol.h"
#include "platform/event/EventLoop.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/VideoPlayerScreen.h"
#include "shell/screens/XMControlForm.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

constexpr const char* kInitMessage = "An error occured in astart.initAccSense() ";

// What the player program reports while it plays, and while it is paused.
constexpr const char* kWinampPlaying = "1";
constexpr const char* kWinampPaused = "2";

}  // namespace

void astart::initAccSense() {
    core::trap(kInitMessage, [&] {
        const core::Settings& s = core::settings();
        ResumeForAccOn();
        core::attempt([&] { comAccSense.PortOpen(false); });
        if (s.accSensePort == 0) {
            return;
        }
        if (s.XMEnabled && s.accSensePort == xmComPort()) {
            core::WriteDebugLog("Acc Sense port cannot be shared with XM tuner");
            return;
        }
        if (s.RemoteStatus && s.RemoteComPort == s.accSensePort) {
            return;  // the remote receiver's port watches the line
        }
        // A port that cannot be had is logged and the program runs on
        // without the watch.
        if (auto e = core::attempt([&] { comAccSense.CommPort(s.accSensePort); })) {
            core::LogError(kInitMessage, *e);
            return;
        }
        OpenPortOrLog(comAccSense, kInitMessage);
    });
}

int16_t astart::xmComPort() const {
    if (auto* xm = formNamed<XMControlForm>(core::form::kXMControl)) {
        return xm->xmComPort;
    }
    // Not made yet: the port its load will take.
    return core::ReadINI(core::settingsFile(), "xmpcr_tuner", "port", core::iniInteger).toInteger();
}

void astart::comAccSense_OnComm() {
    if (comAccSense.CommEvent() == controls::comEvCD) {
        accLineChanged(comAccSense);
    }
}

void astart::MSComm1_OnComm() {
    const core::Settings& s = core::settings();
    // The remote receiver's bytes are the remote's; the carrier-detect line
    // is the accessory line when the two share the port.
    if (MSComm1.CommEvent() == controls::comEvCD && s.RemoteComPort == s.accSensePort) {
        accLineChanged(MSComm1);
    }
}

void astart::accLineChanged(controls::MSComm& port) {
    if (port.CDHolding()) {
        ResumeForAccOn();
    } else {
        core::WriteDebugLog("paused playback due to ACC low - COM" + std::to_string(port.CommPort()));
        PauseForAccOff();
    }
}

void astart::PauseForAccOff() {
    // What this pause stops, the line's return starts again; what the
    // driver had paused stays paused. Drops without a return in between
    // keep what the first one noted.
    if (auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer)) {
        if (!player->pause) {
            player->DoPause();
            accPausedAudio_ = accPausedAudio_ || player->pause;
        }
    } else if (clsWinamp && clsWinamp->WinAMP_GetStatus() == kWinampPlaying) {
        clsWinamp->WinAMP_SCM(dxamp::kPause);
        accPausedAudio_ = true;
    }
    if (auto* video = formNamed<VideoPlayerScreen>(core::form::kVideoPlayer)) {
        const bool paused = video->PauseIt();
        accPausedVideo_ = accPausedVideo_ || paused;
    }
    AccOffTime = runtime::Now();
    accOffSince_ = forms_.loop().clock().now();
}

void astart::ResumeForAccOn() {
    if (accPausedAudio_) {
        accPausedAudio_ = false;
        if (auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer)) {
            if (player->pause) {
                player->DoPause();
            }
        } else if (clsWinamp && clsWinamp->WinAMP_GetStatus() == kWinampPaused) {
            clsWinamp->WinAMP_SCM(dxamp::kPlay);
        }
    }
    if (accPausedVideo_) {
        accPausedVideo_ = false;
        if (auto* video = formNamed<VideoPlayerScreen>(core::form::kVideoPlayer)) {
            video->UnPauseIt();
        }
    }
    AccOffTime = runtime::Date();
    accOffSince_.reset();
}

bool astart::accessoryTimedOut() const {
    const int32_t delay = core::settings().accOffDelay;
    if (!accOffSince_ || delay <= 0) {
        return false;
    }
    // The loop's steady clock: a clock set while the line is low (a time
    // sync after boot) neither shortens nor stretches the delay.
    const auto low =
        std::chrono::duration_cast<std::chrono::seconds>(forms_.loop().clock().now() - *accOffSince_);
    return low.count() >= delay;
}

}  // namespace shell
