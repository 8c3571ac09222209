// The radio branches of the player's entry and of leaving; the radio modes
// themselves are in playmp3_fm.cpp and playmp3_xm.cpp.
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Variant.h"
#include "platform/tuner/Tuner.h"
#include "playerlink/protocol.h"
#include "players/audio/playmp3.h"
#include "players/audio/storedfrequency.h"
#include "radio/fmband.h"
#include "shell/screens/XMControlForm.h"

namespace players {

namespace {

using namespace std::chrono_literals;

// The XM waits of the entry give up after these.
constexpr auto kXMStandbyStep = 1ms;
// The log text in enterXMMode names this bound in words, as it does the 60 seconds below; change
// them together.
constexpr auto kXMStandbyBound = 10s;
constexpr auto kXMChannelListStep = 5ms;
constexpr auto kXMChannelListBound = 60s;

// A missing player counts as not playing, so callers may pass the result of winamp() unchecked.
bool winampPlaying(core::cWinamp* player) {
    return player != nullptr && player->WinAMP_GetStatus() == "1";
}

}  // namespace

// Stops Winamp, gets the receiver on, opens its audio line and then waits for the channel list. A
// wait that runs out is logged and the entry goes on, so the caller cannot take a complete channel
// list for granted.
void playmp3::enterXMMode() {
    core::Settings& s = core::settings();
    if (winampPlaying(winamp())) {
        winamp()->WinAMP_SCM(dxamp::kStop);
    }
    // loadChannelRows uses this number later to find the row to select.
    LastXMChannel =
        core::ReadINI(core::settingsFile(), "xmpcr_tuner", "CurrentChannel", core::iniInteger).toInteger();
    // The receiver form is looked up afresh after every wait: messages ran.
    auto receiver = [] { return shell::formNamed<shell::XMControlForm>(core::form::kXMControl); };
    shell::XMControlForm* xm = receiver();
    if (xm == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl + " is not available");
    } else if (!xm->powerOn) {
        // Load is for a receiver that is off. One that is on may still be carrying out a standby
        // request, and that has to end first.
        xm->Load();
    } else if (!core::WaitWhile(
                   loop(),
                   [&] {
                       // A form that has gone, or a receiver that has powered off, ends the wait
                       // early instead of using up the ten seconds.
                       const shell::XMControlForm* x = receiver();
                       return x != nullptr && x->requestStandby && x->powerOn;
                   },
                   kXMStandbyStep, kXMStandbyBound)) {
        core::WriteDebugLog(
            "The XM receiver was still going to standby after 10 seconds: the player goes on");
    }
    UnMuteLine(s.XMAudioInput);
    // The earlier pointer may be stale after the wait, so it is fetched again before use.
    xm = receiver();
    if (xm != nullptr && !xm->hasChannelList) {
        scrollHeading("Please wait while the XM channel list is initialized...");
        Frame1.setVisible(false);
        if (!core::WaitWhile(
                loop(),
                [&] {
                    const shell::XMControlForm* x = receiver();
                    // Losing power ends this wait too, because the list would then not be
                    // completed.
                    return x != nullptr && x->powerOn && !x->hasChannelList;
                },
                kXMChannelListStep, kXMChannelListBound)) {
            core::WriteDebugLog("The XM channel list was not complete after 60 seconds: the player goes on");
        }
    }
}

// The line input is muted while the receiver is powered and tuned, and unmuted on both paths, with
// or without a tuner.
void playmp3::enterFMMode() {
    core::Settings& s = core::settings();
    if (winampPlaying(winamp())) {
        winamp()->WinAMP_SCM(dxamp::kStop);
    }
    MuteLine(s.DlinkAudioInput, true);
    // Set before the tuner is opened, so the frequency is known even when FMTunerMissing ends up
    // true.
    Freq = radioplayer::storedFrequency();
    tuner::Tuner& radio = tuner::system();
    FMTunerMissing = !radio.open();
    if (!FMTunerMissing) {
        s.FMRadioOn = true;
        radio.setPower(true);
        scrollHeading("FM " + runtime::Variant(Freq).toString() + " MHz");
        radio.setFrequency(radio::FrequencyCode(Freq));
    } else {
        core::WriteDebugLog(radioplayer::kNoTuner);
    }
    // Also reached after a failed open; the receiver is held just for the tuning, and tunerStep
    // opens it again when it needs it.
    radio.close();
    UnMuteLine(s.DlinkAudioInput);
}

// Without the receiver form nothing is sent, and the miss is just logged.
void playmp3::standbyXM() {
    if (auto* xm = shell::formNamed<shell::XMControlForm>(core::form::kXMControl)) {
        xm->SetStandbyXM();
    } else {
        core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl + " is not available");
    }
}

}  // namespace players
