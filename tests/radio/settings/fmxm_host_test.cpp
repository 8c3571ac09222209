// The radio page in the real settings screen: chosen by its tab it fills
// the tab strip's client area at both screen sizes the README shows. The
// pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set in
// the environment they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FakeScreens.h"
#include "FmxmPageRig.h"
#include "core/defaultfiles.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"

namespace {

// The tab strip item that brings up the radio page, which the test confirms through CurrentForm
// after selecting it.
constexpr int kRadioTab = 10;

// Puts the real settings screen and the real radio page among fake screens, with FakeXM as the
// receiver control. The constructor body runs after the members are built, so the settings file is
// filled once the form set exists but before the test creates a screen that reads it.
struct HostRig {
    explicit HostRig(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::WriteINI(core::settingsFile(), "main", "FirstRadioType", "1");
        f.folder.write("presets.lst", "88.5:KQED\r\n101.1:Classic Rock\r\n");
        // The settings screen reads the variables from the file first.
        for (const auto& [section, key, value] :
             {std::tuple{"dlink_tuner", "enabled", "true"}, std::tuple{"xmpcr_tuner", "enabled", "true"},
              std::tuple{"dlink_tuner", "audio_input", "1"}, std::tuple{"xmpcr_tuner", "audio_input", "2"},
              std::tuple{"dlink_tuner", "frequencyincr", ".2"}}) {
            core::WriteINI(core::settingsFile(), section, key, value);
        }
        core::settings().Setup = true;
    }
    // A destructor's body runs before its members go, so the record set and then the connection
    // are closed while the fixture's folder still exists.
    ~HostRig() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    // Starts from the fakes and replaces three entries. ui::desktop() is asked inside the
    // factories, so a form gets the loop of the desktop installed when it is made.
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kFMXMSettings] = [] {
            return std::make_unique<radio::settingsFMXM>(ui::desktop()->loop());
        };
        all[core::form::kXMControl] = [this] { return std::make_unique<fmxmtest::FakeXM>(xmCalls); };
        return all;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    std::vector<std::string> xmCalls;
    // Declared last because its initializer calls screens(), which uses calls and xmCalls. It is
    // also destroyed first, while a control that unloads can still write to those lists.
    shell::FormSet forms;
};

TEST(FmxmPageInTheSettingsScreen, FillsTheTabAreaAtBothSizesAndStoresOnLeaving) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        HostRig h(screen);
        // The control is marked as running before the settings screen exists, because the page
        // reads this state while it loads and then shows "Found XMPCR".
        auto* xm = static_cast<shell::XMControlForm*>(h.forms.create(core::form::kXMControl));
        xm->powerOn = true;
        xm->xmID = "XMSIM001";
        xm->xmComPort = 3;
        auto& host = dynamic_cast<settingsui::settings&>(*h.forms.create(core::form::kSettings));
        host.TabStrip1.setSelectedItem(kRadioTab);
        EXPECT_EQ(core::settings().CurrentForm, core::form::kFMXMSettings);
        auto* page = shell::formNamed<radio::settingsFMXM>(core::form::kFMXMSettings);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->onScreen());
        const ui::Rect area = host.TabStrip1.clientRect();
        EXPECT_EQ(page->width(), area.width);
        EXPECT_EQ(page->height(), area.height);
        EXPECT_TRUE(page->frmMainMenuBtn.visible());
        EXPECT_EQ(page->lbXMStatus.caption(), "Found XMPCR");
        page->setSignalStrength("Signal Strength: 87%");
        page->setSignalMeter(87);
        testsupport::keepScreenshot(h.f.desktop, "settings-fmxm-" + std::to_string(screen.width) + "x" +
                                                     std::to_string(screen.height) + ".png");
        // The rig stored .2, so choosing item 0, which is .1, gives a change that can be
        // recognised after the page is left.
        page->cmbFreqIncr.setListIndex(0);
        // Choosing another tab must unload the page, and the unload is what writes the frequency
        // step.
        host.TabStrip1.setSelectedItem(1);
        EXPECT_FALSE(page->loaded());
        EXPECT_EQ(
            core::ReadINI(core::settingsFile(), "dlink_tuner", "frequencyincr", core::iniText).toString(),
            ".1");
        EXPECT_EQ(core::ReadINI(core::settingsFile(), "main", "FirstRadioType", core::iniText).toString(),
                  "1");
    }
}

}  // namespace
