// deps: dx_dxamp
// CD track names handed to the player: any bytes give a track from 1 to 99
// or nothing, and only a ".cda" name gives one.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dxamp/cdtrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view name(reinterpret_cast<const char*>(data), size);
    if (auto track = dxamp::cdTrackNumber(name)) {
        if (*track < 1 || *track > 99 || !dxamp::isCdTrack(name)) {
            std::abort();
        }
    }
    return 0;
}
