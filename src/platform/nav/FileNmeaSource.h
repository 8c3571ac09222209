#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nav/NmeaSource.h"

namespace event {
class Timer;
}

namespace nav {

// The sentences of a recorded drive, one fix a group: a group begins at
// each recommended-minimum sentence ("$..RMC") and holds the sentences up
// to the next one, each with its line end ("\r\n" added where it had
// none). Lines that are no sentence (no "$") are dropped; sentences before
// the first RMC make a group of their own.
std::vector<std::string> nmeaFixes(std::string_view text);

// A drive recorded as NMEA in a file (DRIVOLANTIX_NAV_GPS=file:<path>):
// one fix every `interval` on the loop's clock, from the first again after
// the last, as a receiver in a car driving round the same streets would.
class FileNmeaSource final : public NmeaSource {
public:
    // The file is read at open.
    static constexpr std::size_t kMaxFile = 4 * 1024 * 1024;

    explicit FileNmeaSource(std::string path,
                            std::chrono::milliseconds interval = std::chrono::milliseconds(1000));
    ~FileNmeaSource() override;

    void open(event::EventLoop& loop, Received received) override;
    void close() noexcept override;
    bool isOpen() const noexcept override { return timer_ != nullptr; }

private:
    void tick() noexcept;

    std::string path_;
    std::chrono::milliseconds interval_;
    std::vector<std::string> fixes_;
    std::size_t next_ = 0;
    Received received_;
    std::unique_ptr<event::Timer> timer_;
};

}  // namespace nav
