// The two pages in the real settings screen: chosen by their tabs they fill
// the tab strip's client area at both screen sizes the README shows. The
// pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set in
// the environment they also replace those in docs/screenshots.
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
#include "navigation/settings/settingsExternalApp.h"
#include "navigation/settings/settingsGPS.h"
#include "platform/ado/Connection.h"
#include "platform/nav/SimNavigator.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"

namespace {

// Sets up one settings screen of a given size with its settings file, application list and
// database. The test makes a new one for each size, so nothing carries over from the first screen
// to the second.
struct NavPagesHost {
    explicit NavPagesHost(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        // Set in memory as well as in the file, so code that looks at the settings before they are
        // read again sees the same value.
        core::settings().Setup = true;
        // The screen reads the settings again when it opens.
        core::WriteINI(core::settingsFile(), "GPS", "GPSModule", "2");
        core::WriteINI(core::settingsFile(), "GPS", "EXTGPSexeName", "/opt/navit/bin/navit");
        core::WriteINI(core::settingsFile(), "GPS", "ExtGPSexeParams", "--nosplash");
        f.folder.write("apps.lst",
                       "Navigation|/usr/bin/navit|0|True|True\r\n"
                       "Web radio|/usr/bin/radiotray --station 4|1|True|False\r\n"
                       "Terminal|/usr/bin/xterm|0|False|False\r\n");
    }
    // The body runs before the members are destroyed, so the record set and then its connection
    // are closed while the folder fixture still exists. Neither is a member, so they would not be
    // closed with the struct.
    ~NavPagesHost() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    // Starts from fakes for the screens and replaces only the settings screen and the two pages
    // under test.
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            // The loop is looked up when the factory runs, not when the map is filled.
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsExternalApp] = [] {
            return std::make_unique<navigation::settingsExternalApp>();
        };
        all[core::form::kSettingsGPS] = [] { return std::make_unique<navigation::settingsGPS>(); };
        return all;
    }

    testsupport::MenuFixture f;
    nav::SimNavigation sim;
    nav::ScopedSystem navigation{sim};
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    // Has to stay last: its initializer calls screens(), which uses calls, and the forms need the
    // simulated navigation and dialogs in place while they live.
    shell::FormSet forms;
};

TEST(NavPagesInTheSettingsScreen, EachFillsTheTabAreaAtBothSizes) {
    struct Tab {
        int index;
        const char* form;
        const char* picture;
    };
    // The index is the tab's position in the strip, so these numbers have to change with the order
    // of the tabs.
    const Tab tabs[] = {{5, core::form::kSettingsExternalApp, "settings-externalapps-"},
                        {9, core::form::kSettingsGPS, "settings-gps-"}};
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        NavPagesHost h(screen);
        // The cast to a reference throws if the factory made another kind of form, which ends the
        // test at once.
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
                // Right and bottom may equal the page's size, so a control that touches the edge
                // still fits.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= page->width() &&
                            r.bottom() <= page->height())
                    << r.x << "," << r.y << " " << r.width << "x" << r.height;
            }
            // Gives names such as "settings-gps-1280x720.png", one for each page and size.
            testsupport::keepScreenshot(h.f.desktop, tab.picture + std::to_string(screen.width) + "x" +
                                                         std::to_string(screen.height) + ".png");
        }
        // Leaving the GPS page stored the module.
        host.TabStrip1.setSelectedItem(1);
        // The GPS tab is last in the table, so choosing tab 1 is what leaves that page. The
        // constructor had already written "2", so this catches a page that stores something else
        // on its way out.
        EXPECT_EQ(core::ReadINI(core::settingsFile(), "GPS", "GPSModule", core::iniText).toString(), "2");
        EXPECT_FALSE(ui::forms().find(core::form::kSettingsGPS)->loaded());
    }
}

}  // namespace
