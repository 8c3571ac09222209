#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace event {
class EventLoop;
}
namespace serial {
class Port;
}

namespace controls {

// What OnComm reports in CommEvent.
enum CommEvents : int16_t {
    comEvSend = 1,
    comEvReceive = 2,
    comEvCTS = 3,
    comEvDSR = 4,
    comEvCD = 5,
    comEvRing = 6,
    comEvEOF = 7,
};

// The serial-port control: one port, opened by number, with its settings
// text, receive threshold and modem lines. OnComm runs on the event loop
// when the waiting input reaches RThreshold (not at all while it is 0) and,
// whatever the threshold, when the carrier-detect line changes.
class MSComm {
public:
    explicit MSComm(event::EventLoop& loop);
    ~MSComm();
    MSComm(const MSComm&) = delete;
    MSComm& operator=(const MSComm&) = delete;

    // Raise runtime errors: 8005 setting CommPort or opening while open,
    // 8002 a port that cannot be opened, 8012 reading input or writing while
    // closed, 380 a settings text that is not valid.
    int16_t CommPort() const noexcept { return commPort_; }
    void CommPort(int16_t port);
    const std::string& Settings() const noexcept { return settings_; }
    void Settings(const std::string& text);
    bool PortOpen() const noexcept { return port_ != nullptr; }
    void PortOpen(bool open);
    int16_t RThreshold() const noexcept { return rThreshold_; }
    void RThreshold(int16_t count) { rThreshold_ = count; }
    bool DTREnable() const noexcept { return dtr_; }
    void DTREnable(bool on);
    bool RTSEnable() const noexcept { return rts_; }
    void RTSEnable(bool on);
    int16_t Handshaking() const noexcept { return handshaking_; }
    void Handshaking(int16_t mode);
    // 0 text, 1 binary; the bytes are the same either way here.
    int16_t InputMode() const noexcept { return inputMode_; }
    void InputMode(int16_t mode) { inputMode_ = mode; }

    int16_t InBufferCount() const;
    // Only 0 may be written: it drops the waiting input.
    void InBufferCount(int16_t count);
    // The waiting input, removed.
    std::string Input();
    std::vector<uint8_t> InputBytes();
    void Output(std::string_view text);
    void Output(std::span<const uint8_t> bytes);

    int16_t CommEvent() const noexcept { return commEvent_; }
    bool CDHolding() const;

    std::function<void()> OnComm;

private:
    void received(std::string_view bytes);
    void carrierChanged(bool high);
    void raiseOnComm(int16_t event);
    void requireOpen() const;

    event::EventLoop& loop_;
    std::unique_ptr<serial::Port> port_;
    int16_t commPort_ = 1;
    std::string settings_ = "9600,n,8,1";
    int16_t rThreshold_ = 0;
    bool dtr_ = false;
    bool rts_ = false;
    int16_t handshaking_ = 0;
    int16_t inputMode_ = 0;
    std::string input_;
    int16_t commEvent_ = 0;
};

// Opens the port; a port that cannot be opened is written to the debug log
// in the fatal report's form (message, description, number) instead of
// ending the program. Returns whether it is open.
bool OpenPortOrLog(MSComm& port, const std::string& message);

}  // namespace controls
