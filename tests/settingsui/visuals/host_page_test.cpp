// The visualisation page in the real settings screen at both screen sizes
// the README shows, animating while shown. The pictures go to the build's
// artifacts; with DX_UPDATE_SCREENSHOTS set they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "MenuFixture.h"
#include "VisualsHost.h"

namespace {

TEST(VisualsPageInTheSettingsScreen, ListsAndAnimatesAtBothSizes) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        testsupport::HostWithVisuals h(screen);
        auto* page = h.showTab<settingsui::settingsVisuals>(testsupport::tab::kVisuals);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->List1.ListCount(), 2);
        EXPECT_EQ(page->txtVisDLL.Text(), "vis_nsfs.dll");
        const long before = h.f.desktop.presentCount();
        h.f.loop.advance(std::chrono::milliseconds(40));
        EXPECT_GE(h.f.desktop.presentCount() - before, 40) << "a frame shown every millisecond";
        testsupport::keepScreenshot(h.f.desktop, h.sized("settings-visuals-"));
        // Leaving the tab unloads the page and stops the animation.
        h.showTab(1);
        EXPECT_FALSE(page->loaded());
        EXPECT_FALSE(page->cTmr.enabled());
    }
}

}  // namespace
