#pragma once

#include <functional>
#include <memory>
#include <string>

namespace event {
class EventLoop;
class Timer;
}  // namespace event

namespace media {

// Where a DVD player reads its disc, and a watch on that drive: once a
// second on the loop it asks the drive system whether the drive is ready,
// and reports a disc put in or taken out. Without a root of its own it
// reads the first optical drive the drive system lists.
class DiscWatch {
public:
    DiscWatch(event::EventLoop& loop, std::function<void(bool inserted)> changed);
    ~DiscWatch();
    DiscWatch(const DiscWatch&) = delete;
    DiscWatch& operator=(const DiscWatch&) = delete;

    // The device ("/dev/sr0") or folder the disc is read from; empty when
    // there is none.
    std::string directory();
    void setDirectory(const std::string& root);
    // The root of the drive that holds it ("/media/cdrom0/"); empty when none.
    const std::string& driveRoot();
    // Whether the drive held a disc at the last look.
    bool ready() const noexcept { return ready_; }
    // Looks now (the watch's tick).
    void check();

private:
    void resolve();

    std::function<void(bool)> changed_;
    std::string chosen_;  // set by setDirectory; empty: the first optical drive
    std::string directory_;
    std::string root_;
    bool ready_ = false;
    std::unique_ptr<event::Timer> timer_;
};

}  // namespace media
