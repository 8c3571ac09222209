/*
 * Answers the messages sent to the dxamp window and drives the player from them. handle sorts a
 * message into a request, a command or a file to add; play, the skip commands and the end of a
 * track all lead to startAt, which finds an entry the player accepts. state_, playing_ (the row
 * started, -1 when stopped) and the playlist's own position are kept apart, since selecting a row
 * does not start it. The player reports back through callbacks set in the constructor.
 */
#include "dxamp/mainwindow.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "dxamp/cdtrack.h"
#include "dxamp/listfile.h"
#include "dxamp/log.h"
#include "dxamp/player.h"
#include "platform/drives/Drives.h"
#include "playerlink/protocol.h"

namespace dxamp {

namespace {

constexpr int32_t kEqFlat = 31;

}  // namespace

MainWindow::MainWindow(Player& player, const WinampSettings& settings,
                       std::optional<std::string> visualisation, uint32_t seed)
    : player_(player), settings_(settings), visualisation_(std::move(visualisation)), playlist_(seed) {
    eq_.fill(kEqFlat);
    playlist_.setShuffle(settings_.shuffle);
    // Settings hold 0 to 255, the player takes a percentage: 51 becomes 20.
    player_.setVolume(settings_.volume * 100.0 / 255.0);
    // The callbacks hold this object's address, so it must still exist whenever the player calls
    // them.
    player_.onEnded = [this](Player::End end) { onEnded(end == Player::End::Finished); };
    player_.onVisualisationClosed = [this] { visualising_ = false; };
}

int32_t MainWindow::handle(const ipc::Message& m) {
    switch (m.msg) {
        case ipc::kWmUser:
            // The request's id travels in lParam and its data in wParam.
            return request(m.lParam, m.wParam);
        case ipc::kWmCommand:
            command(m.wParam);
            return 0;
        case ipc::kWmClose:
            // A window asked to close closes as the close command closes it.
            command(kClose);
            return 0;
        case ipc::kWmCopyData:
            if (m.wParam == kCopyAddFile && !m.text.empty()) {
                addFile(m.text);
                // handOver in the sending dxamp takes any answer but 1 as a refusal. The answer
                // does not depend on how many entries were added.
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

// Returns how many entries were appended: a list file is expanded into its entries, while any
// other path counts as one, without a check that it exists.
int32_t MainWindow::addFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) {
        return 0;
    }
    if (isListFile(absolute)) {
        auto entries = readListFile(absolute);
        for (auto& e : entries) {
            playlist_.append(std::move(e));
        }
        // The strings were moved out, but the vector keeps its size, so the count is still right.
        return static_cast<int32_t>(entries.size());
    }
    playlist_.append(absolute.lexically_normal().string());
    return 1;
}

int32_t MainWindow::request(int32_t id, int32_t data) {
    switch (id) {
        case kGetVersion:
            return kVersion;
        case kClearPlaylist:
            // Stops first, so that playing_ does not keep pointing at a row that is about to go.
            stopPlayback();
            playlist_.clear();
            return 0;
        case kGetPlayState:
            return state_ == State::Playing  ? kStatePlaying
                   : state_ == State::Paused ? kStatePaused
                                             : kStateStopped;
        case kGetOutputTime:
            // Data 1 asks for the length in seconds, 0 for the position in milliseconds.
            return data == 1 ? lengthSeconds() : data == 0 ? positionMs() : 0;
        case kJumpToTime:
            if (state_ != State::Stopped) {
                player_.seekTo(std::max(data, 0) / 1000.0);
            }
            return 0;
        case kSetListPosition:
            playlist_.select(data);
            return 0;
        case kSetVolume:
            player_.setVolume(std::clamp(data, 0, 255) * 100.0 / 255.0);
            return 0;
        case kSetBalance: {
            int32_t b = std::clamp(data, 0, 255);
            // The upper half of the byte stands for negative values: 100 stays 100, 200 becomes
            // -55, and both 0 and 255 give 0.
            player_.setBalance(b <= 127 ? b : b - 255);
            return 0;
        }
        case kGetListPosition:
            return playlist_.position();
        case kGetInfo:
            return data == 1 && state_ != State::Stopped ? player_.bitrate() : 0;
        case kGetEqData:
            if (data < 0 || data >= static_cast<int32_t>(eq_.size())) {
                return 0;
            }
            // Remembered for kSetEqData, which carries only a value and writes to the band read
            // last. It is stored after the range check because that write indexes without one.
            eqBand_ = data;
            return eq_[static_cast<size_t>(data)];
        case kSetEqData:
            eq_[static_cast<size_t>(eqBand_)] = std::clamp(data, 0, 63);
            return 0;
        default:
            return 0;
    }
}

void MainWindow::command(int32_t id) {
    switch (id) {
        case kPlay:
            play();
            break;
        case kPause:
            if (state_ == State::Playing) {
                player_.setPaused(true);
                state_ = State::Paused;
            }
            break;
        case kStop:
            stopPlayback();
            break;
        case kNext:
        case kPrevious:
            if (playlist_.empty()) {
                break;
            }
            id == kNext ? playlist_.next() : playlist_.previous();
            // When stopped, only the selection moves; when paused, the new track starts playing.
            if (state_ != State::Stopped) {
                startAt(playlist_.position());
            }
            break;
        case kBack5s:
        case kForward5s:
            if (state_ != State::Stopped) {
                player_.seekBy(id == kBack5s ? -5.0 : 5.0);
            }
            break;
        case kToggleShuffle:
            playlist_.setShuffle(!playlist_.shuffle());
            break;
        case kToggleVisualisation:
            toggleVisualisation();
            break;
        case kPreferences:
            log("there is no preferences window: dxamp takes its settings from winamp.ini");
            break;
        case kClose:
            stopPlayback();
            if (onClose) {
                onClose();
            }
            break;
        default:
            break;
    }
}

void MainWindow::play() {
    if (playlist_.empty()) {
        return;
    }
    // Resumes only if the paused row is still the selected one. In other cases, also while already
    // playing, the selected track starts from its beginning.
    if (state_ == State::Paused && playing_ == playlist_.position() && player_.active()) {
        player_.setPaused(false);
        state_ = State::Playing;
        return;
    }
    failures_ = 0;
    startAt(playlist_.position());
}

void MainWindow::startAt(int32_t index) {
    // One try per entry at most, as with repeat on a list of refused entries might never run out.
    // With three entries of which two are refused, the third try plays; an empty list goes
    // straight to stopPlayback.
    for (int32_t tries = 0; tries < playlist_.size(); ++tries) {
        playlist_.select(index);
        // False means refused at once; a track that fails later arrives through onEnded.
        if (playEntry(playlist_.entry(index))) {
            state_ = State::Playing;
            playing_ = index;
            return;
        }
        auto next = playlist_.advance(settings_.repeat);
        if (!next) {
            break;
        }
        index = *next;
    }
    stopPlayback();
}

bool MainWindow::playEntry(const std::string& entry) {
    if (!isCdTrack(entry)) {
        return player_.play(entry);
    }
    // A CD track is played from the disc in the drive its path lies on.
    auto track = cdTrackNumber(entry);
    auto& system = drives::system();
    const std::string root = system.driveOf(entry);
    std::string device;
    for (const auto& d : system.list()) {
        if (d.root == root && d.type == drives::DriveType::Optical) {
            device = d.device;
        }
    }
    // The number is missing when the name is not like "Track03.cda"; the device is empty when no
    // optical drive has this root.
    if (!track || device.empty()) {
        log("cannot play " + entry + ": not a track of a disc in an optical drive");
        return false;
    }
    return player_.playCdTrack(device, *track);
}

void MainWindow::stopPlayback() {
    if (player_.active()) {
        player_.stop();
    }
    state_ = State::Stopped;
    playing_ = -1;
}

void MainWindow::onEnded(bool finished) {
    // An end reported after a stop must not start the next track.
    if (state_ == State::Stopped) {
        return;
    }
    // Counts failures in a row. In a list of three, the third failure stops playback instead of
    // going round again under repeat; one finished track sets the count back to 0.
    failures_ = finished ? 0 : failures_ + 1;
    if (failures_ >= playlist_.size()) {
        stopPlayback();
        return;
    }
    if (!settings_.playlistAdvance) {
        // Without advance, repeat means this track again.
        if (settings_.repeat && finished && playing_ >= 0) {
            startAt(playing_);
        } else {
            stopPlayback();
        }
        return;
    }
    auto next = playlist_.advance(settings_.repeat);
    if (!next) {
        stopPlayback();
        return;
    }
    startAt(*next);
}

void MainWindow::toggleVisualisation() {
    if (!visualisation_) {
        log("no display: the visualisation has nowhere to show");
        return;
    }
    bool on = !visualising_;
    // An empty name switches it off. The flag changes only when the player agrees, so it keeps
    // matching what is shown.
    if (player_.setVisualisation(on ? *visualisation_ : std::string())) {
        visualising_ = on;
    }
}

// Gives -1 when stopped and 0 while the player has no position yet.
int32_t MainWindow::positionMs() const {
    if (state_ == State::Stopped) {
        return -1;
    }
    auto seconds = player_.position();
    if (!seconds || *seconds < 0) {
        return 0;
    }
    // Capped before the cast, because converting a double beyond the int32_t range is undefined.
    return static_cast<int32_t>(std::min(*seconds * 1000.0, 2147483647.0));
}

// Gives -1 when stopped or when the length is unknown, and 0 while the file is opening.
int32_t MainWindow::lengthSeconds() const {
    if (state_ == State::Stopped) {
        return -1;
    }
    if (!player_.loaded()) {
        return 0;  // still opening
    }
    auto seconds = player_.duration();
    if (!seconds || *seconds <= 0) {
        return -1;
    }
    // A track of 0.4 seconds gives 1, since 0 already means still opening.
    return std::max(1, static_cast<int32_t>(std::min(*seconds, 2147483647.0)));
}

}  // namespace dxamp
