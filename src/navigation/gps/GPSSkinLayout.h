#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "navigation/gps/GPSSkin.h"

namespace navigation {

// A rectangle in screen pixels.
struct GPSRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const GPSRect&) const = default;
};

// An A or S element on the screen: x and width by GPSScaleX, y and height
// by GPSScaleY, each to the nearest whole pixel.
GPSRect ScaledArea(const GPSSkinElement& area, float scaleX, float scaleY);

// A button's pressed-look rectangle on the screen: from its left and top to
// its right and bottom edges, scaled as above.
GPSRect ScaledButton(const GPSSkinElement& button, float scaleX, float scaleY);

// The first button whose scaled rectangle holds the point strictly inside
// (a touch on an edge is no hit); nullopt for none.
std::optional<size_t> HitGPSButton(const GPSSkin& skin, double X, double Y);

// What a skin button's name does. QUIT acts only when written so; the
// other names in any letter case.
enum class GPSButtonAction : uint8_t {
    None,
    BACK,
    PAUSE,
    FORWARD,
    VOLUP,
    VOLDOWN,
    GPSLIST,
    CANCELROUTE,
    SEARCH,
    ADDFAV,
    QUIT,
};
GPSButtonAction GPSButtonActionOf(std::string_view name);

// The button bar's pictures for a show of the screen: with the built-in
// navigator (GPSModule 1) or an external one (2), the music pair when the
// screen shows music (mode 1) and bTSModeEnabled is set. nullopt for any
// other module.
struct GPSPicturePair {
    GPSPictureSet off;
    GPSPictureSet on;
    bool operator==(const GPSPicturePair&) const = default;
};
std::optional<GPSPicturePair> ChooseGPSPicturePair(int32_t GPSModule, bool musicMode, bool bTSModeEnabled);

}  // namespace navigation
