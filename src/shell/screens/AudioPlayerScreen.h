#pragma once

#include <cstdint>
#include <string>

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace shell {

// What the audio player plays, in its MediaType.
namespace mediatype {
inline constexpr int32_t kFmRadio = 1;
inline constexpr int32_t kXmRadio = 2;
inline constexpr int32_t kPlayerProgram = 3;  // files and discs through the player program
}  // namespace mediatype

// Whether the player's visualisation runs, in VisMode.
namespace vismode {
inline constexpr int32_t kOff = 0;
inline constexpr int32_t kRunning = 1;  // DoVis started it
}  // namespace vismode

// The audio player, form "playmp3".
class AudioPlayerScreen : public ScreenForm {
public:
    AudioPlayerScreen() : ScreenForm(core::form::kAudioPlayer) {}
    std::string PlaylistFile;
    std::string PlaylistTitle;
    int16_t TrackNo = 0;
    int32_t CurrentPosition = 0;
    int32_t VolumeSerial = 0;
    bool ResumePlaying = false;
    bool DidSwitchPlaylist = false;
    // 1 FM radio, 2 XM radio, 3 files and discs through the player program.
    int32_t MediaType = 0;
    // The FM frequency to tune, in MHz.
    double Freq = 0;

    // Playback through the player program is paused.
    bool pause = false;
    // The full-screen visualisation shows.
    bool VisIsOnscreen = false;
    // Position in the current track; a resume from a suspend sets -1.
    double dTrackPos = 0;
    // The XM channel to return to.
    int16_t LastXMChannel = 0;

    // The player has finished showing itself.
    bool FormIsLoadedCompletely = false;
    // The row playing, from 0.
    int16_t ilistSel = 0;
    // The player program's shuffle as the player knows it.
    bool bShuffle = false;
    // Equal to MediaType while the player is in use; the library's pause
    // button pauses only files (3).
    int32_t currentMode = 0;
    // Length of the current track in seconds.
    double dTracklen = 0;
    // How the visualisation was started (vismode): kRunning by the player itself.
    int32_t VisMode = vismode::kOff;

    // Comes back to the front after the library, without restarting what plays.
    virtual void ReDisplay() {}
    // The selected row of the player's list, from 0.
    virtual int32_t ListSelection() const { return 0; }

    // Leaves for the library; what plays goes on.
    virtual void Swap() {}
    // From a radio mode back to the saved play queue.
    virtual void SwitchToAudio() {}
    // Reads PlaylistFile into the list and starts what it names.
    virtual void LoadPlaylist() {}
    virtual void SetMediaTypeIcon() {}
    // The skin re-application's step for the player: laid out again, its
    // list, title and cover repainted over the new background, and the new
    // skin's media-type picture.
    virtual void ApplySkin() { DoLayout(); }
    virtual void DoPlay() {}
    virtual void DoFF(const std::string& sRemoteType = {}) { (void)sRemoteType; }
    virtual void DoRW(const std::string& sRemoteType = {}) { (void)sRemoteType; }
    virtual void domute() {}
    virtual void setshuffle() {}
    virtual void DoVis() {}
    virtual void AddFavKBIR() {}
    virtual void TSRadio2MP3Btn_Click() {}
    // The "Loading" label (lbLoading); shown, it is painted at once.
    virtual void showLoading(bool visible) { (void)visible; }

    // Only with MediaType 3: pauses the player program, or plays on when
    // paused, and keeps `pause`.
    virtual void DoPause() {}
    // Powers the FM receiver off, keeping the frequency.
    virtual void TurnOffRadio() {}
    // Writes the resume state ([audio_player], the tuners' channel and
    // frequency, the player's shuffle).
    virtual void SaveAudioData(int32_t thisMediaType = 0) { (void)thisMediaType; }
    // Mixer line 1 line-in, 2 CD audio, 3 microphone, 4 the master line;
    // with bSetMuteState the line's present mute state is kept first.
    virtual void MuteLine(int16_t iLine, bool bSetMuteState = false) {
        (void)iLine;
        (void)bSetMuteState;
    }
    virtual void UnMuteLine(int16_t iLine) { (void)iLine; }
    // Puts line 1, 2 or 3 back as the last MuteLine with bSetMuteState found it.
    virtual void RestoreMuteState(int16_t iLine) { (void)iLine; }
    // The XM side: a channel's row and now-playing texts changed, or the
    // channel left the line-up.
    virtual void UpdateChanInfo(int16_t iChan, bool bCurrent = false) {
        (void)iChan;
        (void)bCurrent;
    }
    virtual void RemoveChannel(int16_t iChan) { (void)iChan; }
    // The artist line (artistlabel, with its shade).
    virtual std::string artistCaption() const { return {}; }
    virtual void showArtistCaption(const std::string& text) { (void)text; }
    // The bit-rate label (lblBitRate) and the scrolling line's text (UCST).
    virtual std::string bitRateCaption() const { return {}; }
    virtual std::string scrollCaption() const { return {}; }
    // The list's selected row: its text followed by its title.
    virtual std::string selectedItemLine() const { return {}; }
    // Shows or hides the shuffle label (lblShuffle); the library hides it
    // when it starts a radio.
    virtual void setShuffleLabelVisible(bool visible) { (void)visible; }
};

}  // namespace shell
