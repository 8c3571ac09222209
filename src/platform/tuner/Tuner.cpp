#include "platform/tuner/Tuner.h"

namespace tuner {

namespace {
Tuner* installed = nullptr;
}

Tuner& system() {
    if (installed != nullptr) {
        return *installed;
    }
    static NoTuner none;
    return none;
}

void setSystem(Tuner* tuner) {
    installed = tuner;
}

ScopedSystem::ScopedSystem(Tuner& tuner) : previous_(installed) {
    installed = &tuner;
}

ScopedSystem::~ScopedSystem() {
    installed = previous_;
}

}  // namespace tuner
