#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drives {

// The table of contents of a disc: where each track starts and where the
// lead-out lies, in sectors from the start of the disc.
struct DiscToc {
    int firstTrack = 1;
    std::vector<int32_t> trackStarts;
    int32_t leadOut = 0;
    friend bool operator==(const DiscToc&, const DiscToc&) = default;
};

// The table of contents of the audio disc in an optical drive ("/dev/sr0")
// or of a cue sheet ("disc.cue"); nullopt when there is no disc or no audio
// track on it.
std::optional<DiscToc> readAudioToc(const std::string& source);

// An audio disc's serial: a 32-bit hash of its table of contents, the same
// at every insertion of the same disc.
uint32_t tocSerial(const DiscToc& toc);

}  // namespace drives
