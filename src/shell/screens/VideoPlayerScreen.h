#pragma once

#include <cstdint>
#include <string>

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace shell {

// The video player, form "playmovie".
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

    // Pauses the video file or DVD that plays; true when it paused one
    // (false when nothing played or it was paused already).
    virtual bool PauseIt() { return false; }
    virtual void UnPauseIt() {}
};

}  // namespace shell
