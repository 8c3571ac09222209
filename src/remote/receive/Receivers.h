#pragma once
// The remote receivers of the start-up form: starting the configured one,
// its receive paths into the repeat filter and the dispatcher, and closing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/event/Timer.h"
#include "platform/irdev/FrameGatherer.h"
#include "remote/receive/RepeatFilter.h"

namespace controls {
class MSComm;
}
namespace event {
class EventLoop;
}
namespace irdev {
class UirtDriver;
class X10Remote;
}  // namespace irdev

namespace remote {

class RemoteHost;
struct RemoteFields;

// Receiver type words of [remote] type, upper-cased.
inline constexpr const char* kIrman = "IRMAN";
inline constexpr const char* kCreative = "CREATIVE";
inline constexpr const char* kUsbUirt = "USBUIRT";

class Receivers {
public:
    Receivers(event::EventLoop& loop, controls::MSComm& MSComm1, RemoteFields& fields, RemoteHost& host);
    ~Receivers();
    Receivers(const Receivers&) = delete;
    Receivers& operator=(const Receivers&) = delete;

    // Starts the configured receiver once; false when the start failed.
    bool InitRemote();
    // Drops what the serial receiver delivered and the pending code.
    void ClearBuff();

    // The receive paths.
    void MSComm1_OnComm();
    void USBUIRTreceived(const std::string& lByteNum);
    void CPRemote_X10Command(const std::string& bszCommand, int32_t lSequence);

    // The X10 remote, made and let go with the database object.
    void createX10();
    void releaseX10();
    // Closes a real USB-UIRT handle; hUSBUIRT is 0 afterwards.
    void closeUSBUIRT();

    // The receive clock: seconds on the loop's steady clock.
    double now() const;

    // The USB-UIRT driver, made at the first use.
    irdev::UirtDriver& driver();

    // Where the devices come from; tests put simulated ones in.
    std::function<std::unique_ptr<irdev::UirtDriver>()> makeDriver;
    std::function<std::unique_ptr<irdev::X10Remote>(event::EventLoop&)> makeX10;

private:
    // The repeat timing every start sets from the settings.
    void startTiming();
    bool startSerial();
    bool startUsbUirt();
    void startX10();
    void usbUirtReport();
    // Reported on the remote page when it is in front, else in a box.
    void report(const std::string& text);
    void failureTail();
    // What a serial code goes through once it is whole.
    void serialCode(const std::string& code);
    void gapTick();
    void dispatch();

    event::EventLoop& loop_;
    controls::MSComm& MSComm1_;
    RemoteFields& f_;
    RemoteHost& host_;
    RepeatFilter filter_;
    irdev::FrameGatherer gatherer_;
    event::Timer gapTimer_;
    std::unique_ptr<irdev::UirtDriver> driver_;
    // The serial start waits for the receiver: its answer is not a code.
    bool starting_ = false;
};

}  // namespace remote
