#pragma once

#include <memory>
#include <string>

#include "platform/nav/NmeaSource.h"

namespace serial {
class Port;
}

namespace nav {

// A GPS receiver on a serial device (or a pseudo-terminal), read raw.
class SerialNmeaSource final : public NmeaSource {
public:
    SerialNmeaSource(std::string device, std::string lineSettings);
    ~SerialNmeaSource() override;

    void open(event::EventLoop& loop, Received received) override;
    void close() noexcept override;
    bool isOpen() const noexcept override { return port_ != nullptr; }

private:
    std::string device_;
    std::string lineSettings_;
    std::unique_ptr<serial::Port> port_;
};

}  // namespace nav
