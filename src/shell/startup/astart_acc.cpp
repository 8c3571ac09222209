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
#include "platform/event/EventLoop.h"
#include "playerlink/protocol.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/VideoPlayerScreen.h"
#include "shell/screens/XMControlForm.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

constexpr const char* kInitMessage = "An error occured in astart.initAccSense()  ";

// What the player program reports while it plays, and while it is paused.
constexpr const char* kWinampPlaying = "1";
constexpr const char* kWinampPaused = "2";

}  // namespace

void astart::initAccSense() {
    core::trap(kInitMessage, [&] {
        ResumeForAccOn();
        core::attempt([&] { comAccSense.PortOpen(false); });
        openAccSensePort();
    });
}

void astart::openAccSensePort() {
    const core::Settings& s = core::settings();
    if (s.accSensePort == 0) {
        return;
    }
    if (s.XMEnabled && s.accSensePort == xmComPort()) {
        core::WriteDebugLog("Acc Sense port cannot be shared with XM tuner");
        return;
    }
    if (s.RemoteStatus && s.RemoteComPort == s.accSensePort) {
        // Only a serial receiver that has the port open sees its line.
        const bool serial = RemoteType == remote::kIrman || RemoteType == remote::kCreative;
        if (serial && MSComm1.PortOpen() && MSComm1.CommPort() == s.accSensePort) {
            return;
        }
        core::WriteDebugLog("The remote receiver does not hold COM" + std::to_string(s.accSensePort) +
                            ": the accessory line is watched on its own");
    }
    if (comAccSense.PortOpen()) {
        return;
    }
    // A port that cannot be had is logged and the program runs on
    // without the watch.
    if (auto e = core::attempt([&] { comAccSense.CommPort(s.accSensePort); })) {
        core::LogError(kInitMessage, *e);
        return;
    }
    OpenPortOrLog(comAccSense, kInitMessage);
}

void astart::ReleaseAccPort(int16_t port) {
    if (comAccSense.PortOpen() && comAccSense.CommPort() == port) {
        core::attempt([&] { comAccSense.PortOpen(false); });
    }
}

void astart::WatchAccLine() {
    core::attempt([&] { openAccSensePort(); });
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
