/*
 * Delivers the raw bytes of a serial device: open() checks the line settings, opens and configures
 * the port and hands it the receiver, and close() destroys it.
 */
#include "platform/nav/SerialNmeaSource.h"

#include "platform/runtime/Error.h"
#include "platform/serial/TermiosPort.h"

namespace nav {

SerialNmeaSource::SerialNmeaSource(std::string device, std::string lineSettings)
    : device_(std::move(device)), lineSettings_(std::move(lineSettings)) {}

// Defined here because the header only declares serial::Port, and unique_ptr needs the full type
// to delete it.
SerialNmeaSource::~SerialNmeaSource() = default;

void SerialNmeaSource::open(event::EventLoop& loop, Received received) {
    if (port_) {
        return;
    }
    const auto settings = serial::parseLineSettings(lineSettings_);
    if (!settings) {
        throw runtime::Error(runtime::err::kInvalidProcedureCall, "Bad line settings: " + lineSettings_,
                             "nav");
    }
    // The port stays local until it is configured, so a throw leaves the source closed and open()
    // can be tried again.
    auto port = std::make_unique<serial::TermiosPort>(device_, loop);
    if (!port->configure(*settings, serial::Handshake::None)) {
        throw runtime::Error(serial::err::kCannotSetCommState, device_ + " refuses " + lineSettings_, "nav");
    }
    port->setListener({std::move(received), {}});
    port_ = std::move(port);
}

void SerialNmeaSource::close() noexcept {
    port_.reset();
}

}  // namespace nav
