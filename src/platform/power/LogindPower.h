#pragma once

#include <memory>
#include <string>

#include "platform/event/FdWatch.h"
#include "platform/event/SignalWatch.h"
#include "platform/io/UniqueFd.h"
#include "platform/power/Power.h"

struct sd_bus;
struct sd_bus_slot;

namespace event {
class EventLoop;
}

namespace power {

// Power actions through systemd-logind on the system bus (PowerOff,
// Hibernate, Suspend), or through `systemctl` when there is no bus. The
// notices come from logind's PrepareForSleep and PrepareForShutdown
// signals and from SIGTERM; while it watches, it holds "delay" inhibitors
// for sleep and shutdown, so the system waits until the handler has run.
class LogindPower final : public PowerService {
public:
    LogindPower();
    ~LogindPower() override;
    LogindPower(const LogindPower&) = delete;
    LogindPower& operator=(const LogindPower&) = delete;

    // Whether the system bus was reached.
    bool connected() const noexcept { return bus_ != nullptr; }

    // Starts delivering notices on the loop (without a bus only SIGTERM's).
    void watch(event::EventLoop& loop);

    bool powerOff(bool forced) override;
    bool hibernate(bool forced) override;
    bool suspend(bool forced) override;

private:
    bool request(const char* method, const char* systemctlVerb, bool forced);
    io::UniqueFd takeDelay(const char* what, const char* why);
    void dispatch() noexcept;
    void prepareForSleep(bool start) noexcept;
    void prepareForShutdown(bool start) noexcept;
    friend struct LogindCallbacks;

    sd_bus* bus_ = nullptr;
    sd_bus_slot* sleepSlot_ = nullptr;
    sd_bus_slot* shutdownSlot_ = nullptr;
    io::UniqueFd sleepDelay_;
    io::UniqueFd shutdownDelay_;
    std::unique_ptr<event::FdWatch> watch_;
    std::unique_ptr<event::SignalWatch> termination_;
};

}  // namespace power
