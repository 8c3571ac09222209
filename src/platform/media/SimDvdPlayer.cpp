#include "platform/media/SimDvdPlayer.h"

#include <algorithm>
#include <sstream>

#include "platform/event/DeferredCall.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/media/TestPattern.h"
#include "platform/media/TimeCode.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Desktop.h"

namespace media {

namespace {

constexpr double kFramesPerSecond = 25;

template <typename T>
std::string withValue(const char* verb, const T& v) {
    std::ostringstream text;
    text << verb << ' ' << v;
    return text.str();
}

runtime::Error refusal(const std::string& name) {
    return runtime::Error(runtime::err::kAutomationError, "the navigator refused " + name, "SimDvdPlayer");
}

}  // namespace

SimDvdPlayer::SimDvdPlayer(event::EventLoop& loop)
    : loop_(loop),
      tick_(std::make_unique<event::Timer>(loop, [this] { tick(); })),
      later_(std::make_unique<event::DeferredCall>(loop)) {
    tick_->setInterval(1000);
}

SimDvdPlayer::~SimDvdPlayer() = default;

void SimDvdPlayer::verb(const std::string& call, const std::string& name) {
    calls.push_back(call);
    if (refused.count(name) != 0) {
        throw refusal(name);
    }
}

void SimDvdPlayer::query(const std::string& name) const {
    if (refused.count(name) != 0) {
        throw refusal(name);
    }
}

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
    const double moved = std::chrono::duration<double>(loop_.clock().now() - since_).count();
    return std::clamp(base_ + rate_ * moved, 0.0, titleDuration);
}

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

void SimDvdPlayer::settle() {
    base_ = position();
    since_ = loop_.clock().now();
}

void SimDvdPlayer::moveTo(double seconds) {
    base_ = std::clamp(seconds, 0.0, titleDuration);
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
    base_ = std::clamp(resetOnStop_ ? 0.0 : resumeAt_, 0.0, titleDuration);
    since_ = loop_.clock().now();
    lastChapter_ = chapter();
    notify(DomainChange, Title);
    notify(TitleChange, titleNumber);
    notify(ChapterStart, lastChapter_);
    sendPauseOn(true);
    sendStop(true);
    tick_->setEnabled(true);
    showFrame();
}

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
    if (base_ >= titleDuration) {
        resumeAt_ = 0;
        endTitle();
    }
}

void SimDvdPlayer::play() {
    verb("play", "play");
    if (!discIn) {
        throw refusal("play without a disc");
    }
    if (!titleOpen()) {
        startTitle();
        return;
    }
    if (state_ == Playing) {
        settle();
    } else {
        since_ = loop_.clock().now();
    }
    rate_ = 1;
    state_ = Playing;
}

void SimDvdPlayer::pause() {
    verb("pause", "pause");
    if (!titleOpen()) {
        throw refusal("pause while stopped");
    }
    if (state_ == Playing) {
        settle();
    }
    state_ = Paused;
}

void SimDvdPlayer::stop() {
    verb("stop", "stop");
    if (!titleOpen()) {
        return;
    }
    settle();
    resumeAt_ = resetOnStop_ ? 0 : base_;
    endTitle();
}

void SimDvdPlayer::playForwards(double rate) {
    verb(withValue("playForwards", rate), "playForwards");
    if (!titleOpen() || rate <= 0) {
        throw refusal("playForwards");
    }
    if (state_ == Playing) {
        settle();
    }
    since_ = loop_.clock().now();
    rate_ = rate;
    state_ = Playing;
}

void SimDvdPlayer::playBackwards(double rate) {
    verb(withValue("playBackwards", rate), "playBackwards");
    if (!titleOpen() || rate <= 0) {
        throw refusal("playBackwards");
    }
    if (state_ == Playing) {
        settle();
    }
    since_ = loop_.clock().now();
    rate_ = -rate;
    state_ = Playing;
}

void SimDvdPlayer::showMenu(int32_t menu) {
    verb(withValue("showMenu", menu), "showMenu");
}

void SimDvdPlayer::resume() {
    verb("resume", "resume");
}

void SimDvdPlayer::selectUp() {
    verb("selectUp", "selectUp");
}

void SimDvdPlayer::selectDown() {
    verb("selectDown", "selectDown");
}

void SimDvdPlayer::selectLeft() {
    verb("selectLeft", "selectLeft");
}

void SimDvdPlayer::selectRight() {
    verb("selectRight", "selectRight");
}

void SimDvdPlayer::activate() {
    verb("activate", "activate");
}

bool SimDvdPlayer::isUserOperationValid(int32_t operation) {
    query("isUserOperationValid");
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
    verb("nextChapter", "nextChapter");
    if (!isUserOperationValid(NextChapter)) {
        throw refusal("nextChapter");
    }
    const int32_t next = chapter() + 1;
    if (size_t(next) <= chapterStarts.size()) {
        moveTo(chapterStarts[size_t(next) - 1]);
    }
}

void SimDvdPlayer::previousChapter() {
    verb("previousChapter", "previousChapter");
    if (!isUserOperationValid(PreviousChapter)) {
        throw refusal("previousChapter");
    }
    const int32_t previous = std::max(chapter() - 1, 1);
    if (!chapterStarts.empty()) {
        moveTo(chapterStarts[size_t(previous) - 1]);
    }
}

int32_t SimDvdPlayer::currentDomain() {
    query("currentDomain");
    return domain_;
}

int32_t SimDvdPlayer::playState() {
    query("playState");
    return state_;
}

int32_t SimDvdPlayer::volume() {
    query("volume");
    return volume_;
}

void SimDvdPlayer::setVolume(int32_t centibels) {
    verb(withValue("setVolume", centibels), "setVolume");
    if (centibels < -10000 || centibels > 0) {
        throw refusal("a volume outside -10000..0");
    }
    volume_ = centibels;
}

bool SimDvdPlayer::mute() {
    query("mute");
    return mute_;
}

void SimDvdPlayer::setMute(bool on) {
    verb(withValue("setMute", on), "setMute");
    mute_ = on;
}

std::string SimDvdPlayer::directory() {
    query("directory");
    return directory_;
}

void SimDvdPlayer::setDirectory(const std::string& root) {
    verb("setDirectory " + root, "setDirectory");
    directory_ = root;
}

std::string SimDvdPlayer::id() {
    query("id");
    if (!discIn) {
        throw refusal("id without a disc");
    }
    return discId;
}

std::string SimDvdPlayer::timeCodeText(int32_t timeCode) {
    query("timeCodeText");
    return media::timeCodeText(timeCode);
}

void SimDvdPlayer::eject() {
    verb("eject", "eject");
    removeDisc();
}

void SimDvdPlayer::setOwnMouse(bool on) {
    verb(withValue("setOwnMouse", on), "setOwnMouse");
    ownMouse_ = on;
}

void SimDvdPlayer::setResetOnStop(bool on) {
    verb(withValue("setResetOnStop", on), "setResetOnStop");
    resetOnStop_ = on;
}

void SimDvdPlayer::setWindowless(bool on) {
    verb(withValue("setWindowless", on), "setWindowless");
    windowless_ = on;
}

void SimDvdPlayer::setDisableScreenSaver(bool on) {
    verb(withValue("setDisableScreenSaver", on), "setDisableScreenSaver");
    screenSaverDisabled_ = on;
    if (ui::Desktop* desktop = ui::desktop()) {
        desktop->setScreenSaverInhibited(on);
    }
}

}  // namespace media
