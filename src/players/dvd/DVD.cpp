// The DVD control's verbs: every one but the last three traps the inner
// player's failure and gives its default.
#include "players/dvd/DVD.h"

#include <cstdlib>

#include "platform/media/DvdPlayer.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Canvas.h"
#include "players/dvd/DVD_default.h"
#include "players/dvd/dvdtrap.h"

namespace players {

using dvdtrap::orDefault;
using dvdtrap::silently;

namespace {

constexpr int32_t kSilent = -10000;  // hundredths of a decibel

}  // namespace

// Without an inner player given, the default one is made. The callbacks hold this object's address
// and are set before the first calls to the inner player.
DVD::DVD(ui::Form& parent, event::EventLoop& loop, std::unique_ptr<media::DvdPlayer> inner)
    : ui::Control(parent), loop_(loop), DVD_(inner ? std::move(inner) : defaultDvdPlayer(loop)) {
    // Frames are painted as they come; no persistent image to keep.
    setAutoRedraw(false);
    DVD_->onNotify = [this](int32_t code, int32_t p1) { onNotify(code, p1); };
    DVD_->onPauseOn = [this](bool enabled) {
        // Passed on only in DVD mode and when the owner has set a handler; calling an empty one
        // would throw.
        if (IsDVD && DVDPauseOn) {
            DVDPauseOn(enabled);
        }
    };
    DVD_->onStop = [this](bool enabled) {
        if (IsDVD && DVDStop) {
            DVDStop(enabled);
        }
    };
    DVD_->onFrame = [this] { invalidate(); };
    // A failure here must not make the construction fail. If the fitting fails, the second call is
    // skipped too.
    silently([&] {
        fit();
        DVD_->setResetOnStop(false);
    });
}

DVD::~DVD() = default;

void DVD::fit() {
    DVD_->setViewSize(size());
}

void DVD::resized() {
    silently([&] { fit(); });
}

void DVD::paint(ui::Canvas& canvas) {
    canvas.fillRect(localRect(), ui::Color::black());
    if (const ui::Image* frame = DVD_->frame()) {
        canvas.drawImage(*frame, localRect());
    }
}

// --- Volume ---

int32_t DVD::GetVolumePercent() {
    // Maps -10000 to 0 hundredths of a decibel evenly onto 0 to 100: -2500 gives 75. Halves go to
    // the even number, so -2550, which is 74.5, gives 74.
    if (!IsDVD) {
        return 0;
    }
    return orDefault<int32_t>(0, [&]() -> int32_t {
        const int32_t v = DVD_->volume();
        if (v >= 0) {
            return 100;
        }
        if (v <= kSilent) {
            return 0;
        }
        return int32_t(runtime::roundHalfEven((10000.0 - std::abs(v)) / 100.0));
    });
}

void DVD::setVolume(int32_t Vol) {
    if (!IsDVD || Vol < 0) {
        return;
    }
    // The reverse of GetVolumePercent: 75 gives -2500, 0 gives silence, and 100 or more gives full
    // volume, which is 0.
    const int32_t centibels = Vol == 0 ? kSilent : Vol < 100 ? Vol * 100 - 10000 : 0;
    silently([&] { DVD_->setVolume(centibels); });
}

int32_t DVD::volumedown() {
    if (!IsDVD) {
        return 0;
    }
    return orDefault<int32_t>(0, [&] {
        // Works on the inner player's own scale, so a step of 500 takes -2500 to -3000, and the
        // answer is 70.
        DVD_->setVolume(DVD_->volume() - DVDVolumeStep);
        return GetVolumePercent();
    });
}

int32_t DVD::volumeup() {
    if (!IsDVD) {
        return 0;
    }
    return orDefault<int32_t>(0, [&] {
        const int32_t v = DVD_->volume();
        // Already at full volume, so no step is added.
        if (v >= 0) {
            return 100;
        }
        DVD_->setVolume(v + DVDVolumeStep);
        return GetVolumePercent();
    });
}

void DVD::incvolume(int32_t inc) {
    if (inc >= 1 && inc <= 10) {
        // Takes percent and stores hundredths of a decibel: 5 becomes 500. Values outside 1 to 10
        // leave the step as it was.
        DVDVolumeStep = inc * 100;
    }
}

int32_t DVD::Volume() {
    return IsDVD ? GetVolumePercent() : 0;
}

bool DVD::Mute() {
    return IsDVD && orDefault(false, [&] { return DVD_->mute(); });
}

void DVD::setMute(bool m) {
    if (IsDVD) {
        silently([&] { DVD_->setMute(m); });
    }
}

// --- Disc, folder, mouse ---

void DVD::disablemouse(bool m) {
    if (IsDVD) {
        silently([&] { DVD_->setOwnMouse(m); });
    }
}

void DVD::setdirectory(const std::string& dir) {
    if (IsDVD) {
        silently([&] { DVD_->setDirectory(dir); });
    }
}

std::string DVD::directory() {
    if (!IsDVD) {
        // The same answer stands for "not in DVD mode" and for a failed query.
        return "*";
    }
    return orDefault<std::string>("*", [&] { return DVD_->directory(); });
}

void DVD::eject() {
    if (IsDVD) {
        silently([&] { DVD_->eject(); });
    }
}

std::string DVD::id() {
    return orDefault<std::string>("0", [&] { return DVD_->id(); });
}

int16_t DVD::state() {
    // Asked whether or not DVD mode is on, as is id(); -2 means that the query failed.
    return orDefault<int16_t>(-2, [&] { return runtime::toInteger(DVD_->playState()); });
}

void DVD::setdvd(bool isdvd) {
    // The switch that most verbs here test first; while it is false they do nothing or give their
    // default.
    IsDVD = isdvd;
}

void DVD::setwnd(int32_t wnd, int32_t e) {
    NotifyWindow = wnd;
    NotifyMessage = e;
}

// --- Let through: the callers' own error handling takes these ---

void DVD::renderit() {
    // Fits the view first, and unlike resized() lets a failure of that reach the caller.
    fit();
    DVD_->setWindowless(false);
}

int32_t DVD::GetCurrentDomain() {
    return DVD_->currentDomain();
}

bool DVD::CheckUOPValid(int32_t IUOP) {
    return DVD_->isUserOperationValid(IUOP);
}

}  // namespace players
