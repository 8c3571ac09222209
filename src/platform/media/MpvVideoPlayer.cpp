/*
 * Plays one local video file at a time through libmpv and answers for its position and length.
 * setFileName() opens the file paused and play() lifts the pause; entry_ holds libmpv's id for the
 * open file and is 0 when there is none. Loading finishes later, when take() sees FileLoaded, so a
 * position set before that waits in pendingPosition_. A position being sought is held in
 * seekingTo_ until playback restarts, and currentPosition() prefers these two to libmpv's own
 * time.
 */
#include "platform/media/MpvVideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "platform/media/MpvEngine.h"
#include "platform/media/MpvFailure.h"
#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"

namespace media {

namespace {

constexpr uint64_t kObserveDuration = 1;

// Files are opened by libavformat's file protocol alone: a "video" that is
// really a stream list reaches nothing else.
const MpvEngine::Options kFileOptions = {
    {"demuxer-lavf-o", "protocol_whitelist=file"},
    {"audio-display", "no"},
};

const char* const kSource = "MpvVideoPlayer";

}  // namespace

// Only stores the options and callbacks; libmpv starts with the first open().
MpvVideoPlayer::MpvVideoPlayer(event::EventLoop& loop, std::string audioOutput)
    : engine_(
          loop, std::move(audioOutput), kFileOptions, kSource, [this](const mpv::Event& e) { take(e); },
          [this] {
              if (onFrame) {
                  onFrame();
              }
          }) {}

MpvVideoPlayer::~MpvVideoPlayer() = default;

MpvEngine& MpvVideoPlayer::startEngine() {
    return engine_.start(
        [](mpv::Handle& h) { h.observe(kObserveDuration, "duration", mpv::Handle::Format::Double); });
}

void MpvVideoPlayer::setViewSize(ui::Size size) {
    engine_.setViewSize(size);
}

const ui::Image* MpvVideoPlayer::frame() const {
    return engine_.frame();
}

// The path is checked before any field changes, so a missing file leaves the current one as it
// was.
void MpvVideoPlayer::setFileName(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw runtime::makeError(runtime::err::kFileNotFound, kSource);
    }
    fileName_ = path;
    state_ = Stopped;
    open();
}

void MpvVideoPlayer::open() {
    MpvEngine& engine = startEngine();
    // Everything known of the last file goes before the load, so no old length or position shows
    // while the new one opens.
    loaded_ = false;
    duration_ = 0;
    lastPosition_ = 0;
    pendingPosition_.reset();
    seekingTo_.reset();
    try {
        // Opened paused: the file waits for play().
        engine.handle().setProperty("pause", true);
        mpv::Node r = engine.handle().commandWithResult({"loadfile", fileName_, "replace"});
        const mpv::Node* id = r.find("playlist_entry_id");
        // take() compares this id with each file event, to pass over those of the file just
        // replaced.
        entry_ = id != nullptr ? id->asInt64().value_or(0) : 0;
    } catch (const mpv::Error& e) {
        // With no entry, the next play() tries to open the file again.
        entry_ = 0;
        rethrowMpv(kSource, e);
    }
}

double MpvVideoPlayer::currentPosition() const {
    if (pendingPosition_) {
        return *pendingPosition_;
    }
    if (seekingTo_) {
        return *seekingTo_;
    }
    if (loaded_ && engine_) {
        if (auto pos = engine_->handle().getDouble("time-pos")) {
            // The inner max keeps the upper bound from falling below 0, since std::clamp is
            // undefined when its bounds are crossed. The result is kept, so the last place can
            // still be given once the file has closed.
            lastPosition_ = std::clamp(*pos, 0.0, std::max(duration_, 0.0));
        }
    }
    return lastPosition_;
}

void MpvVideoPlayer::seek(double seconds) {
    try {
        engine_->handle().command({"seek", decimal(seconds), "absolute"});
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    // Set only after libmpv took the command. Until PlaybackRestart its time may still be the old
    // one, so the target is reported instead.
    lastPosition_ = seconds;
    seekingTo_ = seconds;
}

void MpvVideoPlayer::setCurrentPosition(double seconds) {
    if (entry_ == 0) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, kSource);
    }
    // The length is not known yet, so only the lower bound applies now; FileLoaded does the rest.
    // Setting 90 early on a 60 second file ends as a seek to 60.
    if (!loaded_) {
        pendingPosition_ = std::max(0.0, seconds);
        return;
    }
    seek(std::clamp(seconds, 0.0, duration_));
}

void MpvVideoPlayer::play() {
    if (fileName_.empty()) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, kSource);
    }
    // entry_ is 0 after the file's end or a failed open.
    if (entry_ == 0) {
        open();  // after its end the file starts again
    }
    try {
        engine_->handle().setProperty("pause", false);
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    state_ = Playing;
}

void MpvVideoPlayer::pause() {
    if (entry_ == 0) {
        return;
    }
    try {
        engine_->handle().setProperty("pause", true);
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    state_ = Paused;
}

void MpvVideoPlayer::stop() {
    if (entry_ != 0) {
        // Called for its side effect: it stores libmpv's time in lastPosition_ unless a position
        // is still pending or being sought.
        currentPosition();  // the place it stops at
        try {
            engine_->handle().setProperty("pause", true);
        } catch (const mpv::Error& e) {
            rethrowMpv(kSource, e);
        }
    }
    // Stopping only pauses: the file stays open, so a later play() goes on from the same place.
    state_ = Stopped;
}

void MpvVideoPlayer::take(const mpv::Event& e) {
    switch (e.id) {
        case mpv::EventId::StartFile:
            started_ = e.playlistEntryId;
            break;
        case mpv::EventId::FileLoaded:
            // A file replaced while it was opening must not mark the current one as loaded.
            if (started_ != entry_ || entry_ == 0) {
                break;
            }
            loaded_ = true;
            duration_ = engine_->handle().getDouble("duration").value_or(0);
            if (pendingPosition_) {
                const double to = std::clamp(*pendingPosition_, 0.0, duration_);
                // Cleared before the seek, since currentPosition() would otherwise keep returning
                // it, even after the seek failed.
                pendingPosition_.reset();
                try {
                    seek(to);
                } catch (const runtime::Error&) {
                    // libmpv turned the seek down: the file plays from its start.
                }
            }
            break;
        case mpv::EventId::PlaybackRestart:
            seekingTo_.reset();
            break;
        case mpv::EventId::PropertyChange:
            // Before FileLoaded a value may still belong to the last file. An unavailable length
            // has another kind and leaves duration_ alone.
            if (e.replyUserdata == kObserveDuration && loaded_ && e.value.kind == mpv::Node::Kind::Double) {
                duration_ = e.value.number;
            }
            break;
        case mpv::EventId::EndFile: {
            if (e.playlistEntryId != entry_ || entry_ == 0) {
                break;  // a file we already left
            }
            const bool natural = e.endReason == mpv::EndReason::Eof;
            if (natural) {
                // At its natural end the file reports its full length, not the last time libmpv
                // happened to give.
                lastPosition_ = duration_;
            } else {
                // Must run before loaded_ is cleared, because libmpv's time is only asked for
                // while it is set.
                currentPosition();
            }
            entry_ = 0;
            loaded_ = false;
            pendingPosition_.reset();
            seekingTo_.reset();
            state_ = Stopped;
            // Called last, with the state settled, so the handler can call play() to start the
            // file again. Only a natural end is reported, not a stop or an error.
            if (natural && onEndOfStream) {
                onEndOfStream();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace media
