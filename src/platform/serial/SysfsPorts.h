#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial/SerialPort.h"

namespace serial {

// The machine's serial ports, from /sys/class/tty (a tty with a device
// behind it; a legacy UART only when the kernel found one there), numbered:
// - ttyS0..ttyS3 are COM1..COM4, ttyUSB0..3 COM5..COM8, ttyACM0..3
//   COM9..COM12;
// - any other port takes the next free number from COM13 up, in name order;
// - an assignment (COMn = device path) given by the program overrides all of
//   that, and may name any device (a pseudo-terminal, /dev/rfcomm0).
// Friendly names follow the usual pattern: "Communications Port (COM1)",
// the USB adapter's product name (else "USB Serial Port") for USB ports.
class SysfsPorts final : public PortSystem {
public:
    struct Paths {
        std::string sysClassTty = "/sys/class/tty";
        std::string dev = "/dev";
    };

    SysfsPorts() = default;
    explicit SysfsPorts(Paths paths) : paths_(std::move(paths)) {}

    // Port number → device path, replacing earlier assignments.
    void setAssignments(std::map<int, std::string> assigned) { assigned_ = std::move(assigned); }

    std::vector<PortDescription> list() override;
    std::unique_ptr<Port> open(int number, event::EventLoop& loop) override;

private:
    Paths paths_;
    std::map<int, std::string> assigned_;
};

// The fixed number of a tty name ("ttyUSB1" → 6), nullopt for names
// without one.
std::optional<int> fixedPortNumber(std::string_view ttyName);

}  // namespace serial
