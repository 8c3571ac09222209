#include "platform/tuner/Tuner.h"

namespace tuner {

Tuner& system() {
    if (Tuner* installed = runtime::Installed<Tuner>::get()) {
        return *installed;
    }
    static NoTuner none;
    return none;
}

void setSystem(Tuner* tuner) {
    runtime::Installed<Tuner>::set(tuner);
}

}  // namespace tuner
