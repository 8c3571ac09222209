#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageFixture.h"
#include "platform/ui/Label.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"

namespace {

// What the pages' layouts must give at the sizes the settings screen gives
// them at 800x480 and 1280x720: touch-sized
// controls (labels excepted) that all lie inside the page and apart.
struct LayoutTest : ::testing::Test {
    testsupport::MenuFixture menu{{1280, 720}};

    void check(shell::SettingsPage& page) {
        for (ui::Size size : {ui::Size{796, 308}, ui::Size{1276, 464}}) {
            SCOPED_TRACE(page.name() + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
            ui::Form host("layoutHost");
            host.move({0, 0, 1280, 720});
            page.Load();
            page.embedIn(host, {0, 60, size.width, size.height});
            const ui::Rect inside{0, 0, size.width, size.height};
            const auto& controls = page.controls();
            for (size_t i = 0; i < controls.size(); ++i) {
                const ui::Rect r = controls[i]->rect();
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= inside.right() &&
                            r.bottom() <= inside.bottom())
                    << "control " << i << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                if (dynamic_cast<ui::Label*>(controls[i]) == nullptr) {
                    EXPECT_GE(r.height, 40) << "control " << i;
                }
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const ui::Rect o = controls[j]->rect();
                    const bool apart =
                        r.right() <= o.x || o.right() <= r.x || r.bottom() <= o.y || o.bottom() <= r.y;
                    EXPECT_TRUE(apart) << "controls " << i << " and " << j;
                }
            }
            ASSERT_TRUE(page.Unload());
        }
    }
};

TEST_F(LayoutTest, PagesAreTouchSizedInsideThePageAndApart) {
    {
        settingsui::settingsDebug page;
        check(page);
    }
    {
        settingsui::settingsAppearance page;
        check(page);
    }
    {
        settingsui::settingsActions page;
        check(page);
    }
}

}  // namespace
