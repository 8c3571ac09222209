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

#include "FmxmPageRig.h"
#include "PageFixture.h"
#include "RemoteRig.h"
#include "controls/mscomm.h"
#include "core/comenum.h"
#include "core/defaultfiles.h"
#include "core/keymaps.h"
#include "navigation/settings/settingsExternalApp.h"
#include "navigation/settings/settingsGPS.h"
#include "platform/nav/SimNavigator.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "radio/settings/settingsFMXM.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "settingsui/remote/settingsRemote.h"
#include "settingsui/sync/settingsSYNC.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "support/SettingsHostRig.h"

namespace {

namespace tab = testsupport::tab;

// The settings screen with all ten pages and what each reads when it loads.
struct AllPages {
    explicit AllPages(ui::Size screen) : rig(pages(), screen) {
        rig.f.folder.write("debug.log", "12/17/2026 6:00:00 PM - Start\r\n");
        rig.f.folder.write("apps.lst",
                           "Navigation|/usr/bin/navit|0|True|True\r\n"
                           "Web radio|/usr/bin/radiotray --station 4|1|True|False\r\n"
                           "Terminal|/usr/bin/xterm|0|False|False\r\n");
        rig.f.folder.write("presets.lst", "88.5:KQED\r\n101.1:Classic Rock\r\n");
        rig.f.folder.write("VNFO.dat", "Scope: the sound as a line\r\nSpectrum: bars by pitch\r\n");
        core::MakeKBFile();
        core::LoadKeyboardKeys();
        core::MakeWinampFile();
        rig.f.machine.drives.add("/", drives::DriveType::Fixed).freeBytes = uint64_t{1} << 40;
        for (const auto& [section, key, value] :
             {std::tuple{"GPS", "GPSModule", "2"}, std::tuple{"GPS", "EXTGPSexeName", "/opt/navit/bin/navit"},
              std::tuple{"GPS", "ExtGPSexeParams", "--nosplash"}, std::tuple{"main", "FirstRadioType", "1"},
              std::tuple{"dlink_tuner", "enabled", "true"}, std::tuple{"xmpcr_tuner", "enabled", "true"}}) {
            rig.set(section, key, value);
        }
        savedPorts = core::ComPortNames();
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[1] = "Communications Port";
    }
    ~AllPages() {
        rig.close();
        core::ComPortNames() = savedPorts;
    }

    testsupport::SettingsPageFactories pages() {
        auto loop = []() -> event::EventLoop& { return ui::desktop()->loop(); };
        return {
            {core::form::kSettingsRemote,
             [this] { return std::make_unique<remote::settingsRemote>(fields, receivers, MSComm1); }},
            {core::form::kSettingsKeyboard, [] { return std::make_unique<settingsui::settingsKeyboard>(); }},
            {core::form::kSettingsAppearance,
             [] { return std::make_unique<settingsui::settingsAppearance>(); }},
            {core::form::kSettingsExternalApp,
             [] { return std::make_unique<navigation::settingsExternalApp>(); }},
            {core::form::kSettingsSync,
             [loop] { return std::make_unique<settingsui::settingsSYNC>(loop()); }},
            {core::form::kSettingsActions, [] { return std::make_unique<settingsui::settingsActions>(); }},
            {core::form::kSettingsDebug, [] { return std::make_unique<settingsui::settingsDebug>(); }},
            {core::form::kSettingsGPS, [] { return std::make_unique<navigation::settingsGPS>(); }},
            {core::form::kFMXMSettings, [loop] { return std::make_unique<radio::settingsFMXM>(loop()); }},
            {core::form::kXMControl, [this] { return std::make_unique<fmxmtest::FakeXM>(xmCalls); }},
            {core::form::kSettingsVisuals,
             [loop] { return std::make_unique<settingsui::settingsVisuals>(loop()); }},
        };
    }

    nav::SimNavigation sim;
    nav::ScopedSystem navigation{sim};
    std::vector<std::string> xmCalls;
    std::vector<std::string> savedPorts;
    remote::RemoteFields fields;
    testsupport::SettingsHostRig rig;
    remotetest::FakeHost host{rig.f.loop};
    controls::MSComm MSComm1{rig.f.loop};
    remote::Receivers receivers{rig.f.loop, MSComm1, fields, host};
};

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
        {tab::kSync, core::form::kSettingsSync, "settings-sync-"},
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
                const ui::Rect inside = testsupport::roomOf(*controls[i], {page->width(), page->height()});
                EXPECT_TRUE(r.x >= inside.x && r.y >= inside.y && r.right() <= inside.right() &&
                            r.bottom() <= inside.bottom())
                    << "control " << i << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                if (!controls[i]->visible()) {
                    continue;
                }
                if (dynamic_cast<ui::Label*>(controls[i]) == nullptr) {
                    EXPECT_GE(r.height, ui::look::kTouch) << "control " << i;
                }
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const ui::Rect o = controls[j]->rect();
                    const bool apart =
                        r.right() <= o.x || o.right() <= r.x || r.bottom() <= o.y || o.bottom() <= r.y;
                    EXPECT_TRUE(apart || !controls[j]->visible() ||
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
