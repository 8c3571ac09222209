#include "platform/media/MpvDvdPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/drives/Drives.h"
#include "platform/event/DeferredCall.h"
#include "platform/event/Timer.h"
#include "platform/media/DiscId.h"
#include "platform/media/DiscWatch.h"
#include "platform/media/MpvEngine.h"
#include "platform/media/TimeCode.h"
#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Desktop.h"

namespace media {

namespace {

constexpr uint64_t kObserveChapter = 1;
constexpr uint64_t kObserveChapters = 2;
constexpr uint64_t kObserveTime = 3;
constexpr int kScanStepMs = 500;

const char* const kSource = "MpvDvdPlayer";

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

[[noreturn]] void refuse(const std::string& what) {
    throw runtime::Error(runtime::err::kInvalidProcedureCall, what, kSource);
}

[[noreturn]] void rethrow(const mpv::Error& e) {
    throw runtime::Error(runtime::err::kAutomationError, e.what(), kSource);
}

// libmpv's volume is a percentage whose cube is the amplitude.
double mpvVolume(int32_t centibels) {
    return centibels <= -10000 ? 0.0 : 100.0 * std::pow(10.0, centibels / 6000.0);
}

// A device, a disc image, or a folder holding VIDEO_TS (or VIDEO_TS itself).
bool readableDisc(const std::string& root, bool driveReady) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(root);
    if (root.empty() || !fs::exists(p, ec)) {
        return false;
    }
    if (fs::is_block_file(p, ec)) {
        return driveReady;
    }
    if (fs::is_directory(p, ec)) {
        return p.filename() == "VIDEO_TS" || fs::is_directory(p / "VIDEO_TS", ec);
    }
    return fs::is_regular_file(p, ec);
}

}  // namespace

MpvDvdPlayer::MpvDvdPlayer(event::EventLoop& loop, std::string audioOutput)
    : loop_(loop),
      audioOutput_(std::move(audioOutput)),
      disc_(std::make_unique<DiscWatch>(loop, [this](bool inserted) { discChanged(inserted); })),
      scan_(std::make_unique<event::Timer>(loop, [this] { scanStep(); })),
      later_(std::make_unique<event::DeferredCall>(loop)) {
    scan_->setInterval(kScanStepMs);
}

MpvDvdPlayer::~MpvDvdPlayer() = default;

MpvEngine& MpvDvdPlayer::startEngine() {
    if (!engine_) {
        try {
            engine_ = std::make_unique<MpvEngine>(loop_, audioOutput_, MpvEngine::Options{});
            auto& h = engine_->handle();
            h.observe(kObserveChapter, "chapter", mpv::Handle::Format::Int64);
            h.observe(kObserveChapters, "chapters", mpv::Handle::Format::Int64);
            h.observe(kObserveTime, "time-pos", mpv::Handle::Format::Double);
            h.setProperty("volume", mpvVolume(volume_));
            h.setProperty("mute", mute_);
        } catch (const mpv::Error& e) {
            engine_.reset();
            rethrow(e);
        }
        engine_->setViewSize(viewSize_);
        engine_->onEvent = [this](const mpv::Event& e) { take(e); };
        engine_->onFrame = [this] {
            if (onFrame) {
                onFrame();
            }
        };
    }
    return *engine_;
}

void MpvDvdPlayer::setViewSize(ui::Size size) {
    viewSize_ = size;
    if (engine_) {
        engine_->setViewSize(size);
    }
}

const ui::Image* MpvDvdPlayer::frame() const {
    return engine_ ? engine_->frame() : nullptr;
}

void MpvDvdPlayer::notify(int32_t code, int32_t p1) {
    later_->post([this, code, p1] {
        if (onNotify) {
            onNotify(code, p1);
        }
    });
}

void MpvDvdPlayer::requireTitle(const char* verb) const {
    if (entry_ == 0) {
        refuse(std::string(verb) + " without a title playing");
    }
}

double MpvDvdPlayer::position() const {
    if (!engine_ || entry_ == 0) {
        return 0;
    }
    return engine_->handle().getDouble("time-pos").value_or(0);
}

void MpvDvdPlayer::play() {
    try {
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
        if (resumeAt_ > 0) {
            load.push_back("start=" + number(resumeAt_));
        }
        mpv::Node r = h.commandWithResult(load);
        const mpv::Node* id = r.find("playlist_entry_id");
        entry_ = id != nullptr ? id->asInt64().value_or(0) : 0;
    } catch (const mpv::Error& e) {
        rethrow(e);
    }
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
        rethrow(e);
    }
    state_ = Paused;
}

void MpvDvdPlayer::stop() {
    if (entry_ == 0) {
        return;
    }
    resumeAt_ = resetOnStop_ ? 0 : position();
    try {
        engine_->handle().command({"stop"});
    } catch (const mpv::Error& e) {
        rethrow(e);
    }
    closeTitle();
}

void MpvDvdPlayer::closeTitle() {
    endScan();
    entry_ = 0;
    domain_ = Stop;
    state_ = Stopped;
    if (announced_) {
        announced_ = false;
        notify(DomainChange, Stop);
        notify(PlaybackStopped, 0);
        later_->post([this] {
            if (onPauseOn) {
                onPauseOn(false);
            }
            if (onStop) {
                onStop(false);
            }
        });
    }
}

void MpvDvdPlayer::playForwards(double rate) {
    requireTitle("forward play");
    if (!(rate > 0)) {
        refuse("a forward rate of " + number(rate));
    }
    endScan();
    try {
        engine_->handle().setProperty("speed", rate);
        engine_->handle().setProperty("pause", false);
    } catch (const mpv::Error& e) {
        rethrow(e);
    }
    state_ = Playing;
}

void MpvDvdPlayer::playBackwards(double rate) {
    requireTitle("backward play");
    if (!(rate > 0)) {
        refuse("a backward rate of " + number(rate));
    }
    // libmpv cannot play dvd:// backwards: the picture holds between seeks back.
    try {
        engine_->handle().setProperty("speed", 1.0);
        engine_->handle().setProperty("pause", true);
    } catch (const mpv::Error& e) {
        rethrow(e);
    }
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
        h.command({"seek", number(scanTo_), "absolute+keyframes"});
    } catch (const mpv::Error&) {
        endScan();
    }
}

void MpvDvdPlayer::showMenu(int32_t /*menu*/) {
    refuse("DVD menus are not shown");
}

void MpvDvdPlayer::resume() {
    refuse("DVD menus are not shown");
}

void MpvDvdPlayer::selectUp() {
    refuse("DVD menus are not shown");
}

void MpvDvdPlayer::selectDown() {
    refuse("DVD menus are not shown");
}

void MpvDvdPlayer::selectLeft() {
    refuse("DVD menus are not shown");
}

void MpvDvdPlayer::selectRight() {
    refuse("DVD menus are not shown");
}

void MpvDvdPlayer::activate() {
    refuse("DVD menus are not shown");
}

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
        refuse(step > 0 ? "no next chapter" : "no previous chapter");
    }
    // A skip ends a scan: the chapter plays at 1x.
    endScan();
    try {
        auto& h = engine_->handle();
        h.setProperty("speed", 1.0);
        if (state_ == Playing) {
            h.setProperty("pause", false);
        }
        h.command({"add", "chapter", step > 0 ? "1" : "-1"});
    } catch (const mpv::Error& e) {
        rethrow(e);
    }
}

void MpvDvdPlayer::nextChapter() {
    skipChapter(1);
}

void MpvDvdPlayer::previousChapter() {
    skipChapter(-1);
}

void MpvDvdPlayer::setVolume(int32_t centibels) {
    if (centibels < -10000 || centibels > 0) {
        refuse("a volume of " + std::to_string(centibels) + " (1/100 dB)");
    }
    if (engine_) {
        try {
            engine_->handle().setProperty("volume", mpvVolume(centibels));
        } catch (const mpv::Error& e) {
            rethrow(e);
        }
    }
    volume_ = centibels;
}

void MpvDvdPlayer::setMute(bool on) {
    if (engine_) {
        try {
            engine_->handle().setProperty("mute", on);
        } catch (const mpv::Error& e) {
            rethrow(e);
        }
    }
    mute_ = on;
}

std::string MpvDvdPlayer::directory() {
    return disc_->directory();
}

void MpvDvdPlayer::setDirectory(const std::string& root) {
    disc_->setDirectory(root);
}

std::string MpvDvdPlayer::id() {
    if (auto text = dvdDiscId(disc_->directory())) {
        return *text;
    }
    throw runtime::makeError(runtime::err::kDiskNotReady, kSource);
}

std::string MpvDvdPlayer::timeCodeText(int32_t timeCode) {
    return media::timeCodeText(timeCode);
}

void MpvDvdPlayer::eject() {
    const std::string root = disc_->driveRoot();
    if (root.empty()) {
        throw runtime::makeError(runtime::err::kDeviceIOError, kSource);
    }
    resumeAt_ = 0;
    if (entry_ != 0) {
        closeTitle();
    }
    // The kernel opens no tray that another still holds open: the player
    // goes, and with it libmpv's hold on the drive; play() makes it anew.
    engine_.reset();
    if (!drives::system().eject(root)) {
        throw runtime::makeError(runtime::err::kDeviceIOError, kSource);
    }
    disc_->check();
}

void MpvDvdPlayer::setDisableScreenSaver(bool on) {
    if (ui::Desktop* desktop = ui::desktop()) {
        desktop->setScreenSaverInhibited(on);
    }
}

void MpvDvdPlayer::discChanged(bool inserted) {
    if (!inserted) {
        resumeAt_ = 0;
        if (entry_ != 0) {
            try {
                engine_->handle().command({"stop"});
            } catch (const mpv::Error&) {
            }
            closeTitle();
        }
    }
    notify(inserted ? DiscInserted : DiscEjected, 0);
}

void MpvDvdPlayer::take(const mpv::Event& e) {
    switch (e.id) {
        case mpv::EventId::StartFile:
            started_ = e.playlistEntryId;
            break;
        case mpv::EventId::FileLoaded: {
            if (started_ != entry_ || entry_ == 0) {
                break;
            }
            auto& h = engine_->handle();
            announced_ = true;
            framesPerSecond_ = h.getDouble("container-fps").value_or(25);
            chapters_ = h.getInt64("chapters").value_or(0);
            chapter_ = std::max<int64_t>(h.getInt64("chapter").value_or(0), 0);
            const int64_t title = h.getInt64("disc-title").value_or(0) + 1;
            notify(DomainChange, Title);
            notify(TitleChange, int32_t(title));
            notify(ChapterStart, int32_t(chapter_ + 1));
            later_->post([this] {
                if (onPauseOn) {
                    onPauseOn(true);
                }
                if (onStop) {
                    onStop(true);
                }
            });
            break;
        }
        case mpv::EventId::PropertyChange:
            if (entry_ == 0 || e.value.kind == mpv::Node::Kind::None) {
                break;
            }
            if (e.replyUserdata == kObserveChapters) {
                chapters_ = e.value.int64;
            } else if (e.replyUserdata == kObserveChapter && e.value.int64 >= 0 &&
                       e.value.int64 != chapter_) {
                chapter_ = e.value.int64;
                if (announced_) {
                    notify(ChapterStart, int32_t(chapter_ + 1));
                }
            } else if (e.replyUserdata == kObserveTime && announced_) {
                const auto second = static_cast<int64_t>(std::floor(e.value.number));
                if (second != lastSecond_) {
                    lastSecond_ = second;
                    notify(CurrentTime, packTimeCode(e.value.number, framesPerSecond_));
                }
            }
            break;
        case mpv::EventId::EndFile:
            if (e.playlistEntryId == entry_ && entry_ != 0) {
                closeTitle();
            }
            break;
        default:
            break;
    }
}

}  // namespace media
