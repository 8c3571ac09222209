#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navigation {

// One positioned item of the GPS skin file. In B records width and height
// hold the right and bottom edges.
struct GPSSkinElement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string name;
    int32_t colour = 0;  // RGB
    int32_t fontSize = 0;
    std::string fontName;
    bool italic = false;
    bool bold = false;
};

// The button-bar picture sets, in the order of GPSButtonPics.
enum class GPSPictureSet : uint8_t {
    AUDIODESTON,
    AUDIODESTOFF,
    NOAUDIODESTON,
    NOAUDIODESTOFF,
    AUDIOEXTON,
    AUDIOEXTOFF,
    NOAUDIOEXTON,
    NOAUDIOEXTOFF,
};
inline constexpr std::array<std::string_view, 8> kGPSPictureSetNames{
    "AUDIODESTON", "AUDIODESTOFF", "NOAUDIODESTON", "NOAUDIODESTOFF",
    "AUDIOEXTON",  "AUDIOEXTOFF",  "NOAUDIOEXTON",  "NOAUDIOEXTOFF",
};

// The styles of the GPS screen's four status labels (L records), applied
// unscaled.
struct GPSLabelStyles {
    GPSSkinElement lbGPSSpeed;
    GPSSkinElement lbGPSStatus;
    GPSSkinElement lbGPSHeading;
    GPSSkinElement lbGPSVolume;
};

// What the GPS skin file sets, kept by the GPS screen for its life. A, S
// and B coordinates are in the skin's native pixels; the screen scales them
// by GPSScaleX and GPSScaleY.
struct GPSSkin {
    std::array<std::string, 8> GPSButtonPics;  // full paths by GPSPictureSet; empty: none
    GPSSkinElement NavAreaStandard;
    GPSSkinElement NavAreaMusic;
    GPSSkinElement ScrollerStyle;
    std::vector<GPSSkinElement> GPSButtons;  // file order
    float GPSScaleX = 0;
    float GPSScaleY = 0;
    GPSLabelStyles labelStyles;

    const std::string& picture(GPSPictureSet set) const { return GPSButtonPics[static_cast<size_t>(set)]; }
};

}  // namespace navigation
