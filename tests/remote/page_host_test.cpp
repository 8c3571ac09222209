// The remote page in the real settings screen: its tab shows it filling the
// tab strip's client area at both screen sizes the README shows. The
// pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set in
// the environment they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FakeScreens.h"
#include "RemoteRig.h"
#include "core/comenum.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "remote/page/settingsRemote.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"

namespace {

// Puts the real settings screen and the real remote page into a form set whose other screens are
// fakes. Members are built in declared order, so the initializer of forms can call screens(),
// which reads calls. Being last, forms is destroyed first, while the receivers and fields its page
// uses still exist.
struct RemoteInHost {
    explicit RemoteInHost(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::settings().Setup = true;
        // The port names are shared by the whole program, so they are kept here and put back by
        // the destructor. Slots 0 to 16 are emptied and only 1 and 3 named, so the names do not
        // vary with the machine.
        saved = core::ComPortNames();
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[1] = "Communications Port";
        core::ComPortNames()[3] = "USB Serial Port";
    }
    ~RemoteInHost() {
        // This body runs before any member is destroyed, so the database is closed while the forms
        // and the program folder still exist.
        library::dbRS().Close();
        library::dbConn().Close();
        core::ComPortNames() = saved;
    }
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        // The factory reaches the fields, receivers and port through this, so it must not be
        // called once the fixture is gone.
        all[core::form::kSettingsRemote] = [this] {
            return std::make_unique<remote::settingsRemote>(fields, receivers, MSComm1);
        };
        return all;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    remote::RemoteFields fields;
    remotetest::FakeHost host{f.loop};
    controls::MSComm MSComm1{f.loop};
    remote::Receivers receivers{f.loop, MSComm1, fields, host};
    std::vector<std::string> saved;
    shell::FormSet forms;
};

TEST(RemotePageInTheSettingsScreen, FillsItsTabAtBothSizesAndLeavesWithTheTab) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        RemoteInHost h(screen);
        auto& host = dynamic_cast<settingsui::settings&>(*h.forms.create(core::form::kSettings));
        host.TabStrip1.setSelectedItem(2);
        EXPECT_EQ(core::settings().CurrentForm, core::form::kSettingsRemote);
        auto* page = dynamic_cast<remote::settingsRemote*>(ui::forms().find(core::form::kSettingsRemote));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->onScreen());
        const ui::Rect area = host.TabStrip1.clientRect();
        EXPECT_EQ(page->width(), area.width);
        EXPECT_EQ(page->height(), area.height);
        for (const ui::Control* c : page->controls()) {
            // The limits are the page's own size, counted from its corner at 0,0; a control that
            // ends exactly on the edge still passes.
            const ui::Rect r = c->rect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= page->width() && r.bottom() <= page->height())
                << r.x << "," << r.y << " " << r.width << "x" << r.height << " in " << page->height();
        }
        page->learn[18]->Click();
        page->comboIRportnum.setListIndex(0);
        testsupport::keepScreenshot(h.f.desktop, "settings-remote-" + std::to_string(screen.width) + "x" +
                                                     std::to_string(screen.height) + ".png");
        host.TabStrip1.setSelectedItem(1);
        // Leaving the tab has to unload the page, not just cover it. The pointer found before the
        // switch is read again, so the page object must outlive its unloading.
        EXPECT_FALSE(page->loaded());
    }
}

}  // namespace
