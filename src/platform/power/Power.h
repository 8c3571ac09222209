#pragma once

#include <functional>

#include "platform/runtime/Installed.h"

namespace power {

// What the system is told around a sleep: just before it sleeps (suspend or
// hibernate), and when it is back; and that the system is shutting down or
// asks the program to end (the service manager's SIGTERM).
enum class Notice { BeforeSleep, AfterResume, Shutdown };

// The machine's power actions and sleep notices.
class PowerService {
public:
    virtual ~PowerService() = default;

    // Each returns whether the request was accepted; a refused request
    // leaves the program running. `forced`: other programs' objections
    // (inhibitors) are overridden where the system allows it.
    virtual bool powerOff(bool forced) = 0;
    virtual bool hibernate(bool forced) = 0;
    virtual bool suspend(bool forced) = 0;

    // The one handler of the notices; it runs on the event loop.
    void setNoticeHandler(std::function<void(Notice)> handler) { handler_ = std::move(handler); }

protected:
    // Hands a notice to the handler; an exception from it stops here.
    void deliver(Notice notice) noexcept;

private:
    std::function<void(Notice)> handler_;
};

// Does nothing and accepts nothing: what runs until the program installs
// its service, so no test or tool can power the machine off by mistake.
class NoPower final : public PowerService {
public:
    bool powerOff(bool) override { return false; }
    bool hibernate(bool) override { return false; }
    bool suspend(bool) override { return false; }
};

PowerService& service();
void setService(PowerService* service);

using ScopedService = runtime::Installed<PowerService>::Scope;

}  // namespace power
