/*
 * Controls an FM radio through V4L2, with the tuner making its device calls through a V4L2Calls
 * object. Opening takes the first device that reports itself as a radio with a tuner, and notes
 * which frequency unit it uses. A negative descriptor means closed, and power, tuning and stereo
 * calls then have no effect on a device. Closing keeps a powered receiver open, so it can play on
 * between one round of calls and the next.
 */
#include "platform/tuner/V4L2Tuner.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace tuner {

namespace {

class SystemCalls final : public V4L2Calls {
public:
    std::vector<std::string> radioDevices() override {
        std::vector<std::pair<long, std::string>> found;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
            const std::string name = entry.path().filename().string();
            // The length check demands at least one digit, as all_of alone would accept a bare
            // "radio" and stol would then throw.
            if (name.size() <= 5 || name.compare(0, 5, "radio") != 0 ||
                !std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            // Paired with its number so that radio2 sorts before radio10, which order by name
            // would reverse.
            found.emplace_back(std::stol(name.substr(5)), entry.path().string());
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) {
            out.push_back(std::move(f.second));
        }
        return out;
    }
    int open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }
    int ioctl(int fd, unsigned long request, void* arg) override {
        int r = 0;
        do {
            r = ::ioctl(fd, request, arg);
        } while (r == -1 && errno == EINTR);
        return r;
    }
    void close(int fd) override { ::close(fd); }
};

bool isRadioTuner(const v4l2_capability& cap) {
    // When the flag is set, capabilities describes the whole physical device and device_caps just
    // this node.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? cap.device_caps : cap.capabilities;
    return (caps & V4L2_CAP_RADIO) != 0 && (caps & V4L2_CAP_TUNER) != 0;
}

}  // namespace

std::unique_ptr<V4L2Calls> systemV4L2Calls() {
    return std::make_unique<SystemCalls>();
}

// For 100.7 MHz, 2014 steps give 2014 * 800 = 1611200 low units, or 1611.2 rounded to 1611 of the
// coarse ones, which is 100.6875 MHz.
uint32_t v4l2Units(int32_t steps, bool lowUnits) {
    if (steps <= 0) {
        return 0;
    }
    // 50 kHz is 800 units of 62.5 Hz, or 0.8 of 62.5 kHz.
    return lowUnits ? uint32_t(steps) * 800u : uint32_t(std::lround(steps * 0.8));
}

V4L2Tuner::V4L2Tuner(std::unique_ptr<V4L2Calls> calls) : calls_(std::move(calls)) {}

V4L2Tuner::~V4L2Tuner() {
    if (fd_ >= 0) {
        calls_->close(fd_);
    }
}

bool V4L2Tuner::open() {
    // A receiver left powered still has its descriptor, which is used again.
    if (fd_ >= 0) {
        return true;
    }
    for (const std::string& path : calls_->radioDevices()) {
        const int fd = calls_->open(path);
        if (fd < 0) {
            continue;
        }
        v4l2_capability cap{};
        if (calls_->ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0 || !isRadioTuner(cap)) {
            calls_->close(fd);
            continue;
        }
        v4l2_tuner tun{};
        tun.index = 0;
        // If the query fails, the coarse unit of 62.5 kHz is assumed.
        lowUnits_ =
            calls_->ioctl(fd, VIDIOC_G_TUNER, &tun) == 0 && (tun.capability & V4L2_TUNER_CAP_LOW) != 0;
        fd_ = fd;
        path_ = path;
        return true;
    }
    return false;
}

void V4L2Tuner::close() {
    // A powered receiver keeps its device open: the last close powers it down.
    if (!powered_) {
        release();
    }
}

void V4L2Tuner::release() {
    if (fd_ >= 0) {
        calls_->close(fd_);
    }
    fd_ = -1;
    path_.clear();
}

void V4L2Tuner::setPower(bool on) {
    if (fd_ < 0) {
        return;
    }
    v4l2_control ctrl{};
    ctrl.id = V4L2_CID_AUDIO_MUTE;
    // The control is a mute, so power on writes 0.
    ctrl.value = on ? 0 : 1;
    calls_->ioctl(fd_, VIDIOC_S_CTRL, &ctrl);
    // Decides what close() does: power has to go off before a close for the device to be released.
    powered_ = on;
}

bool V4L2Tuner::setFrequency(int32_t steps) {
    if (fd_ < 0) {
        return false;
    }
    v4l2_frequency freq{};
    freq.tuner = 0;
    freq.type = V4L2_TUNER_RADIO;
    freq.frequency = v4l2Units(steps, lowUnits_);
    return calls_->ioctl(fd_, VIDIOC_S_FREQUENCY, &freq) == 0;
}

// Asks the driver on each call, since the answer changes with the reception.
bool V4L2Tuner::stereo() {
    if (fd_ < 0) {
        return false;
    }
    v4l2_tuner tun{};
    tun.index = 0;
    return calls_->ioctl(fd_, VIDIOC_G_TUNER, &tun) == 0 && (tun.rxsubchans & V4L2_TUNER_SUB_STEREO) != 0;
}

}  // namespace tuner
