#pragma once
// The remote's fields of the start-up form, by the names the receivers, the
// dispatcher and the remote page use. Times are seconds on the loop's steady
// clock, compared in double precision.
#include <cstdint>
#include <memory>
#include <string>

namespace irdev {
class X10Remote;
}

namespace remote {

// [remote] learn in seconds (stored in milliseconds; missing or blank is 0).
double LearntFrameInterval();

struct RemoteFields {
    RemoteFields();
    ~RemoteFields();
    RemoteFields(const RemoteFields&) = delete;
    RemoteFields& operator=(const RemoteFields&) = delete;

    // A receiver is started.
    bool HasStartedIR = false;
    // [remote] type of the last start, upper-cased.
    std::string RemoteType;
    // The dispatcher's own pause toggle for the video screen.
    bool MoviePausedByRemote = false;
    // When the last receive event came, and the last code was accepted.
    double irXlast = 0;
    double irXgood = 0;
    // First-repeat delay and repeat interval.
    double irPTdelay = 0;
    double irXdelay = 0;
    // The shortest gap seen between two frames of a held button; saved as
    // [remote] learn in milliseconds.
    double IRLearn = 0;
    // The USB-UIRT handle: 0 none, -1 the last open failed.
    int32_t hUSBUIRT = 0;
    // The X10 remote while it is held.
    std::unique_ptr<irdev::X10Remote> CPRemote;
};

}  // namespace remote
