#include "platform/mixer/Mixer.h"

#include "platform/mixer/AlsaMixer.h"

namespace mixer {

namespace {
MixerSystem* installed = nullptr;
}

MixerSystem& system() {
    if (installed != nullptr) {
        return *installed;
    }
    static AlsaMixers alsa;
    return alsa;
}

void setSystem(MixerSystem* system) {
    installed = system;
}

ScopedSystem::ScopedSystem(MixerSystem& system) : previous_(installed) {
    installed = &system;
}
ScopedSystem::~ScopedSystem() {
    installed = previous_;
}

}  // namespace mixer
