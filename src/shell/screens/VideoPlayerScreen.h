#pragma once

#include <cstdint>
#include <string>

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace shell {

// The DVD control's menu keys, as the remote uses them.
class DvdMenu {
public:
    virtual void uparrow() = 0;
    virtual void downarrow() = 0;
    virtual void enterbutton() = 0;
    virtual void menu(int16_t m) = 0;
    virtual int32_t GetCurrentDomain() = 0;

protected:
    ~DvdMenu() = default;
};

// The video player, form "playmovie". Unlike the other screens it is
// unloaded by its own doquit; the next hand-over makes it afresh.
class VideoPlayerScreen : public ScreenForm {
public:
    VideoPlayerScreen() : ScreenForm(core::form::kVideoPlayer) {}
    bool PlayDVD = false;
    std::string PlaylistFilename;
    int16_t Listpos = 0;
    int32_t CurrentPosition = 0;
    int32_t VolumeSerial = 0;
    bool ResumePlaying = false;
    // The file or DVD is paused; the library's pause button shows it.
    bool Paused = false;
    // Ticks without activity near the bars; 0 brings them into view (the
    // remote dispatcher sets it on every command).
    int16_t Hider = 0;

    // Pauses the video file or DVD that plays; true when it paused one
    // (false when nothing played or it was paused already).
    virtual bool PauseIt() { return false; }
    virtual void UnPauseIt() {}
    // Starts the DVD or the current movie from its beginning.
    virtual void Play() {}
    virtual void Swap() {}
    virtual void domute() {}
    virtual void FF_Click(int32_t increment = 0) { (void)increment; }
    virtual void RW_Click(int32_t increment = 0) { (void)increment; }
    // The DVD control, for the remote's menu keys; nullptr without one.
    virtual DvdMenu* dvd() { return nullptr; }
};

}  // namespace shell
