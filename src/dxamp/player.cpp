#include "dxamp/player.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "dxamp/log.h"
#include "dxamp/visualisation.h"
#include "platform/drives/AudioDisc.h"
#include "platform/event/EventLoop.h"
#include "platform/event/FdWatch.h"
#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"

namespace dxamp {

namespace {

// Options that make libmpv a quiet, hidden engine: no configuration or
// scripts of the user's, no terminal or input bindings, no cover-art or
// video window, files opened as media only (never as play lists, see
// kFileOptions), and no failure when there is no sound card. A "media file"
// that is really a stream list (HLS, DASH, references inside a container)
// opens nothing else, and above all no network address: every entry here
// is local.
constexpr const char* kEngineOptions[][2] = {
    {"config", "no"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"vid", "no"},
    {"audio-display", "no"},
    {"force-window", "no"},
    {"keep-open", "no"},
    {"access-references", "no"},
    {"load-unsafe-playlists", "no"},
    {"demuxer-lavf-o", "protocol_whitelist=file"},
    {"audio-fallback-to-null", "yes"},
    {"audio-client-name", "dxamp"},
    {"title", "dxamp"},
    // Only the visualisation has a window; it fills the screen.
    {"fullscreen", "yes"},
    {"volume-max", "100"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"resume-playback", "no"},
};

// A file is opened by libavformat alone. Set per file, since a disc's
// stream needs libmpv's own demuxer for its tracks.
constexpr const char* kFileOptions = "demuxer=lavf";

constexpr double kSectorsPerSecond = 75.0;

constexpr uint64_t kObserveGraph = 1;

// A value for a per-file option list, quoted so that commas and "=" in it
// stay part of it.
std::string quoted(const std::string& value) {
    return "%" + std::to_string(value.size()) + "%" + value;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

}  // namespace

Player::Player(event::EventLoop& loop, const Options& options)
    : loop_(loop), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!wakeFd_) {
        runtime::throwErrno("eventfd()");
    }
    for (const auto& [name, value] : kEngineOptions) {
        try {
            mpv_.setOption(name, value);
        } catch (const mpv::Error& e) {
            // An option this libmpv does not know changes nothing we need.
            log(std::string("libmpv option ") + name + ": " + e.code().message());
        }
    }
    if (!options.audioOutput.empty()) {
        mpv_.setOption("ao", options.audioOutput);
        if (options.audioOutput == "null") {
            // Small buffers, so the null output runs like a device that starts at once.
            mpv_.setOption("audio-buffer", "0.05");
            mpv_.setOption("ao-null-buffer", "0.05");
        }
    }
    if (!options.videoOutput.empty()) {
        mpv_.setOption("vo", options.videoOutput);
    }
    mpv_.initialize();
    mpv_.requestLogMessages("error");
    // Closing the visualisation's window (WM_DELETE_WINDOW) takes the
    // drawing and the window away and nothing else: playback goes on.
    mpv_.command({"keybind", "CLOSE_WIN", "set force-window no; set lavfi-complex \"\""});
    mpv_.observe(kObserveGraph, "lavfi-complex", mpv::Handle::Format::String);
    const int fd = wakeFd_.get();
    mpv_.setWakeupCallback([fd] {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &one, sizeof one);
    });
    watch_ = std::make_unique<event::FdWatch>(loop_, fd, POLLIN, [this](short) { onWakeup(); });
}

Player::~Player() {
    watch_.reset();
    mpv_.setWakeupCallback({});
}

void Player::onWakeup() noexcept {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = ::read(wakeFd_.get(), &count, sizeof count);
    try {
        while (true) {
            mpv::Event e = mpv_.waitEvent(0);
            if (e.id == mpv::EventId::None) {
                break;
            }
            take(e);
        }
    } catch (const std::exception& e) {
        log(std::string("playback event: ") + e.what());
    }
}

void Player::take(const mpv::Event& e) {
    switch (e.id) {
        case mpv::EventId::LogMessage:
            log("libmpv " + e.logPrefix + ": " + e.logText.substr(0, e.logText.find_last_not_of('\n') + 1));
            break;
        case mpv::EventId::StartFile:
            started_ = e.playlistEntryId;
            break;
        case mpv::EventId::FileLoaded:
            if (started_ == entry_ && entry_ != 0) {
                loaded_ = true;
                if (pendingSeek_) {
                    double to = *pendingSeek_;
                    pendingSeek_.reset();
                    seekTo(to);
                }
            }
            break;
        case mpv::EventId::PropertyChange:
            if (e.property == "lavfi-complex" && e.value.string.empty() && visualising_) {
                // Its window was closed.
                visualising_ = false;
                chooseAudioAgain();
                if (onVisualisationClosed) {
                    onVisualisationClosed();
                }
            }
            break;
        case mpv::EventId::EndFile: {
            if (e.playlistEntryId != entry_ || entry_ == 0) {
                break;  // a file we already left
            }
            if (e.endReason == mpv::EndReason::Stop || e.endReason == mpv::EndReason::Quit) {
                break;
            }
            const bool finished = e.endReason == mpv::EndReason::Eof;
            if (!finished && e.error != 0) {
                log("playback failed: " + mpv::errorText(e.error));
            }
            if (e.endReason == mpv::EndReason::Redirect) {
                // The file was a play list that libmpv would have expanded; not ours to follow.
                mpv_.command({"stop"});
            }
            forgetFile();
            if (opening_) {
                openFailed_ = true;
            } else if (onEnded) {
                onEnded(finished ? End::Finished : End::Failed);
            }
            break;
        }
        default:
            break;
    }
}

void Player::forgetFile() noexcept {
    entry_ = 0;
    loaded_ = false;
    pendingSeek_.reset();
    trackStart_ = 0;
    trackLength_.reset();
}

bool Player::play(const std::string& path, std::chrono::milliseconds bound) {
    forgetFile();
    return open(path, kFileOptions, path, bound);
}

bool Player::playCdTrack(const std::string& device, int track, std::chrono::milliseconds bound) {
    forgetFile();
    const std::string what = "track " + std::to_string(track) + " of " + device;
    auto toc = drives::readAudioToc(device);
    const int index = toc ? track - toc->firstTrack : -1;
    if (!toc || index < 0 || index >= static_cast<int>(toc->trackStarts.size())) {
        log("cannot play " + what + ": no such track on an audio disc there");
        return false;
    }
    const auto& starts = toc->trackStarts;
    const auto i = static_cast<size_t>(index);
    const int32_t end = i + 1 < starts.size() ? starts[i + 1] : toc->leadOut;
    // The tracks are the chapters of the disc's one stream, counted from 1.
    const std::string chapter = std::to_string(index + 1);
    const std::string options =
        "cdrom-device=" + quoted(device) + ",start=#" + chapter + ",end=#" + std::to_string(index + 2);
    // Known before it opens: a seek waiting for the opening counts from here.
    trackStart_ = (starts[i] - starts.front()) / kSectorsPerSecond;
    trackLength_ = (end - starts[i]) / kSectorsPerSecond;
    return open("cdda://", options, what, bound);
}

bool Player::open(const std::string& url, const std::string& options, const std::string& what,
                  std::chrono::milliseconds bound) {
    try {
        mpv_.setProperty("pause", false);
        mpv::Node result = mpv_.commandWithResult({"loadfile", url, "replace", options});
        const mpv::Node* id = result.find("playlist_entry_id");
        entry_ = id != nullptr ? id->asInt64().value_or(0) : 0;
    } catch (const mpv::Error& e) {
        log("cannot play " + what + ": " + e.code().message());
        return false;
    }
    if (entry_ == 0) {
        return false;
    }
    // Wait for the file to open, so that position and length are there as
    // soon as the play command has been answered.
    opening_ = true;
    openFailed_ = false;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    try {
        while (!loaded_ && !openFailed_) {
            auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) {
                break;
            }
            mpv::Event e = mpv_.waitEvent(left);
            if (e.id != mpv::EventId::None) {
                take(e);
            }
        }
    } catch (const std::exception& e) {
        log(std::string("opening ") + what + ": " + e.what());
    }
    opening_ = false;
    return !openFailed_;
}

void Player::stop() {
    forgetFile();
    try {
        mpv_.command({"stop"});
    } catch (const mpv::Error& e) {
        log("stop: " + std::string(e.code().message()));
    }
}

void Player::setPaused(bool paused) {
    mpv_.setProperty("pause", paused);
}

void Player::seekTo(double seconds) {
    if (!active()) {
        return;
    }
    if (!loaded_) {
        pendingSeek_ = seconds;
        return;
    }
    try {
        mpv_.command({"seek", number(trackStart_ + (seconds < 0 ? 0 : seconds)), "absolute"});
    } catch (const mpv::Error& e) {
        log("seek: " + std::string(e.code().message()));
    }
}

void Player::seekBy(double seconds) {
    if (!loaded_) {
        return;
    }
    try {
        mpv_.command({"seek", number(seconds), "relative"});
    } catch (const mpv::Error& e) {
        log("seek: " + std::string(e.code().message()));
    }
}

void Player::setVolume(double percent) {
    mpv_.setProperty("volume", percent);
}

void Player::setBalance(int balance) {
    if (balance == 0) {
        mpv_.setProperty("af", std::string());
        return;
    }
    // Turn the far side down; mono sources are made stereo first.
    double left = balance > 0 ? 1.0 - balance / 127.0 : 1.0;
    double right = balance < 0 ? 1.0 + balance / 127.0 : 1.0;
    mpv_.setProperty("af", "lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=" + number(left) +
                               "*c0|c1=" + number(right) + "*c1]");
}

bool Player::setVisualisation(const std::string& filter) {
    try {
        // The window is kept from one file to the next (a new one for every
        // track would flash the screen beneath), and dropped with the graph.
        if (filter.empty()) {
            visualising_ = false;
            mpv_.setProperty("force-window", std::string("no"));
            mpv_.setProperty("lavfi-complex", std::string());
            chooseAudioAgain();
        } else {
            mpv_.setProperty("force-window", std::string("yes"));
            mpv_.setProperty("lavfi-complex", visualisationGraph(filter));
            visualising_ = true;
        }
        return true;
    } catch (const mpv::Error& e) {
        log("visualisation: " + std::string(e.code().message()));
        return false;
    }
}

void Player::chooseAudioAgain() {
    // Without the graph libmpv leaves no audio track chosen; choose again
    // (setting "auto" over "auto" would change nothing).
    mpv_.setProperty("aid", std::string("no"));
    mpv_.setProperty("aid", std::string("auto"));
}

std::optional<double> Player::position() const {
    if (!loaded_) {
        return std::nullopt;
    }
    auto pos = mpv_.getDouble("time-pos");
    if (pos && trackLength_) {
        *pos = std::max(0.0, *pos - trackStart_);
    }
    return pos;
}

std::optional<double> Player::duration() const {
    if (!loaded_) {
        return std::nullopt;
    }
    return trackLength_ ? trackLength_ : mpv_.getDouble("duration");
}

int32_t Player::bitrate() const {
    if (!loaded_) {
        return 0;
    }
    if (auto bits = mpv_.getDouble("audio-bitrate"); bits && *bits > 0) {
        return static_cast<int32_t>(*bits / 1000 + 0.5);
    }
    // Until the decoder has measured it: the file's average.
    auto size = mpv_.getDouble("file-size");
    auto length = duration();
    if (size && length && *length > 0) {
        return static_cast<int32_t>(*size * 8 / *length / 1000 + 0.5);
    }
    return 0;
}

}  // namespace dxamp
