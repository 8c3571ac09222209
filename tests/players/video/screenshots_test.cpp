// The video screen as the driver sees it with the default skin, its bars in
// view over the picture, at the two screen sizes the README shows; the
// simulated player paints its colour bars. The pictures go to the build's
// artifacts; with DX_UPDATE_SCREENSHOTS set in the environment they also
// replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "MovieFixture.h"
#include "platform/media/SimDvdPlayer.h"
#include "platform/media/SimVideoPlayer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::movie::MovieFixture;

std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Saves the screen to the artifacts, and to docs/screenshots when asked.
void keep(MovieFixture& m, const std::string& name) {
    m.f.desktop.repaintNow();
    ASSERT_TRUE(m.f.desktop.saveScreenshot(testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(m.f.desktop.saveScreenshot(fs::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}

// Distinct colours along a row of the screen.
size_t coloursAlong(const ui::Image& frame, int y) {
    std::set<uint32_t> colours;
    for (int x = 4; x < frame.width(); x += 8) {
        colours.insert(frame.pixel(x, y).argb & 0xffc0c0c0u);
    }
    return colours.size();
}

class VideoScreenshots : public ::testing::TestWithParam<ui::Size> {};

TEST_P(VideoScreenshots, AMovieWithItsBarsInView) {
    MovieFixture m(GetParam());
    // The simulated players in place of the scripted ones: frames to show.
    m.makeScreen = [&m](auto, auto) {
        return std::make_unique<players::playmovie>(m.f.loop,
                                                    std::make_unique<media::SimVideoPlayer>(m.f.loop),
                                                    std::make_unique<media::SimDvdPlayer>(m.f.loop));
    };
    core::settings().UseAnimation = true;
    m.start();
    m.setMaster(39321);  // 60 %
    m.writeList({m.file("Night Drive.avi"), m.file("Coast Road.avi")});
    m.handOver(1);
    m.ticks(5);
    players::playmovie& p = *m.movie;
    ASSERT_TRUE(p.BarsShown) << m.log();
    ASSERT_EQ(p.frmButtonBar.top(), p.ButtonBarTop);
    EXPECT_EQ(p.Vol.caption(), "     Volume : 60%");
    EXPECT_FALSE(p.lbFileTitle.caption().empty());
    keep(m, "video-" + sizeName(GetParam()) + ".png");

    const ui::Image& shot = m.f.desktop.frame();
    const ui::Size size = GetParam();
    // The picture between the bars, and the bars over it, all within the screen.
    EXPECT_GE(coloursAlong(shot, size.height / 2), 6u) << "the colour bars";
    for (ui::Control* c : {static_cast<ui::Control*>(&p.Vol), static_cast<ui::Control*>(&p.lbFileTitle)}) {
        const ui::Rect r = c->visibleRect();
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, size.width);
    }
    for (ui::ImageControl* b :
         {&p.Image3, &p.Image4, &p.Image5, &p.Image6, &p.Image7, &p.Image8, &p.Image9}) {
        const ui::Rect r = b->visibleRect();
        EXPECT_TRUE(b->shown());
        EXPECT_GT(r.width, 0);
        EXPECT_GE(r.y, p.ButtonBarTop);
        EXPECT_LE(r.y + r.height, size.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VideoScreenshots,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
