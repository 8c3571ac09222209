// Every page in the real settings screen, on the settings host rig: chosen
// by its tab it fills the tab strip's client area at both screen sizes the
// README shows, with its controls inside it, and choosing tab 1 unloads it.
// The pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set
// in the environment they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AllPagesRig.h"
#include "PageFixture.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace {

using pagestest::AllPages;
namespace tab = testsupport::tab;

TEST(PagesInTheSettingsScreen, EachFillsTheTabAreaTouchSizedAndLeavesWithTabOne) {
    struct Page {
        int tab;
        const char* form;
        const char* picture;  // nullptr: its own test pictures it as it is used
    };
    const Page pages[] = {
        {tab::kRemote, core::form::kSettingsRemote, nullptr},
        {tab::kKeyboard, core::form::kSettingsKeyboard, nullptr},
        {tab::kAppearance, core::form::kSettingsAppearance, "settings-appearance-"},
        {tab::kExternalApps, core::form::kSettingsExternalApp, "settings-externalapps-"},
        {tab::kSync, core::form::kSettingsSync, nullptr},
        {tab::kActions, core::form::kSettingsActions, "settings-actions-"},
        {tab::kDebug, core::form::kSettingsDebug, "settings-debug-"},
        {tab::kGPS, core::form::kSettingsGPS, "settings-gps-"},
        {tab::kRadio, core::form::kFMXMSettings, nullptr},
        {tab::kVisuals, core::form::kSettingsVisuals, nullptr},
    };
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        AllPages h(screen);
        testsupport::SettingsHostRig& rig = h.rig;
        for (const Page& p : pages) {
            SCOPED_TRACE(p.form);
            shell::SettingsPage* page = rig.showTab(p.tab);
            EXPECT_EQ(core::settings().CurrentForm, p.form);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page, ui::forms().find(p.form));
            ASSERT_TRUE(page->onScreen());
            const ui::Rect area = rig.open().TabStrip1.clientRect();
            EXPECT_EQ(page->width(), area.width);
            EXPECT_EQ(page->height(), area.height);
            const auto& controls = page->controls();
            for (size_t i = 0; i < controls.size(); ++i) {
                const ui::Rect r = controls[i]->rect();
                // What a page shows lies inside it; a page that scrolls hides
                // what is out of view.
                if (!controls[i]->shown()) {
                    continue;
                }
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= page->width() &&
                            r.bottom() <= page->height())
                    << "control " << i << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                if (dynamic_cast<ui::Label*>(controls[i]) == nullptr) {
                    EXPECT_GE(r.height, ui::look::kTouch) << "control " << i;
                }
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const ui::Rect o = controls[j]->rect();
                    const bool apart =
                        r.right() <= o.x || o.right() <= r.x || r.bottom() <= o.y || o.bottom() <= r.y;
                    EXPECT_TRUE(apart || !controls[j]->shown() ||
                                testsupport::within(controls[j], controls[i]) ||
                                testsupport::within(controls[i], controls[j]))
                        << "controls " << i << " and " << j;
                }
            }
            if (p.picture != nullptr) {
                testsupport::keepScreenshot(rig.f.desktop, rig.sized(p.picture));
            }
            rig.showTab(1);
            EXPECT_FALSE(page->loaded());
        }
    }
}

TEST(PagesInTheSettingsScreen, LeavingAPageStoresWhatItShows) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        AllPages h(screen);
        h.rig.showTab(tab::kAppearance);
        h.rig.showTab(1);
        EXPECT_EQ(h.rig.get("main", "TopNewCount"), std::to_string(core::settings().TopNewCount));
        h.rig.showTab(tab::kGPS);
        h.rig.showTab(1);
        EXPECT_EQ(h.rig.get("GPS", "GPSModule"), "2");
    }
}

}  // namespace
