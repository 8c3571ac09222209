/*
 * Turns the player's calls into libmpv properties and commands for one disc title at a time.
 * play() checks the disc, starts the engine and loads the title; the entry id it gets back in
 * entry_ marks a title as open, and the other verbs refuse, return or answer false while it is 0.
 * The event handler take() reads and changes the same fields on the loop, which is why play() can
 * reset them after the load. Backward play is a timer that seeks step by step, so verbs that set
 * another way of playing end that scan as well.
 */
#include "platform/media/MpvDvdPlayer.h"

#include <filesystem>

#include "platform/event/DeferredCall.h"
#include "platform/event/Timer.h"
#include "platform/media/DiscWatch.h"
#include "platform/media/MpvEngine.h"
#include "platform/media/MpvFailure.h"
#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"

namespace media {

namespace {

// Both the timer's interval and the time scanStep() counts for each tick, so the two stay in step.
constexpr int kScanStepMs = 500;

// A device, a disc image, or a folder holding VIDEO_TS (or VIDEO_TS itself).
bool readableDisc(const std::string& root, bool driveReady) {
    namespace fs = std::filesystem;
    // With an error code, a path that cannot be examined reads as not there instead of throwing.
    std::error_code ec;
    const fs::path p(root);
    if (root.empty() || !fs::exists(p, ec)) {
        return false;
    }
    // A device node exists even when the drive is empty, so the drive's own state decides here.
    if (fs::is_block_file(p, ec)) {
        return driveReady;
    }
    if (fs::is_directory(p, ec)) {
        return p.filename() == "VIDEO_TS" || fs::is_directory(p / "VIDEO_TS", ec);
    }
    return fs::is_regular_file(p, ec);
}

}  // namespace

// Nothing of libmpv starts here: the slot only keeps the callbacks and options until play() needs
// an engine.
MpvDvdPlayer::MpvDvdPlayer(event::EventLoop& loop, std::string audioOutput)
    : disc_(std::make_unique<DiscWatch>(loop, [this](bool inserted) { discChanged(inserted); })),
      scan_(std::make_unique<event::Timer>(loop, [this] { scanStep(); })),
      later_(std::make_unique<event::DeferredCall>(loop)),
      engine_(
          loop, std::move(audioOutput), MpvEngine::Options{}, kSource,
          [this](const mpv::Event& e) { take(e); },
          [this] {
              if (onFrame) {
                  onFrame();
              }
          }) {
    scan_->setInterval(kScanStepMs);
}

// Defined here because the unique_ptr members need the complete types that the header only
// declares.
MpvDvdPlayer::~MpvDvdPlayer() = default;

// The set-up runs only for a new engine. It hands over the volume and mute held in the fields, and
// the ids given to observe() return as replyUserdata in take().
MpvEngine& MpvDvdPlayer::startEngine() {
    return engine_.start([this](mpv::Handle& h) {
        h.observe(kObserveChapter, "chapter", mpv::Handle::Format::Int64);
        h.observe(kObserveChapters, "chapters", mpv::Handle::Format::Int64);
        h.observe(kObserveTime, "time-pos", mpv::Handle::Format::Double);
        h.setProperty("volume", mpvVolume(volume_));
        h.setProperty("mute", mute_);
    });
}

void MpvDvdPlayer::setViewSize(ui::Size size) {
    engine_.setViewSize(size);
}

const ui::Image* MpvDvdPlayer::frame() const {
    return engine_.frame();
}

void MpvDvdPlayer::requireTitle(const char* verb) const {
    if (entry_ == 0) {
        refuseCall(kSource, std::string(verb) + " without a title playing");
    }
}

// Seconds into the title; 0 without an engine or a title, or while libmpv has no time to give.
double MpvDvdPlayer::position() const {
    if (!engine_ || entry_ == 0) {
        return 0;
    }
    return engine_->handle().getDouble("time-pos").value_or(0);
}

void MpvDvdPlayer::play() {
    try {
        // With a title already open nothing is loaded: play() ends a scan or a changed rate and
        // goes on from the same place.
        if (entry_ != 0) {
            endScan();
            engine_->handle().setProperty("speed", 1.0);
            engine_->handle().setProperty("pause", false);
            state_ = Playing;
            return;
        }
        const std::string root = disc_->directory();
        disc_->check();
        if (!readableDisc(root, disc_->ready())) {
            throw runtime::makeError(runtime::err::kDiskNotReady, kSource);
        }
        auto& h = startEngine().handle();
        h.setProperty("dvd-device", root);
        h.setProperty("speed", 1.0);
        h.setProperty("pause", false);
        std::vector<std::string> load = {"loadfile", "dvd://", "replace"};
        // The place the last stop() kept, if any: 83.5 seconds becomes start=83.500.
        if (resumeAt_ > 0) {
            load.push_back("start=" + decimal(resumeAt_));
        }
        mpv::Node r = h.commandWithResult(load);
        const mpv::Node* id = r.find("playlist_entry_id");
        // The id by which take() tells this title's events from those of an entry it replaced.
        entry_ = id != nullptr ? id->asInt64().value_or(0) : 0;
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    // Reached only when the load went through, since rethrowMpv() does not return; a failed one
    // keeps resumeAt_ for the next try. The load's events are taken later on the loop, so these
    // resets come before FileLoaded.
    resumeAt_ = 0;
    announced_ = false;
    chapter_ = -1;
    chapters_ = 0;
    lastSecond_ = -1;
    domain_ = Title;
    state_ = Playing;
}

void MpvDvdPlayer::pause() {
    requireTitle("pause");
    endScan();
    try {
        engine_->handle().setProperty("pause", true);
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    state_ = Paused;
}

void MpvDvdPlayer::stop() {
    if (entry_ == 0) {
        return;
    }
    // Read before the stop command and closeTitle(), after which position() would give 0.
    resumeAt_ = resetOnStop_ ? 0 : position();
    try {
        engine_->handle().command({"stop"});
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    // The title closes at once, without waiting for libmpv's EndFile.
    closeTitle();
}

void MpvDvdPlayer::playForwards(double rate) {
    requireTitle("forward play");
    // Written as a negation so that NaN is refused too; rate <= 0 would let it through.
    if (!(rate > 0)) {
        refuseCall(kSource, "a forward rate of " + decimal(rate));
    }
    // Otherwise the timer would go on seeking back under the forward play.
    endScan();
    try {
        engine_->handle().setProperty("speed", rate);
        engine_->handle().setProperty("pause", false);
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    state_ = Playing;
}

void MpvDvdPlayer::playBackwards(double rate) {
    requireTitle("backward play");
    if (!(rate > 0)) {
        refuseCall(kSource, "a backward rate of " + decimal(rate));
    }
    // libmpv cannot play dvd:// backwards: the picture holds between seeks back.
    try {
        engine_->handle().setProperty("speed", 1.0);
        engine_->handle().setProperty("pause", true);
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
    // scanTo_ is counted down from here and not read again from libmpv, because a seek to a
    // keyframe can land beside its target and the error would add up.
    scanRate_ = rate;
    scanTo_ = position();
    scan_->setEnabled(true);
    state_ = Playing;
}

void MpvDvdPlayer::endScan() {
    scanRate_ = 0;
    scan_->setEnabled(false);
}

void MpvDvdPlayer::scanStep() {
    if (entry_ == 0 || scanRate_ <= 0) {
        endScan();
        return;
    }
    // At rate 2 a step is 2 * 500 / 1000 = 1 second, so from 10 the targets are 9, 8 and so on.
    scanTo_ -= scanRate_ * kScanStepMs / 1000.0;
    try {
        auto& h = engine_->handle();
        if (scanTo_ <= 0) {
            // At the start it plays on.
            endScan();
            h.command({"seek", "0", "absolute"});
            h.setProperty("pause", false);
            return;
        }
        h.command({"seek", decimal(scanTo_), "absolute+keyframes"});
    } catch (const mpv::Error&) {
        // This runs from the timer, with no caller to report to, so a failed seek just ends the
        // scan.
        endScan();
    }
}

// chapter_ counts from 0: with 3 chapters, chapter_ 1 allows a step forward (2 < 3) and chapter_ 2
// does not. Going back needs only that the title has chapters.
bool MpvDvdPlayer::isUserOperationValid(int32_t operation) {
    switch (operation) {
        case PreviousChapter:
            return entry_ != 0 && chapters_ > 0;
        case NextChapter:
            return entry_ != 0 && chapter_ + 1 < chapters_;
        default:
            return false;
    }
}

void MpvDvdPlayer::skipChapter(int step) {
    if (!isUserOperationValid(step > 0 ? NextChapter : PreviousChapter)) {
        refuseCall(kSource, step > 0 ? "no next chapter" : "no previous chapter");
    }
    // A skip ends a scan: the chapter plays at 1x.
    endScan();
    try {
        auto& h = engine_->handle();
        h.setProperty("speed", 1.0);
        // A scan holds libmpv paused while state_ is Playing, so the pause must be lifted here.
        // After pause() state_ is Paused, and the skip leaves the picture held.
        if (state_ == Playing) {
            h.setProperty("pause", false);
        }
        // chapter_ is not changed here; it follows when libmpv reports the new chapter to take().
        h.command({"add", "chapter", step > 0 ? "1" : "-1"});
    } catch (const mpv::Error& e) {
        rethrowMpv(kSource, e);
    }
}

void MpvDvdPlayer::nextChapter() {
    skipChapter(1);
}

void MpvDvdPlayer::previousChapter() {
    skipChapter(-1);
}

}  // namespace media
