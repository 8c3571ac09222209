// The player's FM mode: entering it from the source button, the fine
// tuning, and powering the tuner off when FM ends.
#include <optional>
#include <string>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Locale.h"
#include "platform/tuner/Tuner.h"
#include "playerlink/protocol.h"
#include "players/audio/clockline.h"
#include "players/audio/playmp3.h"
#include "players/audio/storedfrequency.h"
#include "radio/fmband.h"

namespace players {

namespace radioplayer {

// Reads the text that TurnOffRadio saves with radio::FormatFrequency and parses it with
// radio::ParseFrequency. When the text gives no number the band's lower limit is returned, so a
// caller gets a frequency either way. The substitute is logged but not written back here.
double storedFrequency() {
    const std::string text =
        core::ReadINI(core::settingsFile(), "dlink_tuner", "currentfreq", core::iniText).toString();
    if (const std::optional<double> mhz = radio::ParseFrequency(text)) {
        return *mhz;
    }
    const double low = core::settings().minfreq;
    core::WriteDebugLog("The stored FM frequency \"" + text + "\" is not a number: tuning " +
                        core::IniNumber(low) + " MHz");
    return low;
}

}  // namespace radioplayer

namespace {

// One step of the fine tuning, wrapping at the band's ends.
void fineTune(playmp3& player, int direction) {
    core::Settings& s = core::settings();
    if (!s.FMRadioOn) {
        return;
    }
    tuner::Tuner& tuner = tuner::system();
    if (tuner.open()) {
        // Pending events run before Freq is read, so the step starts from whatever value they
        // leave in it.
        player.loop().pumpPending();
        player.Freq = radio::StepFrequency(player.Freq, s.frequencyincr, direction, s.minfreq, s.maxfreq);
        // Freq already holds the new step here, and the tuner and the heading both take it from
        // there.
        tuner.setFrequency(radio::FrequencyCode(player.Freq));
        player.scrollHeading(radio::TuningHeading(player.Freq, runtime::userLocale().decimalSeparator));
        player.PushNowPlaying();
        player.FitArtistLabel("");
        player.followTunedStation();
    }
    // Reached whether or not open() succeeded, as in SwitchToFM and TurnOffRadio.
    tuner.close();
}

}  // namespace

void playmp3::SwitchToFM() {
    core::Settings& s = core::settings();
    // Must come first: MediaType, PlaylistFile and the list still describe the mode being left,
    // and the lines below overwrite them.
    SaveAudioData(0);
    bShuffle = false;
    lblShuffle.setVisible(false);
    if (s.bTSModeEnabled) {
        showSkinPicture(TSshuffleBtn, "shuffle.gif");
    }
    UpdateScreen();
    if (core::cWinamp* amp = winamp(); amp != nullptr && amp->WinAMP_GetStatus() == "1") {
        amp->WinAMP_SCM(dxamp::kStop);
    }
    MediaType = shell::mediatype::kFmRadio;
    currentMode = MediaType;
    SetMediaTypeIcon();
    RadioCount = 0;
    UCListBox.ClearAllArrays();
    UCListBox.ReDrawList();
    // The line is muted until the tuner has been powered, tuned and closed; UnMuteLine below ends
    // this with or without a tuner.
    MuteLine(s.DlinkAudioInput, true);
    DidSwitchPlaylist = true;
    lblBitRate.setCaption("");
    PlaylistTitle = "D-Link FM Radio";
    // Needed before the tuner block, which shows Freq in the heading and sends it to the tuner.
    Freq = radioplayer::storedFrequency();
    lbPlayListTitle.setCaption(PlaylistTitle);
    PlaylistFile = core::appFile("presets.lst");
    tuner::Tuner& tuner = tuner::system();
    // Kept in a variable because the missing-tuner text is written only after LoadPlaylist, when
    // the tuner is closed again.
    const bool found = tuner.open();
    if (found) {
        // fineTune does nothing while this flag is false, so the tuning keys depend on a
        // successful open here.
        s.FMRadioOn = true;
        tuner.setPower(true);
        scrollHeading(radio::EntryHeading(Freq));
        FitArtistLabel("");
        PushNowPlaying();
        tuner.setFrequency(radio::FrequencyCode(Freq));
    } else {
        core::WriteDebugLog(radioplayer::kNoTuner);
    }
    tuner.close();
    UnMuteLine(s.DlinkAudioInput);
    LoadPlaylist();
    // After the list: its tuned row writes the frequency into the artist line.
    if (!found) {
        FitArtistLabel(radioplayer::kNoTuner);
    }
    Label1.setCaption(radioplayer::clockLine());
    if (ModePressRunning) {
        core::SetBusy();
    }
    closePopUpBars();
}

void playmp3::FineTuneUp() {
    core::trap("An error occured in playmp3.FineTuneUp  ", [&] { fineTune(*this, +1); });
}

void playmp3::FineTuneDown() {
    core::trap("An error occured in playmp3.FineTuneDown  ", [&] { fineTune(*this, -1); });
}

// Mutes the line around the power change and then restores its mute state. The flag, RadioCount
// and the stored frequency change only when the tuner opens.
void playmp3::TurnOffRadio() {
    core::Settings& s = core::settings();
    MuteLine(s.DlinkAudioInput, false);
    tuner::Tuner& tuner = tuner::system();
    if (tuner.open()) {
        s.FMRadioOn = false;
        tuner.setPower(false);
        RadioCount = 0;
        // Same section and key as storedFrequency reads, so the next SwitchToFM starts on this
        // station.
        core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", radio::FormatFrequency(Freq));
    }
    tuner.close();
    RestoreMuteState(s.DlinkAudioInput);
}

}  // namespace players
