// The keyboard page in the real settings screen: chosen by its tab it fills
// the tab strip's client area at both screen sizes the README shows, and
// the keys of the screen reach it. The pictures go to the build's
// artifacts; with DX_UPDATE_SCREENSHOTS set they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Input.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "shell/FormSet.h"
#include "support/WidgetDriver.h"

namespace {

struct KeyboardHost {
    explicit KeyboardHost(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::MakeKBFile();
        core::LoadKeyboardKeys();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::settings().Setup = true;
    }
    ~KeyboardHost() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsKeyboard] = [] { return std::make_unique<settingsui::settingsKeyboard>(); };
        return all;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::FormSet forms;
};

std::string lastLine(const settingsui::settingsKeyboard& page) {
    return page.lstbxKBoutput.List(page.lstbxKBoutput.ListCount() - 1);
}

TEST(KeyboardPageInTheSettingsScreen, FillsItsTabLearnsRefusesListsAndResets) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        KeyboardHost h(screen);
        auto& host = dynamic_cast<settingsui::settings&>(*h.forms.create(core::form::kSettings));
        host.TabStrip1.setSelectedItem(3);
        EXPECT_EQ(core::settings().CurrentForm, core::form::kSettingsKeyboard);
        auto* page =
            dynamic_cast<settingsui::settingsKeyboard*>(ui::forms().find(core::form::kSettingsKeyboard));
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

        // Through the screen's own keys: Enter is taken, F2 is free.
        ui::Desktop& desktop = h.f.desktop;
        widgetdriver::tap(page->learnButton("btnKBplay"));
        desktop.keyDown(ui::vk::Return, 0);
        EXPECT_EQ(lastLine(*page), "Key Programming Canceled");
        EXPECT_EQ(h.f.folder.messageBox().shown().size(), 1u);
        widgetdriver::tap(page->learnButton("btnKBplay"));
        desktop.keyDown(113, 0);
        EXPECT_EQ(lastLine(*page), "PLAY has been programmed to keypress 113");
        EXPECT_EQ(core::settings().kbPlay, "113");
        desktop.keyDown(ui::vk::KeyA, 0);
        EXPECT_EQ(lastLine(*page), "Pressed key 65");
        widgetdriver::tap(page->btnKBlistAllKBkeys);
        EXPECT_EQ(lastLine(*page), "No Key = GPS\t\tNo Key = Power Off");
        EXPECT_EQ(page->lstbxKBoutput.List(page->lstbxKBoutput.ListCount() - 4),
                  "F2 = Play\t\tNo Key = Pause");
        testsupport::keepScreenshot(desktop, "settings-keyboard-" + std::to_string(screen.width) + "x" +
                                                 std::to_string(screen.height) + ".png");

        widgetdriver::tap(page->btnKBresetallKBbtns);
        EXPECT_FALSE(std::filesystem::exists(h.f.folder.file("kb.ini")));
        host.TabStrip1.setSelectedItem(1);
        EXPECT_FALSE(page->loaded());
    }
}

}  // namespace
