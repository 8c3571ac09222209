/*
 * Hands out the installed port system, or else one SysfsPorts that is built on first need and then
 * kept.
 */
#include "platform/serial/SerialPort.h"

#include "platform/serial/SysfsPorts.h"

namespace serial {

PortSystem& system() {
    if (PortSystem* installed = runtime::Installed<PortSystem>::get()) {
        return *installed;
    }
    static SysfsPorts machine;
    return machine;
}

void setSystem(PortSystem* system) {
    runtime::Installed<PortSystem>::set(system);
}

}  // namespace serial
