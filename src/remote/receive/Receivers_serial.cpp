// The serial receivers (IRman, Creative): their start and receive event.
#include <chrono>

#include "controls/mscomm.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/receive/Receivers.h"

namespace remote {

namespace {

using std::chrono::milliseconds;

}  // namespace

bool Receivers::startSerial() {
    const core::Settings& s = core::settings();
    core::attempt([&] { MSComm1_.PortOpen(false); });
    gatherer_.clear();
    startTiming();
    // The accessory watch lets go of a port it shares with the receiver.
    host_.ReleaseAccPort(s.RemoteComPort);
    try {
        MSComm1_.CommPort(s.RemoteComPort);
        if (f_.RemoteType == kCreative) {
            MSComm1_.Settings("2400,n,8,1");
            MSComm1_.RThreshold(6);
        } else {
            MSComm1_.Settings("9600,n,8,1");
            MSComm1_.RThreshold(1);
        }
        MSComm1_.DTREnable(true);
        MSComm1_.RTSEnable(true);
        MSComm1_.PortOpen(true);
        MSComm1_.InBufferCount(0);
        starting_ = true;
        // The receiver needs its time after the line comes up.
        core::LetMessagesRun(loop_, milliseconds(100));
        MSComm1_.Output("I");
        // ... and after "I".
        core::LetMessagesRun(loop_, milliseconds(200));
        MSComm1_.Output("R");
        // The receiver's answer, and anything the device still holds.
        MSComm1_.Input();
        MSComm1_.InBufferCount(0);
        starting_ = false;
    } catch (...) {
        starting_ = false;
        host_.WatchAccLine();
        throw;
    }
    return true;
}

void Receivers::MSComm1_OnComm() {
    if (starting_) {
        return;  // the start reads the answer itself
    }
    const bool lineEvent = MSComm1_.CommEvent() == controls::comEvCD;
    std::string bytes;
    core::attempt([&] {
        do {
            bytes += MSComm1_.Input();
        } while (MSComm1_.InBufferCount() != 0);
    });
    // The port hands a frame over in pieces: only whole frames (or what came
    // before a pause) are codes.
    std::vector<std::string> codes;
    core::attempt([&] {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        codes = gatherer_.feed(std::span<const uint8_t>(data, bytes.size()), loop_.clock().now());
    });
    if (codes.empty() && bytes.empty()) {
        codes.emplace_back();  // a line event: no code, but the filter sees it
    }
    gapTimer_.setEnabled(gatherer_.deadline().has_value());
    for (const std::string& code : codes) {
        serialCode(code);
    }
    const core::Settings& s = core::settings();
    if (lineEvent && s.RemoteComPort == s.accSensePort) {
        core::attempt([&] { host_.AccLineChanged(MSComm1_); });
    }
}

void Receivers::gapTick() {
    std::optional<std::string> code;
    core::attempt([&] { code = gatherer_.poll(loop_.clock().now()); });
    gapTimer_.setEnabled(gatherer_.deadline().has_value());
    if (code) {
        serialCode(*code);
    }
}

void Receivers::serialCode(const std::string& code) {
    core::Settings& s = core::settings();
    core::attempt([&] {
        if (s.RemoteBuffer.empty()) {
            filter_.Run(code, now(), f_);
        }
    });
    f_.irXlast = now();
    filter_.EndEvent();
    core::attempt([&] { dispatch(); });
    core::attempt([&] { ClearBuff(); });
}

}  // namespace remote
