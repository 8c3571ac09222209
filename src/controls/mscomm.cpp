/*
 * Drives one serial port and reports its events through OnComm. Port number, settings, handshaking
 * and modem lines are remembered while closed and applied when PortOpen opens the port. Arriving
 * bytes collect in input_ until the program takes them with Input or drops them. Failures are
 * thrown as runtime errors, except those from an OnComm handler, which are logged.
 */
#include "controls/mscomm.h"

#include <limits>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "platform/runtime/Error.h"
#include "platform/serial/SerialPort.h"

namespace controls {

namespace {

constexpr int32_t kInvalidPropertyValue = 380;
// What the input buffer holds at most, as the control counts it.
constexpr size_t kInputLimit = std::numeric_limits<int16_t>::max();

serial::LineSettings parsed(const std::string& text) {
    auto s = serial::parseLineSettings(text);
    if (!s) {
        throw runtime::Error(kInvalidPropertyValue, "Invalid property value");
    }
    return *s;
}

}  // namespace

MSComm::MSComm(event::EventLoop& loop) : loop_(loop) {}

// Defined here because the header only declares serial::Port, and unique_ptr needs the complete
// type to delete it.
MSComm::~MSComm() = default;

void MSComm::CommPort(int16_t port) {
    if (PortOpen()) {
        throw runtime::Error(serial::err::kPortAlreadyOpen, "Port already open");
    }
    if (port < 1) {
        throw runtime::Error(serial::err::kInvalidPortNumber, "Invalid Port Number");
    }
    commPort_ = port;
}

void MSComm::Settings(const std::string& text) {
    // Parsing comes first, so an invalid text throws before settings_ changes. If an open port
    // then refuses the settings, settings_ already holds the new text.
    const auto s = parsed(text);
    settings_ = text;
    if (port_ && !port_->configure(s, static_cast<serial::Handshake>(handshaking_))) {
        throw runtime::Error(serial::err::kCannotSetCommState, "Could not set comm state");
    }
}

void MSComm::Handshaking(int16_t mode) {
    // The range check guards the casts to serial::Handshake, here and when the port is opened
    // later.
    if (mode < 0 || mode > 3) {
        throw runtime::Error(kInvalidPropertyValue, "Invalid property value");
    }
    handshaking_ = mode;
    if (port_) {
        port_->configure(parsed(settings_), static_cast<serial::Handshake>(mode));
    }
}

void MSComm::PortOpen(bool open) {
    // Closing also drops unread input. Closing a port that is not open raises no error.
    if (!open) {
        port_.reset();
        input_.clear();
        return;
    }
    if (port_) {
        throw runtime::Error(serial::err::kPortAlreadyOpen, "Port already open");
    }
    // The port stays in a local until it is fully set up. If configure fails, the throw destroys
    // it and PortOpen() still returns false.
    auto port = serial::system().open(commPort_, loop_);
    if (!port->configure(parsed(settings_), static_cast<serial::Handshake>(handshaking_))) {
        throw runtime::Error(serial::err::kCannotSetCommState, "Could not set comm state");
    }
    port->setDtr(dtr_);
    port->setRts(rts_);
    port->setListener(
        {[this](std::string_view b) { received(b); }, [this](bool high) { carrierChanged(high); }});
    input_.clear();
    port_ = std::move(port);
}

void MSComm::DTREnable(bool on) {
    dtr_ = on;
    if (port_) {
        port_->setDtr(on);
    }
}

void MSComm::RTSEnable(bool on) {
    rts_ = on;
    if (port_) {
        port_->setRts(on);
    }
}

void MSComm::requireOpen() const {
    if (!port_) {
        throw runtime::Error(serial::err::kPortNotOpen, "The device is not open");
    }
}

int16_t MSComm::InBufferCount() const {
    requireOpen();
    // The cast cannot overflow, since received() holds input_ to 32767 bytes.
    return static_cast<int16_t>(input_.size());
}

void MSComm::InBufferCount(int16_t count) {
    requireOpen();
    if (count != 0) {
        throw runtime::Error(kInvalidPropertyValue, "Invalid property value");
    }
    input_.clear();
    // Clears both places where input can wait: the bytes already collected here and those the port
    // still holds.
    port_->discardInput();
}

std::string MSComm::Input() {
    requireOpen();
    // The exchange leaves input_ empty, so a second call returns an empty string until more bytes
    // arrive.
    return std::exchange(input_, std::string());
}

std::vector<uint8_t> MSComm::InputBytes() {
    std::string bytes = Input();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void MSComm::Output(std::string_view text) {
    requireOpen();
    if (!port_->write(text)) {
        throw runtime::makeError(runtime::err::kDeviceIOError);
    }
}

void MSComm::Output(std::span<const uint8_t> bytes) {
    // Views the bytes without copying them. The length goes along, so zero bytes do not end the
    // output early.
    Output(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool MSComm::CDHolding() const {
    requireOpen();
    return port_->carrierDetect();
}

// Appends what still fits: with 32760 bytes waiting, 10 new ones find room for 7 and the last 3
// are dropped.
void MSComm::received(std::string_view bytes) {
    // A full buffer keeps what came first, as a device's overrun would.
    input_.append(bytes.substr(0, kInputLimit - std::min(kInputLimit, input_.size())));
    // Raised on each arrival while enough input waits, not just once on reaching the threshold.
    // With a threshold of 5, 3 bytes stay silent, 4 more raise it, and so does the next byte if
    // nothing was read.
    if (rThreshold_ > 0 && input_.size() >= static_cast<size_t>(rThreshold_)) {
        raiseOnComm(comEvReceive);
    }
}

// The new level is not passed on; a handler can ask CDHolding for it.
void MSComm::carrierChanged(bool) {
    raiseOnComm(comEvCD);
}

void MSComm::raiseOnComm(int16_t event) {
    // Set before the handler runs, because OnComm takes no arguments and the handler reads
    // CommEvent to learn the cause.
    commEvent_ = event;
    if (!OnComm) {
        return;
    }
    if (auto e = core::attempt(OnComm)) {
        core::LogError("An error occured in MSComm.OnComm ", *e);
    }
}

bool OpenPortOrLog(MSComm& port, const std::string& message) {
    // PortOpen reports failure by throwing, and attempt turns that into a value. An invalid
    // settings text therefore ends up in the log as well.
    if (auto e = core::attempt([&] { port.PortOpen(true); })) {
        core::LogError(message, *e);
        return false;
    }
    return true;
}

}  // namespace controls
