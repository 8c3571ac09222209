#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/UniqueFd.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SysfsPorts.h"
#include "support/ProgramFolder.h"
#include "support/XmSimFrames.h"

namespace registry {
class Registry;
}

namespace testsupport {

// A small line-up: channels 1, 5, 12, 20, 33 and 47.
std::vector<xmsim::Channel> defaultXmLineup();

// An XM receiver on the far side of a pseudo-terminal. Its own thread reads
// the command frames the program writes to the device side, records them,
// and answers from the line-up: power on 0x80 (the id at bytes 19-26),
// power off 0x81, select 0x90, channel info and next channel info 0xA5
// (channel 0 after the last channel ends a scan), monitor 0xD0 followed by
// 0xD1-0xD6, radio id 0xB1, signal 0xC3. Pre-init frames draw no answer.
// Faults are switched on and off while it runs. It outlives the port that
// has it open (declare it first), and takes the port being closed and
// opened again.
class XmSimulator {
public:
    using Bytes = xmsim::Bytes;
    using Command = xmsim::Frame;

    enum class Delivery {
        Whole,              // every frame in a write of its own
        OneByteAtATime,     // a write per byte, a millisecond apart
        TwoFramesPerWrite,  // frames in pairs; a lone reply goes with an unasked 0xA2
    };

    explicit XmSimulator(std::vector<xmsim::Channel> lineup = defaultXmLineup(),
                         std::string radioId = "XMSIM001");
    ~XmSimulator();
    XmSimulator(const XmSimulator&) = delete;
    XmSimulator& operator=(const XmSimulator&) = delete;

    // The device side: opens like a serial port.
    const std::string& devicePath() const noexcept { return path_; }
    // Makes the device port COMn for the program: the ComPorts value of
    // `reg` (the program's registry unless told another).
    void assignComPort(int number, registry::Registry& reg) const;
    void assignComPort(int number) const;

    // Faults.
    void setSilent(bool silent);                   // nothing is answered
    void setUnanswered(uint8_t command, bool on);  // e.g. 0x01: no power-off reply
    void setDelivery(Delivery delivery);
    void setShortReplies(bool on);         // payloads cut to their first 3 bytes
    void setGarbage(bool on);              // stray bytes before every answer
    void setSignal(xmsim::Signal signal);  // signal or antenna loss, and back
    void setRefuseSelect(bool on);         // every select fails
    void removeChannel(int number);        // the channel leaves the line-up
    void setPowerOnId(Bytes idBytes);      // the power-on reply's eight id bytes
    // A new song on a channel; notified at once when it is monitored.
    void setSong(int number, std::string artist, std::string title);
    // Bytes written to the program as they are.
    void sendRaw(Bytes bytes);

    // What the program sent, in order.
    std::vector<Command> commands() const;
    int count(uint8_t code) const;
    void clearCommands();
    // Waits (real time: the program runs on) until `done` holds for the
    // commands received.
    bool waitFor(const std::function<bool(const std::vector<Command>&)>& done,
                 std::chrono::milliseconds timeout) const;
    bool waitForCount(uint8_t code, int n, std::chrono::milliseconds timeout) const;

    bool poweredOn() const;
    int tunedChannel() const;
    int monitoredChannel() const;

private:
    struct Answer {
        std::vector<Bytes> payloads;
        Delivery delivery = Delivery::Whole;
        bool garbage = false;
        bool shortReplies = false;
        Bytes extra;  // the unasked 0xA2 for two frames per write
    };

    void run();
    void onFrame(const Command& command);
    std::vector<Bytes> answer(const Command& command);
    void deliver(const Answer& answer);
    void post(Bytes bytes);
    void writeAll(const uint8_t* data, size_t size);
    bool idle(int ms);
    void wake();
    const xmsim::Channel* channel(int number) const;

    io::UniqueFd master_;
    io::UniqueFd wake_;
    std::string path_;

    mutable std::mutex mutex_;
    mutable std::condition_variable received_;
    std::vector<xmsim::Channel> lineup_;
    std::string radioId_;
    Bytes powerOnId_;
    std::vector<Command> commands_;
    std::vector<Bytes> outbox_;
    std::set<uint8_t> unanswered_;
    xmsim::Signal signal_;
    Delivery delivery_ = Delivery::Whole;
    bool silent_ = false;
    bool shortReplies_ = false;
    bool garbage_ = false;
    bool refuseSelect_ = false;
    bool powered_ = false;
    int tuned_ = 0;
    int monitored_ = 0;

    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The machine's serial ports as the program finds them, from the ComPorts
// values of the program's registry only (no port of this machine), installed
// as the serial system for its lifetime.
class ScopedComPorts {
public:
    ScopedComPorts();
    ScopedComPorts(const ScopedComPorts&) = delete;
    ScopedComPorts& operator=(const ScopedComPorts&) = delete;

private:
    TempDir noTty_;
    serial::SysfsPorts ports_;
    serial::ScopedSystem installed_;
};

}  // namespace testsupport
