/*
 * Starts the configured receiver and brings its codes to IRCommand. Serial and USB-UIRT codes pass
 * the repeat filter first, and dispatch then sends what RemoteBuffer holds; X10 commands skip both
 * filter and buffer. IsBusy keeps a second code from being dispatched while one is acting. Errors
 * on the receive paths stop at core::attempt, so a failing action does not end reception.
 */
#include "remote/receive/Receivers.h"
#include "core/busy.h"

#include <utility>

#include "controls/mscomm.h"
#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/irdev/UirtDriver.h"
#include "platform/irdev/X10Remote.h"
#include "platform/runtime/Convert.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/dispatch/IRCommand.h"

namespace remote {

namespace {

// A receiver frame: the IRman's and the Creative's are six bytes.
constexpr std::size_t kFrameBytes = 6;

}  // namespace

Receivers::Receivers(event::EventLoop& loop, controls::MSComm& MSComm1, RemoteFields& fields,
                     RemoteHost& host)
    : makeDriver([] { return irdev::makeUirtDriver(); }),
      makeX10([](event::EventLoop& l) { return irdev::createX10Remote(l); }),
      loop_(loop),
      MSComm1_(MSComm1),
      f_(fields),
      host_(host),
      gatherer_(kFrameBytes),
      gapTimer_(loop, [this] { gapTick(); }) {
    gapTimer_.setInterval(static_cast<int>(irdev::FrameGatherer::kGap.count()));
}

Receivers::~Receivers() {
    closeUSBUIRT();
    // The X10 remote is the form's and outlives this: its events stop here.
    if (f_.CPRemote) {
        f_.CPRemote->X10Command = nullptr;
    }
}

double Receivers::now() const {
    return std::chrono::duration<double>(loop_.clock().now().time_since_epoch()).count();
}

// Made on first use, so makeDriver can still be replaced after construction.
irdev::UirtDriver& Receivers::driver() {
    if (!driver_) {
        driver_ = makeDriver();
    }
    return *driver_;
}

bool Receivers::InitRemote() {
    // A running receiver is kept as it is; a changed type in the settings is not read here.
    if (f_.HasStartedIR) {
        return true;
    }
    bool started = false;
    if (auto e = core::attempt([&] {
            f_.RemoteType = runtime::toUpperAscii(
                core::ReadINI(core::settingsFile(), "remote", "type", core::iniText).toString());
            if (f_.RemoteType == kIrman || f_.RemoteType == kCreative) {
                started = startSerial();
            } else if (f_.RemoteType == kUsbUirt) {
                started = startUsbUirt();
            } else {
                // Any other type, a blank one included, means X10. startX10 reports failure by
                // throwing, so reaching the next line means success.
                startX10();
                started = true;
            }
        })) {
        started = false;
    }
    if (!started) {
        failureTail();
        return false;
    }
    f_.HasStartedIR = true;
    return true;
}

// The settings hold milliseconds and the fields seconds, so a RemoteDelay of 500 becomes 0.5. The
// last accepted code is set to the present, so the first gap is measured from the start.
void Receivers::startTiming() {
    const core::Settings& s = core::settings();
    f_.irPTdelay = s.RemoteDelay / 1000.0;
    f_.irXdelay = s.RemoteSpeed / 1000.0;
    f_.irXgood = now();
    f_.IRLearn = LearntFrameInterval();
}

void Receivers::failureTail() {
    f_.HasStartedIR = false;
    // Only a handle the driver gave is closed; a failed open keeps -1.
    if (f_.hUSBUIRT != 0 && f_.hUSBUIRT != irdev::kUirtInvalidHandle) {
        core::attempt([&] { driver().UUIRTClose(f_.hUSBUIRT); });
        f_.hUSBUIRT = 0;
    }
}

void Receivers::closeUSBUIRT() {
    // Tests driver_ instead of calling driver(), so closing never creates a driver just to close
    // nothing.
    if (f_.hUSBUIRT != 0 && f_.hUSBUIRT != irdev::kUirtInvalidHandle && driver_) {
        core::attempt([&] { driver_->UUIRTClose(f_.hUSBUIRT); });
    }
    // Also turns the -1 of a failed open back into 0.
    f_.hUSBUIRT = 0;
}

void Receivers::createX10() {
    f_.CPRemote = makeX10(loop_);
    // A null remote is accepted here; startX10 is the one that turns it into an error.
    if (f_.CPRemote) {
        f_.CPRemote->X10Command = [this](const std::string& text, int32_t sequence) {
            CPRemote_X10Command(text, sequence);
        };
    }
}

void Receivers::releaseX10() {
    f_.CPRemote.reset();
}

void Receivers::startX10() {
    createX10();
    if (!f_.CPRemote) {
        throw runtime::Error(runtime::err::kCannotCreateObject, "ActiveX component can't create object");
    }
}

void Receivers::ClearBuff() {
    core::Settings& s = core::settings();
    if (!s.RemoteStatus) {
        return;
    }
    if (MSComm1_.PortOpen()) {
        // Reads at least once, then until the port reports no more waiting bytes.
        do {
            MSComm1_.Input();
        } while (MSComm1_.InBufferCount() != 0);
    }
    // A half-gathered frame must go too, or its bytes would be joined to the next code. With
    // nothing gathered, the gap timer has nothing to wait for.
    gatherer_.clear();
    gapTimer_.setEnabled(false);
    s.RemoteBuffer.clear();
}

void Receivers::dispatch() {
    core::Settings& s = core::settings();
    if (!s.RemoteBuffer.empty() && s.RemoteStatus) {
        if (!s.IsBusy) {
            core::BusyScope busy;
            // A copy, because a code arriving while the action lets events run empties
            // RemoteBuffer on its way out.
            const std::string code = s.RemoteBuffer;
            core::attempt([&] { IRCommand(code, f_, host_); });
            s.RemoteBuffer.clear();
        }
    } else {
        s.RemoteBuffer.clear();
    }
}

void Receivers::USBUIRTreceived(const std::string& lByteNum) {
    core::Settings& s = core::settings();
    core::attempt([&] {
        // A code still in the buffer is being acted on, so the new one skips the filter and is
        // dropped.
        if (s.RemoteBuffer.empty()) {
            filter_.Run(lByteNum, now(), f_);
        }
    });
    // Set after the filter has run, so the filter still sees the time of the previous event.
    f_.irXlast = now();
    filter_.EndEvent();
    core::attempt([&] { dispatch(); });
    s.RemoteBuffer.clear();
}

void Receivers::CPRemote_X10Command(const std::string& bszCommand, int32_t lSequence) {
    core::Settings& s = core::settings();
    // Dropped, not queued, while another action runs.
    if (s.IsBusy) {
        return;
    }
    core::BusyScope busy;
    // A command with sequence 1 is ignored, as is every command while RemoteStatus is off.
    if (s.RemoteStatus && lSequence != 1) {
        core::attempt([&] { IRCommand(bszCommand, f_, host_); });
    }
}

}  // namespace remote
