/*
 * Turns button touches into transport actions for whichever mode MediaType names. FF and RW go
 * through heldTouch: a tap runs shortPress, while a hold is repeated by Timer2_Timer, which calls
 * DoFF and DoRW or the fine tuning. In FM mode the move methods just change ScanMode, and
 * tunerStep does the seeking on later ticks. In the player program a move sends a command and then
 * reads back which track was chosen. wireTransport has to run before the buttons respond.
 */
#include "core/fatal.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "playerlink/protocol.h"
#include "players/audio/playmp3.h"

namespace players {

namespace {

// The tap of FF (ahead) or RW: it acts once, however many ticks the status
// timer counted meanwhile.
void shortPress(playmp3& p, bool ahead) {
    // In FM the meaning of a tap depends on ScanMode: fine tune while settling, start a seek when
    // idle, stop one that is running.
    if (p.MediaType == shell::mediatype::kFmRadio) {
        if (p.ScanMode == scanmode::kSettle) {
            ahead ? p.FineTuneUp() : p.FineTuneDown();
            // Restarts the settle time, so a series of quick taps stays in fine tuning and does
            // not start a seek.
            p.ScanTweakTimeout = p.timeOfDaySeconds();
        } else {
            const int32_t seek = ahead ? scanmode::kSeekUp : scanmode::kSeekDown;
            // Either button stops a running seek: RW tapped during kSeekUp gives kIdle, not
            // kSeekDown.
            p.ScanMode = p.ScanMode == scanmode::kIdle ? seek : scanmode::kIdle;
        }
    } else {
        ahead ? p.MoveAhead() : p.MoveBack();
    }
}

// A pressed or resting picture the layout loaded; one the skin lacks
// leaves the button as it is.
void showLoaded(ui::ImageControl& button, const ui::Picture& picture, bool repaint) {
    if (!picture.hasBitmap()) {
        return;
    }
    button.setPicture(picture);
    if (repaint) {
        button.Refresh();
    }
}

}  // namespace

// Connects the controls to their handlers. The handlers hold this object's address, so it must
// stay in place for as long as the controls can fire.
void playmp3::wireTransport() {
    heldTouch.rewind.onTap = [this] { shortPress(*this, false); };
    heldTouch.forward.onTap = [this] { shortPress(*this, true); };
    // Press and release are wired apart, because heldTouch has to tell a tap from a hold.
    TSRewindBtn.MouseDown = [this](int&, int&, float&, float&) { TSRewindBtn_MouseDown(); };
    TSRewindBtn.MouseUp = [this](int&, int&, float&, float&) { TSRewindBtn_MouseUp(); };
    TSFastForwardBtn.MouseDown = [this](int&, int&, float&, float&) { TSFastForwardBtn_MouseDown(); };
    TSFastForwardBtn.MouseUp = [this](int&, int&, float&, float&) { TSFastForwardBtn_MouseUp(); };
    TSRunOkBtn.MouseDown = [this](int&, int&, float&, float&) { TSRunOkBtn_MouseDown(); };
    TSRunOkBtn.MouseUp = [this](int&, int&, float&, float&) { TSRunOkBtn_MouseUp(); };
    TSPauseBtn.Click = [this] { TSPauseBtn_Click(); };
    TSPopUpMenuBtn.Click = [this] { TSPopUpMenuBtn_Click(); };
    TSGPSbtn.Click = [this] { TSGPSbtn_Click(); };
    TSVisBtn.Click = [this] { TSVisBtn_Click(); };
    TSswmpBtn.Click = [this] { TSswmpBtn_Click(); };
    TSdoQuitBtn.Click = [this] { TSdoQuitBtn_Click(); };
    TSextAppBtn.Click = [this] { TSextAppBtn_Click(); };
    TSshuffleBtn.Click = [this] { TSshuffleBtn_Click(); };
    TSRadio2MP3Btn.Click = [this] { TSRadio2MP3Btn_Click(); };
    TrackTimeLabel.Click = [this] { TrackTimeLabel_Click(); };
    Image12.Click = [this] { Image12_Click(); };
}

// Reads the picture from the current skin folder at each call. If it cannot be loaded the button
// keeps its picture and the result is false.
bool playmp3::showSkinPicture(ui::ImageControl& button, const char* file) {
    auto picture = ui::Picture::load(skinFolder() + "/" + file);
    if (!picture) {
        return false;
    }
    button.setPicture(*picture);
    button.Refresh();
    return true;
}

// --- The verbs ---

void playmp3::MoveBack() {
    core::trap("Error occured in Playmp3.moveback  ", [&] {
        switch (MediaType) {
            case shell::mediatype::kFmRadio:
                // Any state but idle, settling included, goes to idle; a second call is then
                // needed to begin the seek.
                ScanMode = ScanMode == scanmode::kIdle ? scanmode::kSeekDown : scanmode::kIdle;
                break;
            case shell::mediatype::kXmRadio:
                // Wraps from the first row to the last: with 12 rows, row 0 leads to row 11.
                UCListBox.SelectItem(UCListBox.CurrentSong >= 1 ? UCListBox.CurrentSong - 1
                                                                : UCListBox.ilistCount - 1);
                // SelectItem moves the selection, and runok then tunes the channel of that row.
                runok();
                break;
            case shell::mediatype::kPlayerProgram:
                // The player program decides which track comes before, so its number is read back
                // and not worked out here. Without it ilistSel stays, and the list and screen are
                // merely set again.
                if (core::cWinamp* w = winamp()) {
                    w->WinAMP_SCM(dxamp::kPrevious);
                    ilistSel = static_cast<int16_t>(w->WinAMP_gettracknum());
                }
                TrackNo = static_cast<int16_t>(ilistSel + 1);
                UCListBox.CurrentSong = ilistSel;
                UCListBox.SelectItem(ilistSel);
                UpdateScreen();
                break;
            default:
                break;
        }
        lbLoading.setVisible(false);
    });
}

// The counterpart of MoveBack, with the same rules in each mode.
void playmp3::MoveAhead() {
    core::trap("Error occured in Playmp3.moveahead  ", [&] {
        switch (MediaType) {
            case shell::mediatype::kFmRadio:
                ScanMode = ScanMode == scanmode::kIdle ? scanmode::kSeekUp : scanmode::kIdle;
                break;
            case shell::mediatype::kXmRadio:
                // Wraps from the last row to the first: with 12 rows, row 11 leads to row 0.
                UCListBox.SelectItem(
                    UCListBox.CurrentSong < UCListBox.ilistCount - 1 ? UCListBox.CurrentSong + 1 : 0);
                runok();
                break;
            case shell::mediatype::kPlayerProgram:
                if (core::cWinamp* w = winamp()) {
                    w->WinAMP_SCM(dxamp::kNext);
                    // Read after the command, so that the list shows the track the player program
                    // reports and not simply the next row.
                    ilistSel = static_cast<int16_t>(w->WinAMP_gettracknum());
                }
                TrackNo = static_cast<int16_t>(ilistSel + 1);
                UCListBox.CurrentSong = ilistSel;
                UCListBox.SelectItem(ilistSel);
                UpdateScreen();
                break;
            default:
                break;
        }
        lbLoading.setVisible(false);
    });
}

// One step forward, also used for each repeat while the button is held in the player program.
// Modes other than the player program fine tune upwards.
void playmp3::DoFF(const std::string& /*sRemoteType*/) {
    heldTouch.forward.stepped();
    // Makes Timer2_Timer poll the status without waiting for tick 10, so the new position shows
    // sooner.
    poll.PollStatusNow = true;
    if (MediaType == shell::mediatype::kPlayerProgram) {
        // Set for the player program alone, as a step there moves the position within the track.
        poll.ResyncPosition = true;
        if (core::cWinamp* w = winamp()) {
            w->WinAMP_FF();
        }
    } else {
        FineTuneUp();
    }
    lbLoading.setVisible(false);
}

// One step back, the mirror of DoFF; a change to the polling flags belongs in both.
void playmp3::DoRW(const std::string& /*sRemoteType*/) {
    heldTouch.rewind.stepped();
    poll.PollStatusNow = true;
    if (MediaType == shell::mediatype::kPlayerProgram) {
        poll.ResyncPosition = true;
        if (core::cWinamp* w = winamp()) {
            w->WinAMP_RW();
        }
    } else {
        FineTuneDown();
    }
    lbLoading.setVisible(false);
}

// Resumes a paused track where it stood, without going through the list. When not paused, runok
// plays the selected row. In the radio modes this just hides the loading label.
void playmp3::DoPlay() {
    if (MediaType == shell::mediatype::kPlayerProgram) {
        if (pause) {
            // playRow also sends play when it finds this flag set, so it is cleared as soon as the
            // pause ends.
            pause = false;
            if (core::cWinamp* w = winamp()) {
                w->WinAMP_SCM(dxamp::kPlay);
            }
        } else {
            runok();
        }
    }
    lbLoading.setVisible(false);
}

// Toggles between pause and play in the player program and leaves the radio modes alone. The flag
// and the picture change even when there is no player program to command.
void playmp3::DoPause() {
    if (MediaType == shell::mediatype::kPlayerProgram) {
        core::cWinamp* w = winamp();
        if (!pause) {
            if (w != nullptr) {
                w->WinAMP_SCM(dxamp::kPause);
            }
            // The button shows what the next press will do: play while paused, pause while
            // playing. A skin without the picture leaves the old one, and the pause still takes
            // effect.
            showSkinPicture(TSPauseBtn, "play.gif");
            pause = true;
        } else {
            if (w != nullptr) {
                w->WinAMP_SCM(dxamp::kPlay);
            }
            showSkinPicture(TSPauseBtn, "pause.gif");
            pause = false;
        }
    }
    lbLoading.setVisible(false);
}

// --- The bottom bar ---

void playmp3::TSRewindBtn_MouseDown() {
    // Starts the hold; nothing moves yet from here, since the tap action and the repeats come
    // through heldTouch.
    core::trap("Error occured in Playmp3.TSRewindBtn_MouseDown  ", [&] { heldTouch.rewind.press(); });
}

void playmp3::TSRewindBtn_MouseUp() {
    // Has to follow every press, or the button would still count as held on later ticks.
    core::trap("Error occured in Playmp3.TSRewindBtn_MouseUp  ", [&] { heldTouch.rewind.release(); });
}

void playmp3::TSFastForwardBtn_MouseDown() {
    core::trap("Error occured in Playmp3.TSFastForwardBtn_MouseDown  ", [&] { heldTouch.forward.press(); });
}

void playmp3::TSFastForwardBtn_MouseUp() {
    core::trap("Error occured in Playmp3.TSFastForwardBtn_MouseUp  ", [&] { heldTouch.forward.release(); });
}

void playmp3::TSRunOkBtn_MouseDown() {
    core::trap("Error occured in Playmp3.TSRunOkBtn_MouseDown  ", [&] {
        // A press while the program is busy is dropped, not kept for later.
        if (core::settings().IsBusy) {
            return;
        }
        showLoaded(TSRunOkBtn, PlaySelPic, true);
        // Playing ends a pause, so the pause button goes back to its pause picture along with it.
        showLoaded(TSPauseBtn, PausePic, true);
        // Play acts on the press; the release merely restores the picture.
        DoPlay();
    });
}

void playmp3::TSRunOkBtn_MouseUp() {
    // Sets the resting picture without an immediate Refresh, unlike the press.
    core::trap("Error occured in Playmp3.TSRunOkBtn_MouseUp  ",
               [&] { showLoaded(TSRunOkBtn, PlayPic, false); });
}

void playmp3::TSPauseBtn_Click() {
    // Acts on the whole click, so one touch toggles the pause once.
    core::trap("Error occured in Playmp3.TSPauseBtn_click  ", [&] { DoPause(); });
}

}  // namespace players
