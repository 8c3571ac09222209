#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/nav/NmeaSource.h"

namespace event {
class FdWatch;
}

namespace nav {

// Keeps the NMEA lines of gpsd's stream and drops its JSON reports (lines
// that begin with "{"); a line is passed on whole, with its line end.
class GpsdLineFilter {
public:
    // The NMEA text completed by `bytes`.
    std::string feed(std::string_view bytes);

    // A line longer than this is no report of gpsd's: it is dropped.
    static constexpr std::size_t kMaxLine = 4096;

private:
    std::string partial_;
    bool dropping_ = false;
};

// The NMEA sentences gpsd relays from its receivers (libgps, NMEA watch),
// shared with any other client of gpsd, Navit among them.
class GpsdNmeaSource final : public NmeaSource {
public:
    GpsdNmeaSource(std::string host, std::string port);
    ~GpsdNmeaSource() override;

    void open(event::EventLoop& loop, Received received) override;
    void close() noexcept override;
    bool isOpen() const noexcept override { return session_ != nullptr; }

private:
    struct Session;
    void onReadable() noexcept;

    std::string host_;
    std::string port_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<event::FdWatch> watch_;
    GpsdLineFilter filter_;
    Received received_;
};

}  // namespace nav
