// deps: dx_navigation_nmea
// The GPS byte stream in arbitrary batches: the first byte sets the batch
// size. The pending line never passes the cap, and every event argument is
// no longer than the line it came from.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "navigation/nmea/NMEADecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t chunk = data[0] % 32 + 1;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    navigation::NMEADecoder decoder;
    const auto check = [](const std::string& text) {
        if (text.size() > navigation::NMEADecoder::kMaxLine + 16) {
            std::abort();
        }
    };
    decoder.GPSStatusChange = [](int32_t status) {
        if (status != 0 && status != 1) {
            std::abort();
        }
    };
    decoder.GPSTimeUpdate = check;
    decoder.GPSLatUpdate = check;
    decoder.GPSLongUpdate = check;
    decoder.GPSSpeedUpdate = check;
    decoder.GPSTrackUpdate = check;
    decoder.GPSDateUpdate = check;
    for (size_t i = 0; i < bytes.size(); i += chunk) {
        const auto batch = bytes.subspan(i, std::min(chunk, bytes.size() - i));
        // Now and then a count beyond the batch, as a bad relay might pass.
        const int32_t count = static_cast<int32_t>(batch.size() + (batch.empty() ? 0 : batch[0] % 3 == 0));
        decoder.MainDest_OnGetDataFromCOMPort(count, batch);
        if (decoder.pendingLine().size() > navigation::NMEADecoder::kMaxLine) {
            std::abort();
        }
    }
    return 0;
}
