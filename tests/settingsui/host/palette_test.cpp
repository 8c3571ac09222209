// The settings screen in the skin's palette at 800 x 480: no light-grey
// surface of a desktop dialog on tab 1, on a page, under an open drop-down
// or in a message box; and a night skin darkens it as it does the skinned
// screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/ui/MessageBoxDialog.h"
#include "platform/ui/Palette.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "support/SettingsHostRig.h"

namespace {

// The old dialog face (212,208,200), white list boxes and light backdrops.
bool lightGrey(ui::Color c) {
    const int lo = std::min({c.red(), c.green(), c.blue()});
    const int hi = std::max({c.red(), c.green(), c.blue()});
    return lo >= 150 && hi - lo <= 32;
}

// The corner of a light-grey square of `side` pixels (looked for on a grid
// of half that, so a larger surface cannot slip between), if any. Text and
// thin rims are too small to make one.
std::optional<ui::Point> lightGreySquare(const ui::Image& screen, int side = 16) {
    for (int y = 0; y + side <= screen.height(); y += side / 2) {
        for (int x = 0; x + side <= screen.width(); x += side / 2) {
            bool all = true;
            for (int dy = 0; dy < side && all; ++dy) {
                for (int dx = 0; dx < side && all; ++dx) {
                    all = lightGrey(screen.pixel(x + dx, y + dy));
                }
            }
            if (all) {
                return ui::Point{x, y};
            }
        }
    }
    return std::nullopt;
}

int pixelsOf(const ui::Image& screen, const ui::Rect& r, ui::Color c) {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            n += screen.pixel(x, y) == c ? 1 : 0;
        }
    }
    return n;
}

struct Screen : testsupport::SettingsHostRig {
    Screen()
        : SettingsHostRig({{core::form::kSettingsAppearance,
                            [] { return std::make_unique<settingsui::settingsAppearance>(); }}}) {}
    ~Screen() { close(); }

    const ui::Image& screen() {
        f.desktop.repaintNow();
        return f.desktop.frame();
    }
    void expectNoLightGrey(const char* what) {
        const auto at = lightGreySquare(screen());
        EXPECT_FALSE(at.has_value()) << what << ": light grey at " << at->x << "," << at->y;
    }

    struct RestorePalette {
        ~RestorePalette() { ui::look::setPalette(ui::look::kDefaultPalette); }
    } restore;
};

TEST(SettingsPalette, NoLightGreySurfaceAndANightSkinDarkensTheScreen) {
    Screen h;
    settingsui::settings& host = h.open();
    ASSERT_TRUE(host.onScreen());
    auto* page = h.showTab<settingsui::settingsAppearance>(testsupport::tab::kAppearance);
    ASSERT_NE(page, nullptr);
    ui::CanvasMessageBox drawnBox(h.f.desktop, "Drivolantix");

    const struct Case {
        const char* what;
        std::function<void()> check;
    } cases[] = {
        {"tab 1",
         [&] {
             host.TabStrip1.setSelectedItem(1);
             h.expectNoLightGrey("tab 1");
             h.showTab(testsupport::tab::kAppearance);
         }},
        {"a page", [&] { h.expectNoLightGrey("the appearance page"); }},
        {"an open drop-down",
         [&] {
             page = h.showTab<settingsui::settingsAppearance>(testsupport::tab::kAppearance);
             page->comboDayTimeSkinName.setDroppedDown(true);
             ASSERT_TRUE(page->comboDayTimeSkinName.droppedDown());
             h.expectNoLightGrey("the skin list open");
             page->comboDayTimeSkinName.setDroppedDown(false);
         }},
        {"a message box",
         [&] {
             bool up = false;
             h.f.loop.post([&] {
                 up = true;
                 h.expectNoLightGrey("the message box");
                 h.f.desktop.keyDown(ui::vk::Return, 0);
             });
             drawnBox.show("Are you sure you want to delete the database?", ui::vbYesNo | ui::vbQuestion, "");
             EXPECT_TRUE(up);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }

    const ui::Color day = ui::look::palette().background;
    const ui::Color night(2, 0, 12);
    h.f.folder.write("skins/Night.skn", "[NativeRes]\nX=800\nY=480\n[Colors]\nClockBackgroundClr=" +
                                            std::to_string(2 + 65536 * 12) + "\n");
    core::settings().ActiveSkin = "Night.skn";
    layout::LoadSkin();
    ASSERT_TRUE(h.box().shown().empty()) << "the night skin reads cleanly";
    h.showTab(testsupport::tab::kAppearance);
    h.f.desktop.repaintNow();
    const ui::Rect r = host.currentPage()->rect();
    const ui::Image& shot = h.f.desktop.frame();
    EXPECT_GT(pixelsOf(shot, r, night), r.width * r.height / 4) << "the page lies on the night background";
    EXPECT_EQ(pixelsOf(shot, r, day), 0) << "nothing on it keeps the day skin's";
}

}  // namespace
