/*
 * Routes notices to the one handler and gives callers the installed power service, or a shared
 * NoPower while none is installed.
 */
#include "platform/power/Power.h"

#include <cstdio>
#include <exception>

namespace power {

void PowerService::deliver(Notice notice) noexcept {
    if (!handler_) {
        return;
    }
    // A copy: the handler may replace itself while it runs.
    auto handler = handler_;
    // Since deliver is noexcept, an exception that got past these catches would end the whole
    // program.
    try {
        handler(notice);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "power: notice handler failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "power: notice handler failed\n");
    }
}

PowerService& service() {
    if (PowerService* installed = runtime::Installed<PowerService>::get()) {
        return *installed;
    }
    static NoPower none;
    return none;
}

void setService(PowerService* service) {
    runtime::Installed<PowerService>::set(service);
}

}  // namespace power
