#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Installed.h"
#include "platform/serial/LineSettings.h"

namespace event {
class EventLoop;
}

namespace serial {

// Error numbers a port raises, as the serial control reports them.
namespace err {
constexpr int kOperationWhileOpen = 8000;
constexpr int kInvalidPortNumber = 8002;
constexpr int kPortAlreadyOpen = 8005;
constexpr int kPortNotOpen = 8012;
constexpr int kCannotSetCommState = 8015;
}  // namespace err

// One open serial port. Received bytes and carrier-detect changes are
// pushed to the listener on the event loop.
class Port {
public:
    struct Listener {
        std::function<void(std::string_view bytes)> received;
        std::function<void(bool carrierHigh)> carrierChanged;
    };

    virtual ~Port() = default;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    // False when the device refuses the settings.
    virtual bool configure(const LineSettings& settings, Handshake handshake) = 0;
    virtual bool write(std::string_view bytes) = 0;
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
    virtual bool carrierDetect() = 0;
    // Drops what the device has received and not yet delivered.
    virtual void discardInput() = 0;

protected:
    Listener listener_;
};

// A serial port of the machine: its number (COMn), its device, and the
// name it is listed under ("Communications Port (COM1)").
struct PortDescription {
    int number = 0;
    std::string device;
    std::string friendlyName;
    friend bool operator==(const PortDescription&, const PortDescription&) = default;
};

// The serial ports of the machine.
class PortSystem {
public:
    virtual ~PortSystem() = default;
    // Every port found, by number.
    virtual std::vector<PortDescription> list() = 0;
    // Opens port `number`, exclusively; throws runtime::Error (8002 no such
    // port or it cannot be opened, 8005 in use).
    virtual std::unique_ptr<Port> open(int number, event::EventLoop& loop) = 0;
};

// The program's serial ports: the machine's (/sys/class/tty, termios)
// unless another system is installed.
PortSystem& system();
void setSystem(PortSystem* system);

using ScopedSystem = runtime::Installed<PortSystem>::Scope;

}  // namespace serial
