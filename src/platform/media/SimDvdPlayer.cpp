/*
 * Plays a simulated title whose position is computed, not stored: base_ is the position at since_,
 * and rate_ carries it on from there while state_ is Playing. The verbs record themselves first
 * and may then throw, so a refused call leaves the playback state as it was. play() opens the
 * title through startTitle(); stop(), the end of the title and the disc's removal close it through
 * endTitle(). Notices and relays are posted through later_, whereas onFrame is called directly.
 */
#include "platform/media/SimDvdPlayer.h"

#include <algorithm>
#include <sstream>

#include "platform/event/DeferredCall.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/media/TestPattern.h"
#include "platform/media/TimeCode.h"
#include "platform/runtime/Error.h"

namespace media {

namespace {

constexpr double kFramesPerSecond = 25;

}  // namespace

SimDvdPlayer::SimDvdPlayer(event::EventLoop& loop)
    : loop_(loop),
      tick_(std::make_unique<event::Timer>(loop, [this] { tick(); })),
      later_(std::make_unique<event::DeferredCall>(loop)) {
    // Only the interval is set here; startTitle() turns the timer on and endTitle() turns it off.
    tick_->setInterval(1000);
}

SimDvdPlayer::~SimDvdPlayer() = default;

// Default stream formatting, so a rate of 3.0 is recorded as "3"; a bool arrives as a double and
// becomes "1" or "0".
std::string SimDvdPlayer::text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void SimDvdPlayer::refuse(const std::string& what) {
    throw runtime::Error(runtime::err::kAutomationError, "the navigator refused " + what, "SimDvdPlayer");
}

// The call is recorded before the refusal is looked up, so a verb that throws is still in the
// list.
void SimDvdPlayer::verb(const std::string& name, const std::string& argument) {
    calls.push_back(argument.empty() ? name : name + ' ' + argument);
    if (refused.count(name) != 0) {
        refuse(name);
    }
}

void SimDvdPlayer::query(const std::string& name) const {
    if (refused.count(name) != 0) {
        refuse(name);
    }
}

// onNotify is looked up when the posted call runs, so a handler set after the notice was sent
// still gets it.
void SimDvdPlayer::notify(int32_t code, int32_t p1) {
    later_->post([this, code, p1] {
        if (onNotify) {
            onNotify(code, p1);
        }
    });
}

void SimDvdPlayer::sendPauseOn(bool enabled) {
    later_->post([this, enabled] {
        if (onPauseOn) {
            onPauseOn(enabled);
        }
    });
}

void SimDvdPlayer::sendStop(bool enabled) {
    later_->post([this, enabled] {
        if (onStop) {
            onStop(enabled);
        }
    });
}

void SimDvdPlayer::insertDisc() {
    discIn = true;
    notify(DiscInserted, 0);
}

void SimDvdPlayer::removeDisc() {
    discIn = false;
    if (titleOpen()) {
        endTitle();
    }
    notify(DiscEjected, 0);
}

void SimDvdPlayer::enterDomain(int32_t domain) {
    domain_ = domain;
    notify(DomainChange, domain);
}

double SimDvdPlayer::position() const {
    if (state_ != Playing) {
        return base_;
    }
    // With base_ 100 and rate_ -3, ten seconds on the clock give 70; the clamp keeps a scan within
    // the title.
    const double moved = std::chrono::duration<double>(loop_.clock().now() - since_).count();
    return std::clamp(base_ + rate_ * moved, 0.0, titleDuration);
}

// Counts the starts at or before the position: with starts 0, 60 and 120, position 60 is chapter
// 2. An empty list gives 1.
int32_t SimDvdPlayer::chapter() const {
    const double at = position();
    int32_t n = 0;
    for (double start : chapterStarts) {
        if (start <= at) {
            ++n;
        }
    }
    return std::max(n, 1);
}

// base_ has to be taken first, as position() still measures from the old since_.
void SimDvdPlayer::settle() {
    base_ = position();
    since_ = loop_.clock().now();
}

void SimDvdPlayer::moveTo(double seconds) {
    base_ = std::clamp(seconds, 0.0, titleDuration);
    // Without a new since_, the time played before the jump would be added to the target.
    since_ = loop_.clock().now();
    const int32_t now = chapter();
    if (now != lastChapter_) {
        lastChapter_ = now;
        notify(ChapterStart, now);
    }
}

void SimDvdPlayer::setViewSize(ui::Size size) {
    viewSize_ = size;
    if (titleOpen()) {
        showFrame();
    }
}

void SimDvdPlayer::showFrame() {
    if (!frame_ || frame_->size() != viewSize_) {
        frame_ = testPattern(viewSize_);
    }
    if (onFrame) {
        onFrame();
    }
}

void SimDvdPlayer::startTitle() {
    domain_ = Title;
    state_ = Playing;
    rate_ = 1;
    // The clamp covers a titleDuration that the script shortened after the last stop.
    base_ = std::clamp(resetOnStop_ ? 0.0 : resumeAt_, 0.0, titleDuration);
    since_ = loop_.clock().now();
    // Needs base_ and since_ in place. Storing the chapter here keeps the first tick from
    // announcing it again.
    lastChapter_ = chapter();
    notify(DomainChange, Title);
    notify(TitleChange, titleNumber);
    notify(ChapterStart, lastChapter_);
    sendPauseOn(true);
    sendStop(true);
    tick_->setEnabled(true);
    showFrame();
}

// base_ is left alone, so position() keeps returning the last settled position. resumeAt_ is the
// caller's to set beforehand.
void SimDvdPlayer::endTitle() {
    tick_->setEnabled(false);
    domain_ = Stop;
    state_ = Stopped;
    rate_ = 1;
    notify(DomainChange, Stop);
    notify(PlaybackStopped, 0);
    sendPauseOn(false);
    sendStop(false);
}

void SimDvdPlayer::tick() {
    // The timer keeps running through a pause, so a paused tick must send nothing.
    if (state_ != Playing) {
        return;
    }
    settle();
    if (rate_ < 0 && base_ <= 0) {
        rate_ = 1;  // a scan back stops at the start and plays on
    }
    const int32_t now = chapter();
    if (now != lastChapter_) {
        lastChapter_ = now;
        notify(ChapterStart, now);
    }
    notify(CurrentTime, packTimeCode(base_, kFramesPerSecond));
    // position() clamps to titleDuration, so the end is met exactly. Clearing resumeAt_ makes the
    // next play() begin at 0 rather than at an earlier stop.
    if (base_ >= titleDuration) {
        resumeAt_ = 0;
        endTitle();
    }
}

void SimDvdPlayer::play() {
    verb("play");
    if (!discIn) {
        refuse("play without a disc");
    }
    if (!titleOpen()) {
        startTitle();
        return;
    }
    if (state_ == Playing) {
        settle();
    } else {
        // Leaves the paused time out: a title paused at 30 and resumed ten seconds later goes on
        // from 30, not 40.
        since_ = loop_.clock().now();
    }
    rate_ = 1;
    state_ = Playing;
}

void SimDvdPlayer::pause() {
    verb("pause");
    if (!titleOpen()) {
        refuse("pause while stopped");
    }
    // Must come before the state changes, since position() counts elapsed time only while Playing.
    if (state_ == Playing) {
        settle();
    }
    state_ = Paused;
}

void SimDvdPlayer::stop() {
    verb("stop");
    if (!titleOpen()) {
        return;
    }
    // Settled before endTitle() resets the state and the rate, which the position still depends
    // on.
    settle();
    resumeAt_ = resetOnStop_ ? 0 : base_;
    endTitle();
}

void SimDvdPlayer::playForwards(double rate) {
    verb("playForwards", text(rate));
    if (!titleOpen() || rate <= 0) {
        refuse("playForwards");
    }
    // Books the time so far at the old rate: ten seconds at 1 and then ten at 3 end at 40.
    if (state_ == Playing) {
        settle();
    }
    since_ = loop_.clock().now();
    rate_ = rate;
    state_ = Playing;
}

void SimDvdPlayer::playBackwards(double rate) {
    verb("playBackwards", text(rate));
    if (!titleOpen() || rate <= 0) {
        refuse("playBackwards");
    }
    if (state_ == Playing) {
        settle();
    }
    since_ = loop_.clock().now();
    rate_ = -rate;
    state_ = Playing;
}

bool SimDvdPlayer::isUserOperationValid(int32_t operation) {
    query("isUserOperationValid");
    // An answer fixed by the script wins over the computed one, even with no title open.
    if (auto it = userOperationValid.find(operation); it != userOperationValid.end()) {
        return it->second;
    }
    switch (operation) {
        case PreviousChapter:
            return titleOpen();
        case NextChapter:
            return titleOpen() && size_t(chapter()) < chapterStarts.size();
        default:
            return false;
    }
}

void SimDvdPlayer::nextChapter() {
    verb("nextChapter");
    if (!isUserOperationValid(NextChapter)) {
        refuse("nextChapter");
    }
    const int32_t next = chapter() + 1;
    // The script can declare the operation valid in the last chapter; there is then no start to
    // move to and the position stays.
    if (size_t(next) <= chapterStarts.size()) {
        moveTo(chapterStarts[size_t(next) - 1]);
    }
}

void SimDvdPlayer::previousChapter() {
    verb("previousChapter");
    if (!isUserOperationValid(PreviousChapter)) {
        refuse("previousChapter");
    }
    // At 70 seconds the chapter is 2, so this moves to the first start, 0. In chapter 1 it goes
    // back to that chapter's own start.
    const int32_t previous = std::max(chapter() - 1, 1);
    if (!chapterStarts.empty()) {
        moveTo(chapterStarts[size_t(previous) - 1]);
    }
}

}  // namespace media
