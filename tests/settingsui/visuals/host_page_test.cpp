// The visualisation page in the real settings screen at both screen sizes
// the README shows, animating while shown. The pictures go to the build's
// artifacts; with DX_UPDATE_SCREENSHOTS set they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "VisualsHost.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "settingsui/host/settings.h"

namespace {

TEST(VisualsPageInTheSettingsScreen, FillsTheTabAreaAndAnimatesAtBothSizes) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        testsupport::HostWithVisuals h(screen);
        auto& host = h.host();
        host.TabStrip1.setSelectedItem(testsupport::kVisualsTab);
        EXPECT_EQ(core::settings().CurrentForm, core::form::kSettingsVisuals);
        auto* page = h.page();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->onScreen());
        const ui::Rect area = host.TabStrip1.clientRect();
        EXPECT_EQ(page->width(), area.width);
        EXPECT_EQ(page->height(), area.height);
        for (const ui::Control* c : page->controls()) {
            const ui::Rect r = c->rect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= page->width() && r.bottom() <= page->height())
                << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        EXPECT_EQ(page->List1.ListCount(), 2);
        EXPECT_EQ(page->txtVisDLL.Text(), "vis_nsfs.dll");
        const long before = h.f.desktop.presentCount();
        h.f.loop.advance(std::chrono::milliseconds(40));
        EXPECT_GE(h.f.desktop.presentCount() - before, 40) << "a frame shown every millisecond";
        h.f.desktop.repaintNow();
        const std::string name =
            "settings-visuals-" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
        ASSERT_TRUE(h.f.desktop.saveScreenshot(testsupport::artifact(name)));
        const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
        if (update != nullptr && *update != '\0') {
            ASSERT_TRUE(h.f.desktop.saveScreenshot(std::filesystem::path(DX_DOCS_SCREENSHOTS_DIR) / name));
        }
        // Leaving the tab unloads the page and stops the animation.
        host.TabStrip1.setSelectedItem(1);
        EXPECT_FALSE(page->loaded());
        EXPECT_FALSE(page->cTmr.enabled());
    }
}

}  // namespace
