// The settings screen's first tab, and the folder picker and input box it
// opens, drawn by the program's own dialogs at both screen sizes the README
// shows, with the default skin. The pictures go to the build's artifacts;
// with DX_UPDATE_SCREENSHOTS set they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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
#include "platform/ui/widgets/CanvasDialogs.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"
#include "support/WidgetDriver.h"

namespace {

struct DrawnDialogs {
    explicit DrawnDialogs(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::WriteINI(core::settingsFile(), "main", "MediaDir", f.folder.path().string());
        core::settings().Setup = true;
    }
    ~DrawnDialogs() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        return all;
    }
    void keep(const std::string& name) {
        f.desktop.repaintNow();
        const std::string file = name + std::to_string(f.desktop.programArea().width) + "x" +
                                 std::to_string(f.desktop.programArea().height) + ".png";
        EXPECT_TRUE(f.desktop.saveScreenshot(testsupport::artifact(file)));
        const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
        if (update != nullptr && *update != '\0') {
            EXPECT_TRUE(f.desktop.saveScreenshot(std::filesystem::path(DX_DOCS_SCREENSHOTS_DIR) / file));
        }
    }
    // Pictures the dialog that `open` brings, then leaves it with Escape.
    void keepDialog(const std::string& name, const std::function<void()>& open) {
        bool shown = false;
        f.loop.post([&] {
            shown = true;
            keep(name);
            f.desktop.keyDown(ui::vk::Escape, 0);
        });
        open();
        EXPECT_TRUE(shown) << name;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::CanvasDialogs dialogs{f.desktop};
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::FormSet forms;
};

TEST(SettingsScreenshots, TabOneTheFolderPickerAndTheInputBox) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        DrawnDialogs h(screen);
        auto& host = dynamic_cast<settingsui::settings&>(*h.forms.create(core::form::kSettings));
        ASSERT_TRUE(host.onScreen());
        // The skin's backdrop fills the screen behind the controls.
        EXPECT_EQ(host.Image1.picture().width(), 1280);
        EXPECT_EQ(host.Image1.rect(), (ui::Rect{0, 0, screen.width, screen.height}));
        h.keep("settings-");
        h.keepDialog("settings-folder-", [&] { widgetdriver::tap(host.btnMediaDir); });
        // The file-type lists wait for a database; the box as their Add asks.
        h.keepDialog("settings-input-", [] { ui::InputBox("Type in a new file extension.  Example: MP3"); });
        EXPECT_EQ(core::ReadINI(core::settingsFile(), "main", "MediaDir", core::iniText).toString(),
                  h.f.folder.path().string())
            << "a cancelled picker keeps the folder";
    }
}

}  // namespace
