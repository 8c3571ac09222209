/*
 * Checks the pure calculations behind the GPS screen: scaling skin elements to screen rectangles,
 * finding the button at a point, and mapping button names and module states to actions and
 * pictures. The same GPSSkinElement type serves areas and buttons, but its last two numbers mean a
 * size in an area and an edge in a button. Hit testing builds on the scaled button, so its points
 * are in screen units and not in those of the skin.
 */
#include <gtest/gtest.h>

#include <optional>

#include "navigation/gps/GPSSkinLayout.h"

namespace {

using navigation::GPSButtonAction;
using navigation::GPSPictureSet;

// For a button, w and h are the right and bottom edges.
navigation::GPSSkinElement element(int32_t x, int32_t y, int32_t w, int32_t h, const char* name = "") {
    navigation::GPSSkinElement e;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.name = name;
    return e;
}

TEST(GPSSkinLayout, ScalesAreasAndButtons) {
    const navigation::GPSSkinElement area = element(10, 20, 300, 101);
    // 101 * 1.5 = 151.5 is rounded to 152; the other three products are whole numbers.
    EXPECT_EQ(navigation::ScaledArea(area, 1.6f, 1.5f), (navigation::GPSRect{16, 30, 480, 152}));
    // A button's third and fourth values are its right and bottom edges.
    const navigation::GPSSkinElement button = element(100, 400, 200, 480);
    // The size comes from the difference of the edges: (200 - 100) * 1.6 = 160 and (480 - 400) *
    // 1.5 = 120.
    EXPECT_EQ(navigation::ScaledButton(button, 1.6f, 1.5f), (navigation::GPSRect{160, 600, 160, 120}));
    EXPECT_EQ(navigation::ScaledArea(area, 0, 0), (navigation::GPSRect{}));
}

TEST(GPSSkinLayout, HitTestIsStrictAndTheEarlierButtonWins) {
    navigation::GPSSkin skin;
    skin.GPSScaleX = 2;
    skin.GPSScaleY = 1;
    // With x doubled, A spans 20 to 40 by 10 to 20 and B spans 30 to 80 by 15 to 40. The third has
    // its right edge 45 left of its left edge 50, so no point lies inside it; 95,5 in the table
    // would fall between the two.
    skin.GPSButtons = {
        element(10, 10, 20, 20, "A"),
        element(15, 15, 40, 40, "B"),
        element(50, 0, 45, 10, "width written as a size"),
    };
    const struct {
        double x, y;
        std::optional<size_t> hit;
    } cases[] = {
        {21, 11, 0},
        {39, 19, 0},
        {35, 17, 0},             // the overlap goes to the first
        {20, 15, std::nullopt},  // on the left edge
        {40, 15, std::nullopt},
        {21, 20, std::nullopt},
        {41, 21, 1},
        {79, 39, 1},
        {80, 39, std::nullopt},
        {95, 5, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // Points on an edge do not count, so 20,15 and 80,39 miss while 21,11 and 79,39 hit.
        EXPECT_EQ(navigation::HitGPSButton(skin, c.x, c.y), c.hit) << c.x << "," << c.y;
    }
    skin.GPSScaleX = 0;  // nothing scaled to nothing is hit
    // With a scale of 0 both edges of a button fall on x = 0, and no x is strictly between them.
    EXPECT_EQ(navigation::HitGPSButton(skin, 0, 15), std::nullopt);
}

TEST(GPSSkinLayout, ButtonNamesAndPicturePairs) {
    // Names match in any case except QUIT, which has to be in capitals. Blanks are not trimmed, so
    // " BACK" gives no action.
    const std::pair<const char*, GPSButtonAction> names[] = {
        {"BACK", GPSButtonAction::BACK},       {"back", GPSButtonAction::BACK},
        {"Pause", GPSButtonAction::PAUSE},     {"forward", GPSButtonAction::FORWARD},
        {"VolUp", GPSButtonAction::VOLUP},     {"voldown", GPSButtonAction::VOLDOWN},
        {"GpsList", GPSButtonAction::GPSLIST}, {"CancelRoute", GPSButtonAction::CANCELROUTE},
        {"search", GPSButtonAction::SEARCH},   {"AddFav", GPSButtonAction::ADDFAV},
        {"QUIT", GPSButtonAction::QUIT},       {"Quit", GPSButtonAction::None},
        {"quit", GPSButtonAction::None},       {" BACK", GPSButtonAction::None},
        {"", GPSButtonAction::None},
    };
    for (const auto& [name, action] : names) {
        EXPECT_EQ(navigation::GPSButtonActionOf(name), action) << name;
    }

    using Pair = navigation::GPSPicturePair;
    // Module 1 takes the DEST pictures and module 2 the EXT ones; module 0 has no pair. For module
    // 1 the audio pair needs both flags, and one of them off is enough for the NOAUDIO pair.
    const struct {
        int module;
        bool music, ts;
        std::optional<Pair> pair;
    } pairs[] = {
        {1, true, true, Pair{GPSPictureSet::AUDIODESTOFF, GPSPictureSet::AUDIODESTON}},
        {1, true, false, Pair{GPSPictureSet::NOAUDIODESTOFF, GPSPictureSet::NOAUDIODESTON}},
        {1, false, true, Pair{GPSPictureSet::NOAUDIODESTOFF, GPSPictureSet::NOAUDIODESTON}},
        {2, true, true, Pair{GPSPictureSet::AUDIOEXTOFF, GPSPictureSet::AUDIOEXTON}},
        {2, false, false, Pair{GPSPictureSet::NOAUDIOEXTOFF, GPSPictureSet::NOAUDIOEXTON}},
        {0, true, true, std::nullopt},
    };
    for (const auto& c : pairs) {
        EXPECT_EQ(navigation::ChooseGPSPicturePair(c.module, c.music, c.ts), c.pair) << c.module;
    }
}

}  // namespace
