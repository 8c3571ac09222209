#pragma once

#include "platform/mixer/Mixer.h"

namespace mixer {

// ALSA's simple mixer. Device n is the n-th sound card; device 0 is opened
// as "default" (so a sound server's mixer is the one set where one runs),
// or as the card itself when "default" has no mixer elements. The lines are
// the usual element names: Master (else Speaker, PCM), Mic, Line, CD,
// Synth, and PCM for the wave line; a mute is the element's switch turned
// off.
class AlsaMixers final : public MixerSystem {
public:
    std::unique_ptr<Mixer> open(int index) override;
};

}  // namespace mixer
