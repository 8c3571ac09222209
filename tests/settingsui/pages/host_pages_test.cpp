// The three pages in the real settings screen: chosen by their tabs they
// fill the tab strip's client area at both screen sizes the README shows.
// The pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set
// in the environment they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"

namespace {

struct RealPages {
    explicit RealPages(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::settings().Setup = true;
        f.folder.write("debug.log", "12/17/2026 6:00:00 PM - Start\r\n");
    }
    ~RealPages() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsAppearance] = [] {
            return std::make_unique<settingsui::settingsAppearance>();
        };
        all[core::form::kSettingsActions] = [] { return std::make_unique<settingsui::settingsActions>(); };
        all[core::form::kSettingsDebug] = [] { return std::make_unique<settingsui::settingsDebug>(); };
        return all;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::FormSet forms;
};

TEST(PagesInTheSettingsScreen, EachFillsTheTabAreaAtBothSizes) {
    struct Tab {
        int index;
        const char* form;
        const char* picture;
    };
    const Tab tabs[] = {{4, core::form::kSettingsAppearance, "settings-appearance-"},
                        {7, core::form::kSettingsActions, "settings-actions-"},
                        {8, core::form::kSettingsDebug, "settings-debug-"}};
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        RealPages h(screen);
        auto& host = dynamic_cast<settingsui::settings&>(*h.forms.create(core::form::kSettings));
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(tab.form);
            host.TabStrip1.setSelectedItem(tab.index);
            EXPECT_EQ(core::settings().CurrentForm, tab.form);
            ui::Form* page = ui::forms().find(tab.form);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->onScreen());
            const ui::Rect area = host.TabStrip1.clientRect();
            EXPECT_EQ(page->width(), area.width);
            EXPECT_EQ(page->height(), area.height);
            for (const ui::Control* c : page->controls()) {
                const ui::Rect r = c->rect();
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= page->width() &&
                            r.bottom() <= page->height())
                    << r.x << "," << r.y << " " << r.width << "x" << r.height;
            }
            testsupport::keepScreenshot(h.f.desktop, tab.picture + std::to_string(screen.width) + "x" +
                                                         std::to_string(screen.height) + ".png");
        }
        // Leaving the appearance page stored what it shows.
        EXPECT_EQ(core::ReadINI(core::settingsFile(), "main", "TopNewCount", core::iniText).toString(),
                  std::to_string(core::settings().TopNewCount));
        host.TabStrip1.setSelectedItem(1);
        EXPECT_EQ(ui::forms().find(core::form::kSettingsDebug)->loaded(), false);
    }
}

}  // namespace
