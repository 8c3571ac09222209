#include "remote/receive/RepeatFilter.h"

#include "core/settings.h"
#include "remote/RemoteFields.h"
#include "remote/dispatch/IRCommand.h"

namespace remote {

namespace {

// The hold detection's factors on the learnt frame interval and the delay.
constexpr double kHoldGapFactor = 1.4;
constexpr double kHoldDelayFactor = 0.9;

}  // namespace

void RepeatFilter::Run(const std::string& C, double now, RemoteFields& f) {
    core::Settings& s = core::settings();
    bool released = false;
    // A different code, or the same one after a longer pause: released.
    if (RemoteRepeating && !(C == LastRemoteCode && now <= f.irXlast + f.irPTdelay)) {
        RemoteRepeating = false;
        if (C == LastRemoteCode) {
            LastRemoteCode.clear();
        }
        released = true;
    }
    // A pause after the first frame longer than the remote's frame interval
    // and shorter than the first-repeat delay: the button is held.
    if (!released && !RemoteRepeating && f.IRLearn > 0 && now > f.irXlast + kHoldGapFactor * f.IRLearn &&
        now < f.irXlast + kHoldDelayFactor * f.irPTdelay) {
        RemoteRepeating = true;
    }
    if (IsCode(C, s.irOk) || IsCode(C, s.irStartvis) || IsCode(C, s.irSWMP) || !s.UseDelay) {
        RemoteRepeating = false;
    }
    if (IsCode(C, s.irVup) || IsCode(C, s.irVdown)) {
        RemoteFastRepeat = true;
    }
    const bool withinDelay = now < f.irXgood + f.irPTdelay;
    const bool same = C == LastRemoteCode || RemoteRepeating;
    bool accept = false;
    if (!(withinDelay && same)) {
        // The same button again after the delay is a held button.
        if (C == LastRemoteCode) {
            RemoteRepeating = true;
        }
        accept = true;
    } else if (RemoteFastRepeat || (RemoteRepeating && now >= f.irXgood + f.irXdelay)) {
        accept = true;
    } else {
        // Frames split from one read come at the same time: no interval.
        const double gap = now - f.irXlast;
        if (gap > 0 && (f.IRLearn == 0 || gap < f.IRLearn)) {
            f.IRLearn = gap;
        }
    }
    if (accept) {
        s.RemoteBuffer = C;
        LastRemoteCode = C;
        f.irXgood = now;
    }
}

}  // namespace remote
