// The DVD player's menus (none), sound, disc and settings.
#include <cmath>

#include "platform/drives/Drives.h"
#include "platform/media/DiscId.h"
#include "platform/media/DiscWatch.h"
#include "platform/media/MpvDvdPlayer.h"
#include "platform/media/MpvEngine.h"
#include "platform/media/MpvFailure.h"
#include "platform/media/TimeCode.h"
#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Desktop.h"

namespace media {

// The amplitude is 10^(centibels / 2000) and its cube root 10^(centibels / 6000), so -6000 gives
// 10 percent and 0 gives 100. The lowest step is set to 0 outright, as the formula would still
// give about 2.15 there.
double MpvDvdPlayer::mpvVolume(int32_t centibels) {
    // libmpv's volume is a percentage whose cube is the amplitude.
    return centibels <= -10000 ? 0.0 : 100.0 * std::pow(10.0, centibels / 6000.0);
}

// Like the other menu calls below, this fails instead of doing nothing, so callers must be ready
// to trap the error.
void MpvDvdPlayer::showMenu(int32_t /*menu*/) {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::resume() {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::selectUp() {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::selectDown() {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::selectLeft() {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::selectRight() {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::activate() {
    refuseCall(kSource, "DVD menus are not shown");
}

void MpvDvdPlayer::setVolume(int32_t centibels) {
    if (centibels < -10000 || centibels > 0) {
        refuseCall(kSource, "a volume of " + std::to_string(centibels) + " (1/100 dB)");
    }
    // Without an engine the value is just remembered. With one, volume_ changes only after libmpv
    // has taken the value, so a failure keeps the old one.
    if (engine_) {
        try {
            engine_->handle().setProperty("volume", mpvVolume(centibels));
        } catch (const mpv::Error& e) {
            rethrowMpv(kSource, e);
        }
    }
    volume_ = centibels;
}

void MpvDvdPlayer::setMute(bool on) {
    if (engine_) {
        try {
            engine_->handle().setProperty("mute", on);
        } catch (const mpv::Error& e) {
            rethrowMpv(kSource, e);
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
    // Read from the disc at every call, not cached; an empty directory also ends in the
    // disk-not-ready error.
    if (auto text = dvdDiscId(disc_->directory())) {
        return *text;
    }
    throw runtime::makeError(runtime::err::kDiskNotReady, kSource);
}

std::string MpvDvdPlayer::timeCodeText(int32_t timeCode) {
    return media::timeCodeText(timeCode);
}

void MpvDvdPlayer::eject() {
    // A copy, because driveRoot() returns a reference to a member that a later look at the drive
    // rewrites.
    const std::string root = disc_->driveRoot();
    if (root.empty()) {
        throw runtime::makeError(runtime::err::kDeviceIOError, kSource);
    }
    resumeAt_ = 0;
    // The title must be closed while the engine still exists, since the engine is dropped next.
    if (entry_ != 0) {
        closeTitle();
    }
    // The kernel opens no tray that another still holds open: the player
    // goes, and with it libmpv's hold on the drive; play() makes it anew.
    engine_.reset();
    // If this fails, the title is already closed and the place lost; nothing is restored.
    if (!drives::system().eject(root)) {
        throw runtime::makeError(runtime::err::kDeviceIOError, kSource);
    }
    // Looks at once instead of waiting up to a second for the next tick.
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
        // engine_ is used below without a test, so a nonzero entry_ must imply an engine; code
        // that drops the engine has to close the title first, as eject() does.
        if (entry_ != 0) {
            try {
                // A failed stop is ignored, because the title has to be closed and the removal
                // reported either way.
                engine_->handle().command({"stop"});
            } catch (const mpv::Error&) {
            }
            closeTitle();
        }
    }
    // Sent last, so a handler finds the old title already closed.
    notify(inserted ? DiscInserted : DiscEjected, 0);
}

}  // namespace media
