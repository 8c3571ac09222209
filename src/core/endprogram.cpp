#include "core/endprogram.h"

#include <cstdlib>

namespace core {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void End() {
    if (handler()) {
        handler()();
    }
    std::exit(0);
}

void setEndHandler(std::function<void()> h) {
    handler() = std::move(h);
}

}  // namespace core
