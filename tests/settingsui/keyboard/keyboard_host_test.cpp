// The keyboard page in the real settings screen at both screen sizes the
// README shows: the keys of the screen reach it. The pictures go to the build's
// artifacts; with DX_UPDATE_SCREENSHOTS set they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/keymaps.h"
#include "platform/ui/Input.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "support/SettingsHostRig.h"
#include "support/WidgetDriver.h"

namespace {

struct KeyboardHost : testsupport::SettingsHostRig {
    explicit KeyboardHost(ui::Size screen)
        : SettingsHostRig({{core::form::kSettingsKeyboard,
                            [] { return std::make_unique<settingsui::settingsKeyboard>(); }}},
                          screen) {
        core::MakeKBFile();
        core::LoadKeyboardKeys();
    }
};

std::string lastLine(const settingsui::settingsKeyboard& page) {
    return page.lstbxKBoutput.List(page.lstbxKBoutput.ListCount() - 1);
}

TEST(KeyboardPageInTheSettingsScreen, LearnsRefusesListsAndResets) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        KeyboardHost h(screen);
        auto* page = h.showTab<settingsui::settingsKeyboard>(testsupport::tab::kKeyboard);
        ASSERT_NE(page, nullptr);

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
        // Taller than the tab area: the wheel brings the foot of the page
        // into view.
        for (int turn = 0; turn < 30; ++turn) {
            page->mouseWheel(-1);
        }
        widgetdriver::tap(page->btnKBlistAllKBkeys);
        EXPECT_EQ(lastLine(*page), "No Key = GPS\t\tNo Key = Power Off");
        EXPECT_EQ(page->lstbxKBoutput.List(page->lstbxKBoutput.ListCount() - 4),
                  "F2 = Play\t\tNo Key = Pause");
        // Two bindings a line, each line whole.
        EXPECT_EQ(page->lstbxKBoutput.cutText(), std::nullopt);
        testsupport::keepScreenshot(desktop, h.sized("settings-keyboard-"));
        for (const ui::Control* foot : {static_cast<ui::Control*>(&page->btnKBresetallKBbtns),
                                        static_cast<ui::Control*>(&page->lblSWMPinfo)}) {
            EXPECT_GE(foot->top(), 0);
            EXPECT_LE(foot->rect().bottom(), page->height());
        }

        widgetdriver::tap(page->btnKBresetallKBbtns);
        EXPECT_FALSE(std::filesystem::exists(h.f.folder.file("kb.ini")));
        h.showTab(1);
        EXPECT_FALSE(page->loaded());
    }
}

}  // namespace
