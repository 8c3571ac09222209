#include "platform/serial/SerialPort.h"

#include "platform/serial/SysfsPorts.h"

namespace serial {

namespace {
PortSystem* installed = nullptr;
}

PortSystem& system() {
    if (installed != nullptr) {
        return *installed;
    }
    static SysfsPorts machine;
    return machine;
}

void setSystem(PortSystem* system) {
    installed = system;
}

ScopedSystem::ScopedSystem(PortSystem& system) : previous_(installed) {
    installed = &system;
}
ScopedSystem::~ScopedSystem() {
    installed = previous_;
}

}  // namespace serial
