// The GPS screen with the default skin in its two layouts at the two
// screen sizes the README shows, the built-in navigator fed by the
// simulated receiver. The pictures go to the build's artifacts; with
// DX_UPDATE_SCREENSHOTS set in the environment they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GpsFixture.h"

using namespace std::chrono_literals;
using testsupport::gps::GpsFixture;

namespace {

void keep(GpsFixture& t, const std::string& name) {
    t.f.desktop.repaintNow();
    ASSERT_TRUE(t.f.desktop.saveScreenshot(testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(t.f.desktop.saveScreenshot(std::filesystem::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}

TEST(GpsScreenshots, BothLayoutsAtBothSizes) {
    for (ui::Size size : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        const std::string suffix = std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        {
            GpsFixture t(1, size);
            t.load();
            t.gps.ReShow(0);
            t.f.loop.advance(300ms);
            ASSERT_EQ(t.gps.lbGPSSpeed.caption(), "Speed: 25.32");
            // The bar's picture is drawn: the bottom row is not the back colour.
            EXPECT_NE(t.gps.surface().pixel(size.width / 2, size.height - 10).argb, ui::Color::black().argb);
            keep(t, "gps-" + suffix);
        }
        {
            GpsFixture t(1, size);
            t.load();
            t.gps.ReShow(1);
            keep(t, "gps-music-" + suffix);
        }
    }
}

}  // namespace
