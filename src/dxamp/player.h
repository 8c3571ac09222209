#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/io/UniqueFd.h"
#include "platform/ipc/Protocol.h"
#include "platform/mpv/Handle.h"

namespace event {
class EventLoop;
class FdWatch;
}  // namespace event

namespace dxamp {

// Plays one file at a time through libmpv. libmpv runs on its own threads;
// its wakeups only reach the loop through an eventfd, and its events are
// taken on the loop's thread.
class Player {
public:
    struct Options {
        std::string audioOutput;  // empty: libmpv's choice
        // For the visualisation's window; empty: libmpv's choice. X11's own
        // output needs no GPU and fills a screen without a window manager.
        // libmpv's choice tries the GPU outputs first for every new window;
        // where they fail (no GPU, a virtual display) the process's X
        // connection breaks a few windows later, which ends the program,
        // and the output it falls back to does not fill the screen.
        std::string videoOutput = "x11";
    };

    // Throws mpv::Error when libmpv cannot be set up.
    Player(event::EventLoop& loop, const Options& options);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // How long a play command waits for its file to open. Well inside the
    // front end's reply bound: its next request queues behind this wait, and
    // a slow disk must not make that request time out and read as stopped.
    static constexpr std::chrono::milliseconds kOpenWait = ipc::kDefaultReplyTimeout / 4;

    // Starts a file from its beginning, waiting up to `bound` for it to
    // open; false when it could not be opened. A file still opening at the
    // bound goes on opening.
    bool play(const std::string& path, std::chrono::milliseconds bound = kOpenWait);
    // Starts track `track` of the audio disc in `device` (a drive, or a cue
    // sheet standing for one) as play() starts a file. The disc is one
    // stream whose chapters are its tracks: position, length and seeks count
    // from the track's start, and the track ends where the next begins.
    bool playCdTrack(const std::string& device, int track, std::chrono::milliseconds bound = kOpenWait);
    void stop();
    void setPaused(bool paused);
    // Seeks within the file; a seek before the file has opened waits for it.
    void seekTo(double seconds);
    void seekBy(double seconds);
    void setVolume(double percent);
    // -127 (left only) to 127 (right only).
    void setBalance(int balance);
    // Shows `filter` drawing the audio in a full-screen window of its own,
    // one window from file to file; empty: none, and the window goes at
    // once. False when libmpv refused it.
    bool setVisualisation(const std::string& filter);

    // A file is open or opening.
    bool active() const noexcept { return entry_ != 0; }
    // The file has opened: position and length are known.
    bool loaded() const noexcept { return loaded_; }
    std::optional<double> position() const;
    std::optional<double> duration() const;
    // Bit rate of the file in kbit/s; 0 when not known.
    int32_t bitrate() const;

    // The visualisation's window was closed by its user; playback goes on.
    std::function<void()> onVisualisationClosed;

    enum class End { Finished, Failed };
    // The open file ended by itself (not by stop() or another play()).
    std::function<void(End)> onEnded;

private:
    // Loads `url` with per-file `options` and waits as play() does; `what`
    // names it in the log.
    bool open(const std::string& url, const std::string& options, const std::string& what,
              std::chrono::milliseconds bound);
    void onWakeup() noexcept;
    void take(const mpv::Event& e);
    void chooseAudioAgain();
    // No file open any more, and no seek waiting for one.
    void forgetFile() noexcept;

    event::EventLoop& loop_;
    // Declared before the handle so it outlives the handle's wakeups.
    io::UniqueFd wakeFd_;
    mpv::Handle mpv_;
    std::unique_ptr<event::FdWatch> watch_;
    int64_t entry_ = 0;    // libmpv's play-list entry of the open file; 0 none
    int64_t started_ = 0;  // the entry libmpv last started opening
    bool loaded_ = false;
    bool opening_ = false;  // inside play(): endings are answered there, not through onEnded
    bool openFailed_ = false;
    std::optional<double> pendingSeek_;
    bool visualising_ = false;           // a drawing graph is set
    double trackStart_ = 0;              // a CD track's start in its disc's stream
    std::optional<double> trackLength_;  // set while a CD track plays
};

}  // namespace dxamp
