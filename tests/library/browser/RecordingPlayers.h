#pragma once

#include <string>
#include <vector>

#include "core/settings.h"
#include "library/browsehistory.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace testsupport {

// Players that only note what the library asks of them, in one shared list
// ("playmp3.ReShow", "playmovie.doquit", ...). Made after the library, they
// are found by name as the real ones are.
struct RecordingAudioPlayer : shell::AudioPlayerScreen {
    explicit RecordingAudioPlayer(std::vector<std::string>& calls) : calls_(calls) {}
    void ReShow() override { shown("playmp3.ReShow"); }
    void ReDisplay() override { shown("playmp3.ReDisplay"); }
    void doquit() override { calls_.push_back("playmp3.doquit"); }

    // What the player would find when it takes over.
    std::string historyAtShow;
    bool busyAtShow = false;

private:
    void shown(const char* call) {
        calls_.push_back(call);
        historyAtShow = library::ReadBrowseHistory(false);
        busyAtShow = core::settings().IsBusy;
    }
    std::vector<std::string>& calls_;
};

struct RecordingVideoPlayer : shell::VideoPlayerScreen {
    explicit RecordingVideoPlayer(std::vector<std::string>& calls) : calls_(calls) {}
    void ReShow() override { calls_.push_back("playmovie.ReShow"); }
    void doquit() override { calls_.push_back("playmovie.doquit"); }

private:
    std::vector<std::string>& calls_;
};

}  // namespace testsupport
