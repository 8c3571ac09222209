#include "platform/extwin/Windows.h"

#include "platform/extwin/X11Windows.h"

namespace extwin {

namespace {
WindowSystem* installed = nullptr;
}

WindowSystem& system() {
    if (installed != nullptr) {
        return *installed;
    }
    static X11Windows x11;
    return x11;
}

void setSystem(WindowSystem* system) {
    installed = system;
}

ScopedSystem::ScopedSystem(WindowSystem& system) : previous_(installed) {
    installed = &system;
}
ScopedSystem::~ScopedSystem() {
    installed = previous_;
}

}  // namespace extwin
