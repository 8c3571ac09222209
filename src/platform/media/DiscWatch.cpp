/*
 * Follows one drive by polling it from a timer and calls back when its readiness flips. resolve()
 * works out the directory and drive root, anew at each look while no directory is chosen, and
 * check() compares the drive's state with ready_.
 */
#include "platform/media/DiscWatch.h"

#include "platform/drives/Drives.h"
#include "platform/event/Timer.h"

namespace media {

DiscWatch::DiscWatch(event::EventLoop& loop, std::function<void(bool)> changed)
    : changed_(std::move(changed)), timer_(std::make_unique<event::Timer>(loop, [this] { check(); })) {
    resolve();
    // Taken before the timer starts, so a disc already in the drive is not reported as inserted.
    ready_ = !root_.empty() && drives::system().isReady(root_);
    timer_->setInterval(1000);
    timer_->setEnabled(true);
}

// Defined here because deleting the timer needs event::Timer's full type, which the header only
// declares.
DiscWatch::~DiscWatch() = default;

void DiscWatch::resolve() {
    auto& system = drives::system();
    if (chosen_.empty()) {
        // A simulated drive names its disc image as its device, which goes
        // with the disc: ask again at every look.
        for (const auto& d : system.list()) {
            if (d.type == drives::DriveType::Optical) {
                root_ = d.root;
                directory_ = d.device;
                return;
            }
        }
        root_.clear();
        directory_.clear();
        return;
    }
    directory_ = chosen_;
    for (const auto& d : system.list()) {
        if (!d.device.empty() && d.device == chosen_) {
            root_ = d.root;
            return;
        }
    }
    // No listed device matches, so the choice may be a folder: ask which drive holds it.
    root_ = system.driveOf(chosen_);
}

std::string DiscWatch::directory() {
    if (chosen_.empty()) {
        resolve();
    }
    return directory_;
}

void DiscWatch::setDirectory(const std::string& root) {
    chosen_ = root;
    resolve();
    // Updates the state without calling changed_, so a new choice is not reported as a disc
    // change.
    ready_ = !root_.empty() && drives::system().isReady(root_);
}

const std::string& DiscWatch::driveRoot() {
    if (chosen_.empty()) {
        resolve();
    }
    return root_;
}

void DiscWatch::check() {
    if (chosen_.empty()) {
        resolve();
    }
    const bool now = !root_.empty() && drives::system().isReady(root_);
    if (now == ready_) {
        return;
    }
    // Stored before the callback, so a check() made from inside it does not report the same change
    // again.
    ready_ = now;
    if (changed_) {
        changed_(now);
    }
}

}  // namespace media
