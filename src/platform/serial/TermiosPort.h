#pragma once

#include <memory>
#include <string>

#include "platform/event/FdWatch.h"
#include "platform/event/Timer.h"
#include "platform/io/UniqueFd.h"
#include "platform/serial/SerialPort.h"

namespace serial {

// A tty device through termios: raw mode, exclusive (TIOCEXCL), received
// bytes read as they come (an fd watch on the loop), the modem lines through
// TIOCMGET/TIOCMBIS/TIOCMBIC. The carrier-detect line is polled every
// 100 ms on a loop timer; a device without modem lines (a pseudo-terminal)
// reports the carrier low and never changes.
class TermiosPort final : public Port {
public:
    // Throws runtime::Error (8002, 8005) when the device cannot be opened.
    TermiosPort(const std::string& device, event::EventLoop& loop);
    ~TermiosPort() override;

    bool configure(const LineSettings& settings, Handshake handshake) override;
    bool write(std::string_view bytes) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    bool carrierDetect() override;
    void discardInput() override;

    static constexpr int kCarrierPollMs = 100;

private:
    void onReadable(short revents) noexcept;
    void pollCarrier() noexcept;
    void setModemLine(int line, bool on);
    // The modem lines, or -1 when the device has none.
    int modemLines();

    io::UniqueFd fd_;
    std::unique_ptr<event::FdWatch> watch_;
    std::unique_ptr<event::Timer> carrierTimer_;
    bool carrier_ = false;
};

}  // namespace serial
