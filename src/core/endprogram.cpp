#include "core/endprogram.h"

#include <cstdlib>

#include "platform/process/Process.h"

namespace core {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void End() {
    // The helpers we started (the audio player, the database server) go
    // with us: left behind they would hold their locks for the next start.
    process::endOwnPrograms();
    if (handler()) {
        handler()();
    }
    std::exit(0);
}

void setEndHandler(std::function<void()> h) {
    handler() = std::move(h);
}

}  // namespace core
