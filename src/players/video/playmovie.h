#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/HeldTouch.h"
#include "platform/event/Timer.h"
#include "platform/media/DvdPlayer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "players/dvd/DVD.h"
#include "players/video/MediaPlayer.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace core {
class cVolume;
}
namespace event {
class EventLoop;
}

namespace players {

// The video player screen: video files of a list, or the DVD in the drive.
// Unlike the other screens it is unloaded by its own doquit and made afresh
// by the next hand-over.
//
// Entry in playmovie_entry.cpp, the list and Play in playmovie_play.cpp,
// leaving and the resume state in playmovie_leave.cpp, the bar timer in
// playmovie_timer.cpp, transport in playmovie_transport.cpp, volume in
// playmovie_volume.cpp, keys and the wheel in playmovie_keys.cpp, the layout
// in playmovie_layout.cpp.
class playmovie : public shell::VideoPlayerScreen {
public:
    // Players made by media::system() unless given (tests give fakes).
    explicit playmovie(event::EventLoop& loop, std::unique_ptr<media::VideoPlayer> video = nullptr,
                       std::unique_ptr<media::DvdPlayer> dvd = nullptr);
    ~playmovie() override;

    // --- Public fields other than the hand-over's (VideoPlayerScreen) ---
    std::string MovieFileName;
    int16_t TSButtonRepeat = 0;
    bool IRHider = false;

    // --- Entering, playing and leaving ---
    void ReShow() override;
    void doquit() override;
    void Swap() override;
    void Play() override;
    void LoadPlaylist();
    void DoLayout() override;

    // --- Transport, volume, keys ---
    void domute() override;
    void VolUp() override;
    void VolDown() override;
    void NextMovie();
    void PreviousMovie();
    void FF_Click(int32_t increment = 0) override;
    void RW_Click(int32_t increment = 0) override;
    bool PauseIt() override;
    void UnPauseIt() override;
    void MoveBack() override;
    void MoveAhead() override;
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void MouseHelper1_MouseWheel(int32_t amount);
    void Image4_Click();
    // The touch buttons: rewind (3), forward (5), volume down (8) and up (9)
    // held; main menu (6) and library (7) tapped.
    void Image3_MouseDown();
    void Image3_MouseUp();
    void Image5_MouseDown();
    void Image5_MouseUp();
    void Image6_Click();
    void Image7_Click();
    shell::DvdMenu* dvd() override { return &DVD1; }
    void Timer1_Timer();
    void MediaPlayer1_EndOfStream();

    // Windows ending (SIGTERM, logind): reason 2 saves the resume state.
    void Form_QueryUnload(int reason);
    void Form_Activate();

    // Where the cursor is, in screen pixels: the bar timer's activity.
    std::function<ui::Point()> CursorPosition;

    // --- Controls, back to front ---
    ui::Frame Frame3;
    MediaPlayer MediaPlayer1;
    DVD DVD1;
    ui::Frame frmInfoBar;
    ui::ImageControl Image1;
    ui::Label lbFileTitle;
    ui::Label Vol;
    ui::Label LbFileName;
    ui::Frame frmButtonBar;
    ui::ImageControl Image2;
    ui::ImageControl Image3;
    ui::ImageControl Image4;
    ui::ImageControl Image5;
    ui::ImageControl Image6;
    ui::ImageControl Image7;
    ui::ImageControl Image8;
    ui::ImageControl Image9;
    ui::Frame Frame4;
    ui::ImageControl imgLoading;
    event::Timer Timer1;

    // --- Private state, public for the tests as the other screens keep it ---
    std::vector<std::string> MovieList;
    ui::Picture PausePic, PlayPic;
    bool DVDScanning = false;
    bool Quitting = false;
    int32_t VolumeBeforeMute = 0;
    bool IsMuted = false;
    bool MuteFading = false;
    int16_t MuteStepDelay = 50;
    // Held touch button (controls::held): vol up, vol down, forward, rewind.
    int32_t HeldButton = controls::held::kNone;
    int32_t LastCursorY = 0;
    bool BarsShown = false;
    bool KeyPaused = false;
    // Screen rectangles of the bars in view, and their tops in view.
    ui::Rect InfoBarRect, ButtonBarRect;
    int32_t InfoBarTop = 0;
    int32_t ButtonBarTop = 0;

    // The buttons Timer1 repeats while held; the volume buttons take no
    // step on a tap, forward and rewind move once.
    controls::HeldTouch volUpTouch{HeldButton, controls::held::kVolumeUp, {}};
    controls::HeldTouch volDownTouch{HeldButton, controls::held::kVolumeDown, {}};
    controls::HeldTouch forwardTouch{HeldButton, controls::held::kForward, {.repeatCount = &TSButtonRepeat}};
    controls::HeldTouch rewindTouch{HeldButton, controls::held::kRewind, {.repeatCount = &TSButtonRepeat}};
    // Listpos holds the index Play found (from 0), not the handed-over
    // number (from 1).
    bool ListposIsIndex = false;

    core::cVolume& volu();
    event::EventLoop& loop() const noexcept { return loop_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseWheel(int amount) override;

private:
    void wireControls();
    void StopAndSave();
    void SaveVideoData();
    void FindCurrentMovie();
    // The file branch of Play, from the title on.
    void playFile();
    // The volume text of Vol.
    void showVolume();
    // A text in Vol, its right edge kept.
    void setVolumeCaption(const std::string& text);
    // Image4 with the pause or the play picture; a picture the skin lacks
    // leaves the one it shows.
    void showPlayButton(const ui::Picture& picture);
    // The timer brings the bars in or takes them out: for a disc, slid, or
    // placed without animation.
    void barsDvd(bool bringIn, bool takeOut);
    void barsSliding(bool bringIn, bool takeOut);
    void barsPlaced(bool bringIn, bool takeOut);
    void barsOut();
    void heldButtonStep();
    void discWatchStep();

    event::EventLoop& loop_;
    std::unique_ptr<core::cVolume> volu_;
};

}  // namespace players
