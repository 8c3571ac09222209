// deps: dx_navigation_gps
// GPS skin files of any bytes: reading never fails, every B record becomes
// one button, and the scale factors stay finite.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "navigation/gps/GPSSkinFile.h"
#include "navigation/gps/GPSSkinLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    navigation::GPSSkin skin;
    // The callback only joins a prefix to the name, so it opens no picture.
    navigation::ReadGPSSkinText(skin, text, 1280, 720,
                                [](std::string_view name) { return "/pictures/" + std::string(name); });
    // Both factors are multipliers for the scaling calls below, so NaN or infinity stops the run
    // here first.
    if (!std::isfinite(skin.GPSScaleX) || !std::isfinite(skin.GPSScaleY)) {
        std::abort();
    }
    size_t records = 0;
    for (size_t at = 0; at < text.size();) {
        // Clamping npos to the size lets an unterminated last line end the loop: the 5 bytes
        // "B1\n\nB" give line starts 0, 3 and 4, then at becomes 6, with 2 records counted.
        const size_t end = std::min(text.find('\n', at), text.size());
        records += text[at] == 'B';
        at = end + 1;
    }
    if (skin.GPSButtons.size() != records) {
        std::abort();
    }
    // Results are dropped from here on, so only a crash or an escaping exception fails the run.
    for (const auto& b : skin.GPSButtons) {
        (void)navigation::ScaledButton(b, skin.GPSScaleX, skin.GPSScaleY);
        (void)navigation::GPSButtonActionOf(b.name);
    }
    (void)navigation::HitGPSButton(skin, 640, 360);
    (void)navigation::ScaledArea(skin.NavAreaStandard, skin.GPSScaleX, skin.GPSScaleY);
    return 0;
}
