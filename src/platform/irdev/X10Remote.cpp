/*
 * Chooses the X10 remote: a simulated one if the environment asks for it, else one that takes
 * ownership of the opened input device. Without a device the result is null, which callers must
 * test for.
 */
#include "platform/irdev/X10Remote.h"

#include <cstdlib>
#include <string_view>

#include "platform/irdev/EvdevFinder.h"
#include "platform/irdev/EvdevX10Remote.h"

namespace irdev {

namespace {
constexpr const char* kX10Variable = "DRIVOLANTIX_X10";
constexpr const char* kInputDir = "/dev/input";
constexpr std::string_view kX10Name = "X10";
}  // namespace

void SimulatedX10Remote::raise(const std::string& text, int32_t sequence) {
    // Calling an empty std::function would throw, so an event without a handler is dropped.
    if (X10Command) {
        X10Command(text, sequence);
    }
}

std::unique_ptr<X10Remote> createX10Remote(event::EventLoop& loop) {
    const char* choice = std::getenv(kX10Variable);
    if (choice != nullptr && std::string_view(choice) == "simulated") {
        return std::make_unique<SimulatedX10Remote>();
    }
    io::UniqueFd fd = openInputDevice(kInputDir, kX10Name);
    if (!fd) {
        return nullptr;
    }
    return std::make_unique<EvdevX10Remote>(loop, std::move(fd));
}

}  // namespace irdev
