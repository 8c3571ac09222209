/*
 * Takes a file from loading to loaded to closed on the loop's clock. open() resets the playback
 * state and posts finishLoading(), which applies any seek or play asked for in the meantime. While
 * a loaded file plays, its position is base_ plus the time since since_, and the end_ timer is
 * armed for what remains. reachedEnd() closes the file but keeps its name, which lets play() open
 * it again.
 */
#include "platform/media/SimVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/event/DeferredCall.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/media/TestPattern.h"
#include "platform/runtime/Error.h"

namespace media {

namespace {

std::string withNumber(const char* verb, double v) {
    std::ostringstream text;
    text << verb << ' ' << v;
    return text.str();
}

}  // namespace

SimVideoPlayer::SimVideoPlayer(event::EventLoop& loop)
    : loop_(loop),
      end_(std::make_unique<event::Timer>(loop, [this] { reachedEnd(); })),
      later_(std::make_unique<event::DeferredCall>(loop)) {}

SimVideoPlayer::~SimVideoPlayer() = default;

// call is the full text with its argument, while verb is the bare name that refused is matched
// against.
void SimVideoPlayer::record(const std::string& call, const std::string& verb) {
    calls.push_back(call);
    if (refused.count(verb) != 0) {
        throw runtime::Error(runtime::err::kAutomationError, "the player refused " + verb, "SimVideoPlayer");
    }
}

void SimVideoPlayer::setViewSize(ui::Size size) {
    viewSize_ = size;
    if (loaded_) {
        showFrame();
    }
}

void SimVideoPlayer::showFrame() {
    if (!frame_ || frame_->size() != viewSize_) {
        frame_ = testPattern(viewSize_);
    }
    if (onFrame) {
        onFrame();
    }
}

void SimVideoPlayer::setFileName(const std::string& path) {
    record("setFileName " + path, "setFileName");
    // Thrown before open(), so the file that was open stays open and keeps playing.
    if (missingFiles.count(path) != 0) {
        throw runtime::makeError(runtime::err::kFileNotFound, "SimVideoPlayer");
    }
    open(path);
}

void SimVideoPlayer::open(const std::string& path) {
    end_->setEnabled(false);
    fileName_ = path;
    open_ = true;
    loaded_ = false;
    base_ = 0;
    pendingPosition_.reset();
    playWhenLoaded_ = false;
    state_ = Stopped;
    auto it = durations_.find(path);
    duration_ = it != durations_.end() ? it->second : defaultDuration;
    later_->post([this, path] {
        // Another file may have been opened, or this load completed by hand, before the posted
        // call runs; it then does nothing.
        if (open_ && !loaded_ && fileName_ == path) {
            finishLoading();
        }
    });
}

void SimVideoPlayer::finishLoading() {
    if (!open_ || loaded_) {
        return;
    }
    loaded_ = true;
    // The length limits an early seek only now: a seek to 90 in a 60-second file starts at 60.
    base_ = std::clamp(pendingPosition_.value_or(0.0), 0.0, duration_);
    pendingPosition_.reset();
    // base_ must be final by this point, since startClock() arms the end from it.
    if (playWhenLoaded_) {
        playWhenLoaded_ = false;
        startClock();
    }
    showFrame();
}

double SimVideoPlayer::currentPosition() const {
    // Before loading this reports the requested seek, if there is one. After the end it returns
    // base_, which reachedEnd() set to the duration.
    if (!loaded_) {
        return pendingPosition_.value_or(base_);
    }
    if (state_ != Playing) {
        return base_;
    }
    const double moved = std::chrono::duration<double>(loop_.clock().now() - since_).count();
    return std::min(base_ + moved, duration_);
}

void SimVideoPlayer::settle() {
    base_ = currentPosition();
    since_ = loop_.clock().now();
}

void SimVideoPlayer::startClock() {
    since_ = loop_.clock().now();
    armEnd();
}

void SimVideoPlayer::armEnd() {
    const double left = duration_ - base_;
    // Rounded up so that the timer is not set short of the end: 12.5 seconds left give 12500, and
    // nothing left gives 1.
    end_->setInterval(std::max(1, int(std::ceil(left * 1000))));
    end_->setEnabled(true);
}

void SimVideoPlayer::setCurrentPosition(double seconds) {
    record(withNumber("setCurrentPosition", seconds), "setCurrentPosition");
    if (!open_) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "SimVideoPlayer");
    }
    if (!loaded_) {
        pendingPosition_ = std::max(0.0, seconds);
        return;
    }
    base_ = std::clamp(seconds, 0.0, duration_);
    since_ = loop_.clock().now();
    // The seek changed the time left, so the running timer has to be set again; in other states it
    // is off.
    if (state_ == Playing) {
        armEnd();
    }
    showFrame();
}

void SimVideoPlayer::play() {
    record("play", "play");
    if (fileName_.empty()) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "SimVideoPlayer");
    }
    if (!open_) {
        // After the end the file is opened again from its start.
        open(std::string(fileName_));
    }
    // Also true while a file loads after an earlier play(), whose request is still waiting in
    // playWhenLoaded_.
    if (state_ == Playing) {
        return;
    }
    state_ = Playing;
    if (loaded_) {
        startClock();
    } else {
        playWhenLoaded_ = true;
    }
}

void SimVideoPlayer::pause() {
    record("pause", "pause");
    if (!open_) {
        return;
    }
    // While the file is loading no clock runs, so there is no position to freeze.
    if (state_ == Playing && loaded_) {
        settle();
    }
    end_->setEnabled(false);
    playWhenLoaded_ = false;
    state_ = Paused;
}

// The file stays open with base_ where it stopped, so the next play() goes on from there.
void SimVideoPlayer::stop() {
    record("stop", "stop");
    if (state_ == Playing && loaded_) {
        settle();
    }
    end_->setEnabled(false);
    playWhenLoaded_ = false;
    state_ = Stopped;
}

void SimVideoPlayer::reachedEnd() {
    end_->setEnabled(false);
    base_ = duration_;
    state_ = Stopped;
    open_ = false;
    loaded_ = false;
    // Called last, with the file already closed, so a handler that calls play() opens it again
    // from the start.
    if (onEndOfStream) {
        onEndOfStream();
    }
}

}  // namespace media
