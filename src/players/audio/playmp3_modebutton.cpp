// The source button on the upper pop-up bar: each press moves the player to
// the next of files, FM and XM, and the button shows where the next press goes.
#include "core/busy.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "players/audio/playmp3.h"
#include "players/audio/playmp3_layout_common.h"
#include "radio/modecycle.h"

namespace players {

namespace {

// Holds the input guard from the save to the end of the press; the modes'
// own list loads clear it on their way, so it is set again after them.
class PressHold {
public:
    explicit PressHold(bool& running) : running_(running) { running_ = true; }
    ~PressHold() { running_ = false; }
    PressHold(const PressHold&) = delete;
    PressHold& operator=(const PressHold&) = delete;

private:
    core::BusyScope busy_;  // the first in and the last out
    bool& running_;
};

}  // namespace

void playmp3::TSRadio2MP3Btn_Click() {
    core::Settings& s = core::settings();
    if (s.IsBusy) {
        return;
    }
    PressHold hold(ModePressRunning);
    core::trap("Error occured in Playmp3.TSRadio2MP3Btn_Click  ", [&] {
        SaveAudioData(0);
        radio::ModeStep step = radio::NextMode(MediaType, s.XMEnabled, s.DlinkEnabled, s.FirstRadioType);
        if (step.enter == radio::Enter::Audio && !CanSwitchToAudio()) {
            // No play queue to go back to: the radio plays on and
            // SwitchToAudio tells the driver why.
            step.leave = radio::Leave::None;
            step.picture = radio::ButtonPicture::Unchanged;
        }
        switch (step.leave) {
            case radio::Leave::TurnOffFM:
                TurnOffRadio();
                break;
            case radio::Leave::StandbyXM:
                standbyXM();
                break;
            case radio::Leave::None:
                break;
        }
        setModeButton(step.picture);
        switch (step.enter) {
            case radio::Enter::FM:
                SwitchToFM();
                break;
            case radio::Enter::XM:
                SwitchToXM();
                break;
            case radio::Enter::Audio:
                SwitchToAudio();
                break;
            case radio::Enter::None:
                break;
        }
        core::SetBusy();
        closePopUpBars();
    });
}

void playmp3::SetPlayerButton() {
    const core::Settings& s = core::settings();
    core::attempt(
        [&] { setModeButton(radio::ButtonFor(MediaType, s.XMEnabled, s.DlinkEnabled, s.FirstRadioType)); });
}

void playmp3::setModeButton(radio::ButtonPicture picture) {
    switch (picture) {
        case radio::ButtonPicture::FM:
            SetModeButtonFM();
            break;
        case radio::ButtonPicture::XM:
            SetModeButtonXM();
            break;
        case radio::ButtonPicture::Player:
            SetModeButtonPlayer();
            break;
        case radio::ButtonPicture::Unchanged:
            break;
    }
}

void playmp3::SetModeButtonFM() {
    showModeButton("fm.gif");
}

void playmp3::SetModeButtonXM() {
    showModeButton("xm.gif");
}

void playmp3::SetModeButtonPlayer() {
    showModeButton("player.gif");
}

void playmp3::showModeButton(const char* file) {
    // A skin without the picture leaves the button as it is.
    ui::Picture picture = TSRadio2MP3Btn.picture();
    if (layoutsteps::loadSkinPicture(picture, file)) {
        TSRadio2MP3Btn.setPicture(picture);
        TSRadio2MP3Btn.invalidate();
    }
}

}  // namespace players
