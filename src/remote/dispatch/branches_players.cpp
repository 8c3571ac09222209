// The branches of the video and audio players.
#include "core/busy.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/dispatch/IRCommand.h"
#include "remote/dispatch/branches.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace remote {

namespace {

// The two DVD domains in which the search key asks for no menu.
constexpr int32_t kDomainFirstPlay = 1;
constexpr int32_t kDomainStop = 5;

// The Creative receiver's remote skips further.
int32_t skipIncrement(const RemoteFields& fields) {
    // InitRemote upper-cases RemoteType, so this exact comparison holds for any spelling in the
    // settings: "Creative" gives 3, "irman" gives 2.
    return fields.RemoteType == "CREATIVE" ? 3 : 2;
}

}  // namespace

// Runs the first word whose learnt code equals the text, so of two words sharing one code only the
// earlier in this chain acts. The pause flag in `fields` outlives the call and links the pause and
// play keys.
void VideoBranch(const std::string& sData, RemoteFields& fields) {
    const core::Settings& s = core::settings();
    auto* video = shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer);
    if (video == nullptr) {
        return;
    }
    // The bars count their hide delay from the last remote key.
    video->Hider = 0;
    // Null unless a DVD is playing. The arrow and search keys then do nothing, and OK starts
    // playback instead of pressing a menu button.
    shell::DvdMenu* dvd = video->PlayDVD ? video->dvd() : nullptr;
    if (IsCode(sData, s.irMute)) {
        video->domute();
    } else if (IsCode(sData, s.irVup)) {
        video->VolUp();
    } else if (IsCode(sData, s.irFF)) {
        video->FF_Click(skipIncrement(fields));
    } else if (IsCode(sData, s.irREW)) {
        video->RW_Click(skipIncrement(fields));
    } else if (IsCode(sData, s.irVdown)) {
        video->VolDown();
    } else if (IsCode(sData, s.irBack)) {
        video->MoveBack();
    } else if (IsCode(sData, s.irForward)) {
        video->MoveAhead();
    } else if (IsCode(sData, s.irUp)) {
        if (dvd != nullptr) {
            dvd->uparrow();
        }
    } else if (IsCode(sData, s.irDown)) {
        if (dvd != nullptr) {
            dvd->downarrow();
        }
    } else if (IsCode(sData, s.irOk)) {
        if (dvd != nullptr) {
            dvd->enterbutton();
        } else {
            video->Play();
        }
    } else if (IsCode(sData, s.irQuit)) {
        video->doquit();
    } else if (IsCode(sData, s.irPause)) {
        // Only the remote's own pauses are known here.
        if (!fields.MoviePausedByRemote) {
            // The flag changes only after the call returns. If PauseIt throws, the error leaves
            // this branch with the flag still false, and the next press tries to pause again.
            video->PauseIt();
            fields.MoviePausedByRemote = true;
        } else {
            video->UnPauseIt();
            fields.MoviePausedByRemote = false;
        }
    } else if (IsCode(sData, s.irPlay)) {
        // Play after a pause from the remote resumes the film and clears the flag, so the next
        // pause key pauses again. Without such a pause it is a plain Play.
        if (fields.MoviePausedByRemote) {
            video->UnPauseIt();
            fields.MoviePausedByRemote = false;
        } else {
            video->Play();
        }
    } else if (IsCode(sData, s.IRSearch)) {
        if (dvd != nullptr) {
            const int32_t domain = dvd->GetCurrentDomain();
            // The domain is read at each press because it changes as the disc plays; in the stop
            // and first-play domains the key is dropped.
            if (domain != kDomainStop && domain != kDomainFirstPlay) {
                dvd->menu(3);
            }
        }
    } else if (IsCode(sData, s.irSWMP)) {
        video->Swap();
    }
}

// Matches like VideoBranch, the first equal code winning, but with the loading label already up.
// The GPS, OK and swap words take the label down before they act; the other matched words leave it
// to the player's own members.
void AudioBranch(const std::string& sData, RemoteFields& fields, RemoteHost& host) {
    core::Settings& s = core::settings();
    auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    if (player == nullptr) {
        return;
    }
    // The loading label shows while the action runs.
    player->showLoading(true);
    if (IsCode(sData, s.irShowGPS)) {
        // The label goes before the navigation screen is opened over the player.
        player->showLoading(false);
        host.LoadGPS(1);
    } else if (IsCode(sData, s.irMP3toRadio)) {
        // The mode button does nothing while busy, and the receive path is.
        core::ClearBusy();
        // Receivers::dispatch and the X10 path hold a BusyScope around this call, so without the
        // clearing above the click would be ignored.
        player->TSRadio2MP3Btn_Click();
    } else if (IsCode(sData, s.irAddFav)) {
        player->AddFavKBIR();
    } else if (IsCode(sData, s.irMute)) {
        player->domute();
    } else if (IsCode(sData, s.irBack)) {
        player->MoveBack();
    } else if (IsCode(sData, s.irForward)) {
        player->MoveAhead();
    } else if (IsCode(sData, s.irUp)) {
        player->MoveUp();
    } else if (IsCode(sData, s.irDown)) {
        player->MoveDown();
    } else if (IsCode(sData, s.irVup)) {
        player->VolUp();
    } else if (IsCode(sData, s.irVdown)) {
        player->VolDown();
    } else if (IsCode(sData, s.irOk)) {
        player->showLoading(false);
        player->runok();
    } else if (IsCode(sData, s.irSWMP)) {
        player->showLoading(false);
        player->Swap();
    } else if (IsCode(sData, s.irFF)) {
        // The player gets the receiver type itself, where the video branch passes a step worked
        // out by skipIncrement.
        player->DoFF(fields.RemoteType);
    } else if (IsCode(sData, s.irREW)) {
        player->DoRW(fields.RemoteType);
    } else if (IsCode(sData, s.irPlay)) {
        player->DoPlay();
    } else if (IsCode(sData, s.irPause)) {
        player->DoPause();
    } else if (IsCode(sData, s.irQuit)) {
        player->doquit();
    } else if (IsCode(sData, s.irpageup)) {
        player->PgUp();
    } else if (IsCode(sData, s.irpagedown)) {
        player->PgDn();
    } else if (IsCode(sData, s.irShuffle)) {
        player->setshuffle();
    } else if (IsCode(sData, s.irStartvis)) {
        player->DoVis();
    } else {
        // No word has this code, so nothing will run and the label shown above must come down
        // here.
        player->showLoading(false);
    }
}

}  // namespace remote
