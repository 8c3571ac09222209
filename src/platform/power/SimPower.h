#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/event/DeferredCall.h"
#include "platform/power/Power.h"

namespace power {

// Records the power actions ("poweroff forced", "suspend", ...) and posts
// injected notices onto the loop.
class SimPower final : public PowerService {
public:
    explicit SimPower(event::EventLoop& loop) : notices_(loop) {}

    std::vector<std::string> actions;
    bool refuse = false;  // every request is refused (and still recorded)
    // Told of each action as it is recorded (a demonstration's log).
    std::function<void(const std::string& action)> onAction;

    bool powerOff(bool forced) override { return record("poweroff", forced); }
    bool hibernate(bool forced) override { return record("hibernate", forced); }
    bool suspend(bool forced) override { return record("suspend", forced); }

    void inject(Notice notice);

private:
    bool record(const char* what, bool forced);
    event::DeferredCall notices_;
};

}  // namespace power
