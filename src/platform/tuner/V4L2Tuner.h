#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tuner/Tuner.h"

namespace tuner {

// What the V4L2 receiver asks of the system: the radio device nodes, and
// open, ioctl and close on them. Tests answer the ioctls themselves.
class V4L2Calls {
public:
    virtual ~V4L2Calls() = default;
    // The /dev/radioN nodes, in the order of N.
    virtual std::vector<std::string> radioDevices() = 0;
    // A descriptor, or -1.
    virtual int open(const std::string& path) = 0;
    // 0 on success, as ioctl(2).
    virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual void close(int fd) = 0;
};

// The machine's calls.
std::unique_ptr<V4L2Calls> systemV4L2Calls();

// The FM receiver behind a V4L2 radio device: the first /dev/radioN that
// reports a radio tuner. Its power is the audio mute control; while powered
// the device stays open, since drivers power the receiver down at the last
// close and the player expects it to keep playing between its brackets.
class V4L2Tuner final : public Tuner {
public:
    explicit V4L2Tuner(std::unique_ptr<V4L2Calls> calls);
    ~V4L2Tuner() override;
    V4L2Tuner(const V4L2Tuner&) = delete;
    V4L2Tuner& operator=(const V4L2Tuner&) = delete;

    bool open() override;
    void close() override;
    void setPower(bool on) override;
    bool setFrequency(int32_t steps) override;
    bool stereo() override;

    // The device in use; empty when none is open.
    const std::string& device() const noexcept { return path_; }

private:
    void release();

    std::unique_ptr<V4L2Calls> calls_;
    int fd_ = -1;
    std::string path_;
    bool powered_ = false;
    // The tuner counts in 62.5 Hz, not 62.5 kHz.
    bool lowUnits_ = false;
};

// The frequency in the tuner's units for a code in steps of 50 kHz: 62.5 Hz
// units (steps × 800) or 62.5 kHz units (nearest whole unit).
uint32_t v4l2Units(int32_t steps, bool lowUnits);

}  // namespace tuner
