#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/HeldTouch.h"
#include "controls/UCBlitBox.h"
#include "controls/UCListBox.h"
#include "controls/UCScrollText.h"
#include "platform/event/Timer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace core {
class cVolume;
class cWinamp;
struct XMChannel;
}  // namespace core
namespace event {
class EventLoop;
}
namespace ui {
class InputHook;
}
namespace radio {
enum class ButtonPicture;
}

namespace players {

// The FM seek, in ScanMode: a seek runs until a stereo station comes in, then
// the tuner settles for two seconds (also while a held FF or RW fine-tunes).
namespace scanmode {
inline constexpr int32_t kIdle = 0;
inline constexpr int32_t kSeekUp = 1;
inline constexpr int32_t kSeekDown = 2;
inline constexpr int32_t kSettle = 3;
}  // namespace scanmode

// The audio player screen: the play queue through the player program, FM
// and XM radio. Loaded hidden at start-up, brought to the front by the main
// menu and the library (ReShow, ReDisplay).
//
// Construction in playmp3.cpp, entry in playmp3_entry.cpp, leaving in
// playmp3_leave.cpp, the resume state in playmp3_resume.cpp, the radio side in
// playmp3_radio.cpp, the list in playmp3_queue.cpp and playmp3_queue_radio.cpp,
// acting on a row in playmp3_runok.cpp, the status timer in playmp3_timer.cpp
// with its housekeeping pass and status poll in playmp3_passes.cpp, the
// now-playing texts in playmp3_nowplaying.cpp, the cover in playmp3_cover.cpp,
// transport in playmp3_transport.cpp, the pop-up bar in playmp3_popup.cpp,
// volume in playmp3_volume.cpp, favourites and shuffle in
// playmp3_favorites.cpp, keys and the visualisation in playmp3_keys.cpp and
// playmp3_vis.cpp, the skin in playmp3_skin.cpp, the layout in
// playmp3_layout.cpp and playmp3_layout_bars.cpp.
class playmp3 : public shell::AudioPlayerScreen {
public:
    explicit playmp3(event::EventLoop& loop);
    ~playmp3() override;

    // --- Fields other screens read or set are in AudioPlayerScreen ---
    // Working state of single procedures, public as the other screens see it.
    int32_t ScanMode = scanmode::kIdle;
    int32_t ScanTweakTimeout = 0;
    int32_t RadioCount = 0;
    int16_t TSButtonRepeat = 0;
    bool ReDrawAllBlits = false;
    int32_t ReDrawAllBlitsCount = 0;
    bool bUnHookMouse = false;
    int32_t PressedKeyCode = 0;
    bool KeyHasBeenPressed = false;

    // The mixer object, made on first use.
    core::cVolume& volu();

    // --- Entering and leaving (playmp3_entry.cpp) ---
    void ReShow() override;
    void ReDisplay() override;
    void doquit() override;
    void Swap() override;

    // --- Resume state (playmp3_resume.cpp) ---
    void SaveAudioData(int32_t thisMediaType = 0) override;
    void SwitchToAudio() override;
    // Whether SwitchToAudio would resume: the queue file is there. The source
    // button asks before it turns the radio off.
    bool CanSwitchToAudio() const;

    // --- The list (playmp3_queue.cpp) ---
    void LoadPlaylist() override;

    // --- Acting on rows (playmp3_runok.cpp) ---
    void runok(bool SkipGetFunction = false) override;
    void MoveUp() override;
    void MoveDown() override;
    void PgUp() override;
    void PgDn() override;
    int32_t ListSelection() const override;

    // --- Now playing (playmp3_nowplaying.cpp) ---
    void showvol();
    // Draws the text in the scrolling title in the skin's title style.
    void ScrollTitle(const std::string& text);

    // --- Cover and media-type picture (playmp3_cover.cpp) ---
    void SetMediaTypeIcon() override;
    // The cover box's one drawing call, at the box's place over the background.
    void DrawCover(const std::string& file);
    void DrawCover(const ui::Picture& picture);
    // The skin re-application's step for the player (playmp3_skin.cpp).
    void ApplySkin() override;

    // --- Transport (playmp3_transport.cpp) ---
    void MoveBack() override;
    void MoveAhead() override;
    void DoPlay() override;
    void DoPause() override;
    void DoFF(const std::string& sRemoteType = {}) override;
    void DoRW(const std::string& sRemoteType = {}) override;
    void TSPopUpMenuBtn_Click();

    // --- Volume (playmp3_volume.cpp) ---
    void VolUp() override;
    void VolDown() override;
    void domute() override;
    void MuteLine(int16_t iLine, bool bSetMuteState = false) override;
    void UnMuteLine(int16_t iLine) override;
    void RestoreMuteState(int16_t iLine) override;
    void MouseHelper1_MouseWheel(int32_t amount);

    // --- Favourites and shuffle (playmp3_favorites.cpp) ---
    void setshuffle() override;
    void setShuffleLabelVisible(bool visible) override { lblShuffle.setVisible(visible); }
    void AddToFavorites();
    void AddFavKBIR() override;

    // --- Keys and the visualisation (playmp3_keys.cpp, playmp3_vis.cpp) ---
    void DoVis() override;
    void ExitVisByMouse();
    void HandleKey(int32_t KeyCode);

    // --- Layout (playmp3_layout.cpp) ---
    void DoLayout() override;

    // --- The radio side (the entry's radio branches in playmp3_radio.cpp;
    // the radio modes in playmp3_fm.cpp, playmp3_xm.cpp, the source button in
    // playmp3_modebutton.cpp) ---
    void RemoveChannel(int16_t iChan) override;
    void UpdateChanInfo(int16_t iChan, bool bCurrent = false) override;
    std::string artistCaption() const override { return artistlabel.caption(); }
    std::string bitRateCaption() const override { return lblBitRate.caption(); }
    std::string scrollCaption() const override { return UCST.Text(); }
    std::string selectedItemLine() const override {
        return UCListBox.GetSelectedItemText() + UCListBox.GetSelectedItemTitle();
    }
    void showArtistCaption(const std::string& text) override {
        artistlabel.setCaption(text);
        ArtistShade.setCaption(text);
    }
    void TSRadio2MP3Btn_Click() override;
    void showLoading(bool visible) override;
    void SwitchToXM();
    void SwitchToFM();
    void FineTuneUp();
    void FineTuneDown();
    void TurnOffRadio() override;
    void SetPlayerButton();

    // --- Controls, back to front ---
    ui::ImageControl Image8;
    ui::ImageControl picFILLER;
    controls::UCListBox UCListBox;
    controls::UCScrollText UCST;
    controls::UCBlitBox imgCoverArt;
    ui::Label ArtistShade;
    ui::Label artistlabel;
    ui::Label lblBitRate;
    ui::Label TrackTimeShade;
    ui::Label TrackTimeLabel;
    ui::Label lbPlayListTitle;
    ui::Label Vol;
    ui::Label Label1;
    ui::Label lblShuffle;
    ui::ImageControl TSRunOkBtn;
    ui::ImageControl TSPauseBtn;
    ui::ImageControl TSRewindBtn;
    ui::ImageControl TSFastForwardBtn;
    ui::ImageControl TSVolUpBtn;
    ui::ImageControl TSVolDownBtn;
    ui::ImageControl TSPopUpMenuBtn;
    ui::ImageControl TSRadio2MP3Btn;
    ui::ImageControl Image12;
    ui::Frame frmUpperBar;
    ui::ImageControl picUpperBar;
    ui::ImageControl TSshuffleBtn;
    ui::ImageControl TSAddFavBtn;
    ui::ImageControl TSVisBtn;
    ui::Frame frmBottomBar;
    ui::ImageControl picBottomBar;
    ui::ImageControl TSswmpBtn;
    ui::ImageControl TSdoQuitBtn;
    ui::ImageControl TSextAppBtn;
    ui::ImageControl TSGPSbtn;
    ui::Label lbLoading;
    ui::Frame Frame1;
    ui::ImageControl imgLoading;

    // Row pictures (never shown themselves).
    ui::Picture WMApic1, CDApic1, MP3pic1, picChanIcon;
    // The button pictures the layout loads.
    ui::Picture AddFavSelPic, RwSelPic, PlaySelPic, FfSelPic, RwPic, PlayPic, FfPic, ShuffleSelPic, MenuPic,
        PauseSelPic, PausePic, VupPic, VupSelPic, VdownPic, VdownSelPic, BackgroundPic;

    event::Timer Timer2;
    event::Timer tmrPhatB;

    // --- Private state several procedures share ---
    // Soft mute: domute, MuteLine and RestoreMuteState set it (the entry sets
    // the fade's step delay); VolUp, VolDown and the housekeeping pass read it.
    struct SoftMute {
        bool IsMuted = false;
        bool MuteFading = false;
        int16_t MuteStepDelay = 1;
        // The level before the mute, and one saved mute state per mixer
        // line (1 line-in, 2 CD, 3 microphone, 4 master).
        int32_t VolumeBeforeMute = 0;
        bool SavedLineMute[5] = {};
    } softMute;
    // Status poll: the status timer counts its ticks and polls on the tenth;
    // a seek asks for the poll now and for the position again, which the
    // poll reads (playmp3_timer.cpp, playmp3_passes.cpp).
    struct StatusPoll {
        int32_t StatusTick = 1;
        bool PollStatusNow = false;
        bool ResyncPosition = false;
        double TrackStartTimer = 0;
    } poll;
    // Cover rotation: ShowCoverArt fills the pictures, the layout restarts the
    // count, the housekeeping pass counts it and shows the next picture.
    struct CoverRotation {
        std::vector<std::string> CoverPics;
        int32_t CoverPicIndex = 0;
        int32_t CoverCycle = 0;
    } coverRotation;
    int32_t VolShownAt = 0;
    int32_t PlayingRow = 0;
    bool LoadingChannelList = false;
    // The entry found no FM tuner to open.
    bool FMTunerMissing = false;
    int32_t FrontRoundsLeft = 0;
    // Held touch: the touch controls' press and release handlers
    // (playmp3_transport.cpp, playmp3_volume.cpp, the list's paging in
    // playmp3_runok.cpp) set it; the status timer repeats by HeldButton.
    // DoFF, DoRW, VolUp and VolDown mark their own control stepped, so that
    // its release is no tap; the timer marks a held FF or RW that fine-tunes
    // the radio.
    struct HeldTouchState {
        explicit HeldTouchState(playmp3& form);
        // controls::held: vol up, vol down, FF, RW, page up, page down.
        int32_t HeldButton = controls::held::kNone;
        controls::HeldTouch volUp, volDown, forward, rewind, pageUp, pageDown;
    } heldTouch{*this};
    // The pop-up bar is sliding; a tap meanwhile is not taken.
    bool PopUpSliding = false;
    // The visualisation's window and the hooks while it shows.
    int32_t VisHwnd = 0;
    // The player program's window when the visualisation started; another
    // one later means the supervisor started the program afresh meanwhile.
    int32_t visPlayerWindow_ = 0;
    int32_t LastKeyDown = 0;
    // The installed hooks (hKeyboardHook in the settings store is 1 while
    // the keyboard hook is in).
    std::unique_ptr<ui::InputHook> keyboardHook_;
    std::unique_ptr<ui::InputHook> mouseHook_;
    // The layout's figures other procedures read.
    int32_t LayoutHeight = 0;
    // Entry (ReShow, ReDisplay) is running. A doquit that comes meanwhile
    // (the list load giving up on the player program, the supervisor) is
    // kept in quitAfterEntry and carried out once the list load returns,
    // instead of the entry showing an idle player.
    bool Entering = false;
    bool quitAfterEntry = false;
    // Counts the doquits carried out; a soft mute's fade ends when one
    // comes while it runs.
    uint32_t quitsDone_ = 0;
    // A press of the source button is running: its mode entry keeps input
    // blocked through its pop-up pause, after its list load cleared the guard.
    bool ModePressRunning = false;

    // Seconds since midnight on the loop's wall clock.
    int32_t timeOfDaySeconds() const;
    // The loop's clock in seconds since midnight with fractions (Timer).
    double Timer() const;
    // The skin folder and the screen background picture.
    std::string skinFolder() const;
    std::string backgroundPath() const;
    // The controller of the player program, the start-up's; nullptr
    // before the start-up made it.
    core::cWinamp* winamp() const;
    event::EventLoop& loop() const noexcept { return loop_; }

    // --- Private procedures, by file ---
    // playmp3_entry.cpp
    void enterFilesMode();
    void showShuffleButton();
    void showPauseButton();
    // playmp3_leave.cpp
    void switchingform();
    // A missing or empty queue: back to the main menu, the player unused.
    void leaveWithoutQueue();
    // The doquit kept during the entry, carried out.
    void quitFromEntry();
    // playmp3_resume.cpp: closes the pop-up bars a second after a touch on them.
    void closePopUpBars();
    // Draws a text in the title as the heading (skin colour and font, over
    // the background picture at UCST's place).
    void scrollHeading(const std::string& text);
    // playmp3_radio.cpp: the radio branches of the entry and leaving.
    void enterXMMode();
    void enterFMMode();
    void standbyXM();
    // playmp3_fm.cpp, playmp3_xm.cpp: the tuned channel's texts, the now-playing push
    // to the screen in front only, and the source button's pictures.
    void showChannelPlaying(int16_t iChan, const core::XMChannel& info);
    void pushToScreenInFront();
    void setModeButton(radio::ButtonPicture picture);
    void SetModeButtonFM();
    void SetModeButtonXM();
    void SetModeButtonPlayer();
    void showModeButton(const char* file);
    // playmp3_queue.cpp, playmp3_queue_radio.cpp: the rows of each mode;
    // loadFileRows is false when the player program never played and the
    // screen was left.
    void AddTrackRow(int16_t n, const std::string& artist, const std::string& title, const std::string& path);
    bool loadFileRows();
    void loadChannelRows(bool fromFile);
    void loadPresetRows();
    // The FM list's row of the station at `mhz`, whichever decimal point its
    // line was written with; -1 when none is listed.
    int32_t presetRow(double mhz) const;
    // After a tuning step: the row of the station tuned, when it is listed,
    // becomes the one marked and selected, as the list follows the track in
    // files mode.
    void followTunedStation();
    // playmp3_runok.cpp: runok's branch of each mode.
    void playRow();
    void tuneChannel(int16_t ch);
    void tunePreset(const std::string& freqText);
    void UCListBox_Click();
    void UCListBox_StartPaging(int32_t& Direction);
    void UCListBox_StopPaging();
    // playmp3_timer.cpp
    void Timer2_Timer();
    // The tick's FM tuner access, its housekeeping pass (true when it left
    // the screen) and its status poll.
    void tunerStep();
    void showFrequency();
    bool housekeepingPass();
    void statusPoll();
    // playmp3_nowplaying.cpp
    void UpdateScreen();
    void FitArtistLabel(const std::string& text);
    void PushNowPlaying();
    // playmp3_cover.cpp
    void ShowCoverArt(const std::string& Key);
    void ShowNextCover();
    // playmp3_keys.cpp
    void tmrPhatB_Timer();
    // playmp3_transport.cpp and playmp3_popup.cpp: the touch buttons
    void TSRewindBtn_MouseDown();
    void TSRewindBtn_MouseUp();
    void TSFastForwardBtn_MouseDown();
    void TSFastForwardBtn_MouseUp();
    void TSRunOkBtn_MouseDown();
    void TSRunOkBtn_MouseUp();
    void TSPauseBtn_Click();
    void TSGPSbtn_Click();
    void TSVisBtn_Click();
    void TSswmpBtn_Click();
    void TSdoQuitBtn_Click();
    void TSextAppBtn_Click();
    void TSshuffleBtn_Click();
    void TrackTimeLabel_Click();
    void Image12_Click();
    // Shows the skin's picture `file` on `button`, repainted; false, and the
    // button unchanged, when the skin lacks it.
    bool showSkinPicture(ui::ImageControl& button, const char* file);
    // playmp3_volume.cpp: the held volume buttons
    void TSVolUpBtn_MouseDown();
    void TSVolUpBtn_MouseUp();
    void TSVolDownBtn_MouseDown();
    void TSVolDownBtn_MouseUp();
    // playmp3_favorites.cpp
    void TSAddFavBtn_Click();
    // playmp3_vis.cpp
    void RemoveKeyboardHook();
    // The hooks' procedures: what the system-wide hooks see while the
    // visualisation has the focus.
    void KeyboardHookProc(int32_t vkCode, int32_t flags);
    void MouseHookProc(int32_t message);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_MouseWheel(int amount) override { MouseHelper1_MouseWheel(amount); }

private:
    // Wires the controls' events to the handlers (each file wires its own).
    void wireTransport();
    void wireVolume();
    void wireFavorites();
    void wireKeys();

    // The two halves of DoVis (playmp3_vis.cpp).
    void enterVis(core::cWinamp& amp);
    void exitVis(core::cWinamp* amp);

    // The layout's steps (playmp3_layout*.cpp).
    void layoutPictures();
    void layoutLoadingCover();
    void layoutBackground();
    void layoutLabels();
    void layoutTouchBars();
    void layoutStatusAndList();

    // Label1 holds the favourites notice: the status timer's clock leaves it
    // for its second (AddToFavorites sets it, housekeepingPass reads it).
    bool noticeUp_ = false;
    // The tuner settles while messages run: a tick that comes meanwhile is
    // skipped (tunerStep sets it, Timer2_Timer reads it).
    bool tunerSettling_ = false;

    event::EventLoop& loop_;
    std::unique_ptr<core::cVolume> volu_;
};

// The volume overlay's text: "      Volume : " and the level as a whole
// percentage of the maximum (core::VolumePercent).
std::string VolumeCaption(int32_t level, int32_t maximum);

}  // namespace players
