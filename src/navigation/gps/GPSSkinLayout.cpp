/*
 * Turns skin coordinates into screen pixels and answers which button a touch meets, what a
 * button's name does and which button bar pictures to show. These are free functions that keep no
 * state, so they can be called in any order. Areas carry a width and height, while a button's
 * width and height fields hold its right and bottom edges, which is why the two have separate
 * scaling functions.
 */
#include "navigation/gps/GPSSkinLayout.h"

#include <array>
#include <utility>

#include "platform/runtime/Convert.h"

namespace navigation {

namespace {

int32_t scaled(int32_t value, float scale) {
    const double r = runtime::roundHalfEven(static_cast<double>(value) * static_cast<double>(scale));
    // Casting a double outside the int32_t range is undefined, so such a result becomes 0. The
    // negated test also catches NaN, which fails both comparisons.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        return 0;
    }
    return static_cast<int32_t>(r);
}

}  // namespace

GPSRect ScaledArea(const GPSSkinElement& area, float scaleX, float scaleY) {
    return {scaled(area.x, scaleX), scaled(area.y, scaleY), scaled(area.width, scaleX),
            scaled(area.height, scaleY)};
}

GPSRect ScaledButton(const GPSSkinElement& button, float scaleX, float scaleY) {
    // Differences in 64 bits: skin values may be anything a Long holds.
    const auto span = [](int32_t from, int32_t to, float scale) {
        // The difference is scaled and rounded once, not taken between two rounded edges. With x
        // 1, right edge 2 and scale 1.4 the left is 1 and the width 1, though the right edge alone
        // would round from 2.8 to 3.
        const double r =
            runtime::roundHalfEven((static_cast<double>(to) - from) * static_cast<double>(scale));
        return r >= -2147483648.0 && r <= 2147483647.0 ? static_cast<int32_t>(r) : 0;
    };
    return {scaled(button.x, scaleX), scaled(button.y, scaleY), span(button.x, button.width, scaleX),
            span(button.y, button.height, scaleY)};
}

std::optional<size_t> HitGPSButton(const GPSSkin& skin, double X, double Y) {
    const double sx = skin.GPSScaleX;
    const double sy = skin.GPSScaleY;
    for (size_t i = 0; i < skin.GPSButtons.size(); ++i) {
        const GPSSkinElement& b = skin.GPSButtons[i];
        // The edges are compared unrounded: x 5 and right edge 11 at scale 1.5 give 7.5 to 16.5,
        // so X 8 hits and X 7 does not.
        if (b.x * sx < X && X < b.width * sx && b.y * sy < Y && Y < b.height * sy) {
            return i;
        }
    }
    return std::nullopt;
}

GPSButtonAction GPSButtonActionOf(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, GPSButtonAction>, 9> kAnyCase{{
        {"BACK", GPSButtonAction::BACK},
        {"PAUSE", GPSButtonAction::PAUSE},
        {"FORWARD", GPSButtonAction::FORWARD},
        {"VOLUP", GPSButtonAction::VOLUP},
        {"VOLDOWN", GPSButtonAction::VOLDOWN},
        {"GPSLIST", GPSButtonAction::GPSLIST},
        {"CANCELROUTE", GPSButtonAction::CANCELROUTE},
        {"SEARCH", GPSButtonAction::SEARCH},
        {"ADDFAV", GPSButtonAction::ADDFAV},
    }};
    for (const auto& [word, action] : kAnyCase) {
        if (runtime::equalsIgnoreCase(name, word)) {
            return action;
        }
    }
    // QUIT stays out of the table because the table ignores case: "back" gives BACK, but "quit"
    // gives None.
    return name == "QUIT" ? GPSButtonAction::QUIT : GPSButtonAction::None;
}

std::optional<GPSPicturePair> ChooseGPSPicturePair(int32_t GPSModule, bool musicMode, bool bTSModeEnabled) {
    // Music mode alone is not enough: module 1 with musicMode set and bTSModeEnabled clear gets
    // the NOAUDIODEST pair.
    const bool music = musicMode && bTSModeEnabled;
    switch (GPSModule) {
        case 1:
            return music ? GPSPicturePair{GPSPictureSet::AUDIODESTOFF, GPSPictureSet::AUDIODESTON}
                         : GPSPicturePair{GPSPictureSet::NOAUDIODESTOFF, GPSPictureSet::NOAUDIODESTON};
        case 2:
            return music ? GPSPicturePair{GPSPictureSet::AUDIOEXTOFF, GPSPictureSet::AUDIOEXTON}
                         : GPSPicturePair{GPSPictureSet::NOAUDIOEXTOFF, GPSPictureSet::NOAUDIOEXTON};
        default:
            return std::nullopt;
    }
}

}  // namespace navigation
