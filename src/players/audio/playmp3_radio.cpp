// The radio side of the player: the FM and XM branches of the entry and of
// leaving, the FM fine tuning and power-off through the tuner layer, the
// source button's picture. The radio modes themselves (switching to them,
// the XM channel rows, the source button's click) are not built yet: they
// log one line.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "dxamp/protocol.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Locale.h"
#include "platform/runtime/Variant.h"
#include "platform/tuner/Tuner.h"
#include "players/audio/playmp3.h"
#include "players/audio/playmp3_layout_common.h"
#include "shell/screens/XMControlForm.h"

namespace players {

namespace {

using namespace std::chrono_literals;

// The XM waits of the entry give up after these.
constexpr auto kXMStandbyStep = 1ms;
constexpr auto kXMStandbyBound = 10s;
constexpr auto kXMChannelListStep = 5ms;
constexpr auto kXMChannelListBound = 60s;

bool winampPlaying(core::cWinamp* player) {
    return player != nullptr && player->WinAMP_GetStatus() == "1";
}

// "##0.00" with the locale's decimal separator.
std::string frequencyText(double mhz) {
    const long long hundredths = std::llround(mhz * 100);
    const long long cents = std::llabs(hundredths % 100);
    return std::to_string(hundredths / 100) + runtime::userLocale().decimalSeparator +
           (cents < 10 ? "0" : "") + std::to_string(cents);
}

// One step of the fine tuning, wrapping at the band's ends.
void fineTune(playmp3& player, int direction) {
    core::Settings& s = core::settings();
    if (!s.FMRadioOn) {
        return;
    }
    tuner::Tuner& radio = tuner::system();
    if (radio.open()) {
        player.loop().pumpPending();
        player.Freq = runtime::roundHalfEven((player.Freq + direction * double(s.frequencyincr)) * 100) / 100;
        if (direction > 0 && player.Freq > s.maxfreq) {
            player.Freq = s.minfreq;
        } else if (direction < 0 && player.Freq < s.minfreq) {
            player.Freq = s.maxfreq;
        }
        radio.setFrequency(runtime::toLong(player.Freq * 20));
        player.scrollHeading("FM " + frequencyText(player.Freq) + " MHz");
        player.PushNowPlaying();
        player.FitArtistLabel("");
    }
    radio.close();
}

}  // namespace

void playmp3::enterXMMode() {
    core::Settings& s = core::settings();
    if (winampPlaying(winamp())) {
        winamp()->WinAMP_SCM(dxamp::kStop);
    }
    LastXMChannel =
        core::ReadINI(core::settingsFile(), "xmpcr_tuner", "CurrentChannel", core::iniInteger).toInteger();
    // The receiver form is looked up afresh after every wait: messages ran.
    auto receiver = [] { return shell::formNamed<shell::XMControlForm>(core::form::kXMControl); };
    shell::XMControlForm* xm = receiver();
    if (xm == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl + " is not available");
    } else if (!xm->powerOn) {
        xm->Load();
    } else if (!core::WaitWhile(
                   loop(),
                   [&] {
                       const shell::XMControlForm* x = receiver();
                       return x != nullptr && x->requestStandby && x->powerOn;
                   },
                   kXMStandbyStep, kXMStandbyBound)) {
        core::WriteDebugLog(
            "The XM receiver was still going to standby after 10 seconds: the player goes on");
    }
    UnMuteLine(s.XMAudioInput);
    xm = receiver();
    if (xm != nullptr && !xm->hasChannelList) {
        scrollHeading("Please wait while the XM channel list is initialized...");
        Frame1.setVisible(false);
        if (!core::WaitWhile(
                loop(),
                [&] {
                    const shell::XMControlForm* x = receiver();
                    return x != nullptr && x->powerOn && !x->hasChannelList;
                },
                kXMChannelListStep, kXMChannelListBound)) {
            core::WriteDebugLog("The XM channel list was not complete after 60 seconds: the player goes on");
        }
    }
}

void playmp3::enterFMMode() {
    core::Settings& s = core::settings();
    if (winampPlaying(winamp())) {
        winamp()->WinAMP_SCM(dxamp::kStop);
    }
    MuteLine(s.DlinkAudioInput, true);
    Freq = core::ReadINI(core::settingsFile(), "dlink_tuner", "currentfreq", core::iniDouble).toDouble();
    tuner::Tuner& radio = tuner::system();
    if (radio.open()) {
        s.FMRadioOn = true;
        radio.setPower(true);
        scrollHeading("FM " + runtime::Variant(Freq).toString() + " MHz");
        radio.setFrequency(runtime::toLong(Freq * 20));
    }
    radio.close();
    UnMuteLine(s.DlinkAudioInput);
}

void playmp3::standbyXM() {
    if (auto* xm = shell::formNamed<shell::XMControlForm>(core::form::kXMControl)) {
        xm->SetStandbyXM();
    } else {
        core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl + " is not available");
    }
}

void playmp3::FineTuneUp() {
    core::trap("An error occured in playmp3.FineTuneUp ", [&] { fineTune(*this, +1); });
}

void playmp3::FineTuneDown() {
    core::trap("An error occured in playmp3.FineTuneDown ", [&] { fineTune(*this, -1); });
}

void playmp3::TurnOffRadio() {
    core::Settings& s = core::settings();
    tuner::Tuner& radio = tuner::system();
    if (radio.open()) {
        radio.setPower(false);
        s.FMRadioOn = false;
        RadioCount = 0;
        core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", core::IniNumber(Freq));
    }
    radio.close();
    RestoreMuteState(s.DlinkAudioInput);
}

void playmp3::radioNotAvailable(const char* procedure) {
    core::WriteDebugLog(std::string("The radio procedure playmp3.") + procedure + " is not available");
}

void playmp3::RemoveChannel(int16_t /*iChan*/) {
    radioNotAvailable("RemoveChannel");
}

void playmp3::UpdateChanInfo(int16_t /*iChan*/, bool /*bCurrent*/) {
    radioNotAvailable("UpdateChanInfo");
}

void playmp3::TSRadio2MP3Btn_Click() {
    radioNotAvailable("TSRadio2MP3Btn_Click");
}

void playmp3::SwitchToXM() {
    radioNotAvailable("SwitchToXM");
}

void playmp3::SwitchToFM() {
    radioNotAvailable("SwitchToFM");
}

void playmp3::SetPlayerButton() {
    // A skin without the picture leaves the button as it is.
    ui::Picture picture = TSRadio2MP3Btn.picture();
    if (layoutsteps::loadSkinPicture(picture, layoutsteps::sourceButtonFile(MediaType))) {
        TSRadio2MP3Btn.setPicture(picture);
        TSRadio2MP3Btn.invalidate();
    }
}

}  // namespace players
