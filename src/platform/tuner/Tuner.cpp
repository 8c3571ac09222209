/*
 * Hands out the installed tuner, or else one V4L2Tuner that is built on first need and then kept.
 */
#include "platform/tuner/Tuner.h"

#include "platform/tuner/V4L2Tuner.h"

namespace tuner {

Tuner& system() {
    if (Tuner* installed = runtime::Installed<Tuner>::get()) {
        return *installed;
    }
    static V4L2Tuner machine(systemV4L2Calls());
    return machine;
}

void setSystem(Tuner* tuner) {
    runtime::Installed<Tuner>::set(tuner);
}

}  // namespace tuner
