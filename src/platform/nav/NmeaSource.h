#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace event {
class EventLoop;
}

namespace nav {

// Where the receiver's NMEA bytes come from: gpsd, a serial port or a
// drive recorded in a file.
class NmeaSource {
public:
    using Received = std::function<void(std::string_view bytes)>;

    virtual ~NmeaSource() = default;
    // Starts delivering bytes on the loop; throws runtime::Error when the
    // source cannot be opened. Opening an open source does nothing.
    virtual void open(event::EventLoop& loop, Received received) = 0;
    virtual void close() noexcept = 0;
    virtual bool isOpen() const noexcept = 0;
};

// What a source text names: gpsd ("gpsd", "gpsd://host", "gpsd://host:port"),
// a serial device ("/dev/ttyUSB0", "/dev/ttyUSB0@4800,n,8,1") or a file of
// NMEA sentences ("file:/path/drive.nmea").
struct NmeaSourceChoice {
    enum class Kind { Gpsd, Serial, File } kind = Kind::Gpsd;
    std::string host = "localhost";  // gpsd
    std::string port = "2947";       // gpsd
    std::string device;              // serial: the device; file: the file
    std::string lineSettings = "4800,n,8,1";
    friend bool operator==(const NmeaSourceChoice&, const NmeaSourceChoice&) = default;
};

// Empty text is gpsd on this machine; throws runtime::Error (5) for a text
// that names neither.
NmeaSourceChoice parseNmeaSource(std::string_view text);

std::unique_ptr<NmeaSource> makeNmeaSource(const NmeaSourceChoice& choice);

}  // namespace nav
