/*
 * Picks the mixer system: an installed one wins on each call, else one static ALSA instance
 * serves.
 */
#include "platform/mixer/Mixer.h"

#include "platform/mixer/AlsaMixer.h"

namespace mixer {

MixerSystem& system() {
    if (MixerSystem* installed = runtime::Installed<MixerSystem>::get()) {
        return *installed;
    }
    static AlsaMixers alsa;
    return alsa;
}

void setSystem(MixerSystem* system) {
    runtime::Installed<MixerSystem>::set(system);
}

}  // namespace mixer
