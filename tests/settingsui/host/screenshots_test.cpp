// The settings screen's first tab, and the folder picker and input box it
// opens, drawn by the program's own dialogs at both screen sizes the README
// shows, with the default skin. The pictures go to the build's artifacts;
// with DX_UPDATE_SCREENSHOTS set they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuFixture.h"
#include "platform/ui/widgets/CanvasDialogs.h"
#include "settingsui/host/settings.h"
#include "support/SettingsHostRig.h"
#include "support/WidgetDriver.h"

namespace {

// The rig with the program's own dialogs drawn on the screen.
struct DrawnDialogs : testsupport::SettingsHostRig {
    explicit DrawnDialogs(ui::Size screen) : SettingsHostRig({}, screen) {
        set("main", "MediaDir", f.folder.path().string());
    }
    ~DrawnDialogs() { close(); }
    void keep(const std::string& name) { testsupport::keepScreenshot(f.desktop, sized(name)); }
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

    ui::CanvasDialogs drawn{f.desktop};
    ui::ScopedDialogService drawnInstalled{drawn};
};

TEST(SettingsScreenshots, TabOneTheFolderPickerAndTheInputBox) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        DrawnDialogs h(screen);
        auto& host = h.open();
        ASSERT_TRUE(host.onScreen());
        // The skin's backdrop fills the screen behind the controls.
        EXPECT_EQ(host.Image1.picture().width(), 1280);
        EXPECT_EQ(host.Image1.rect(), (ui::Rect{0, 0, screen.width, screen.height}));
        h.keep("settings-");
        h.keepDialog("settings-folder-", [&] { widgetdriver::tap(host.btnMediaDir); });
        // The file-type lists wait for a database; the box as their Add asks.
        h.keepDialog("settings-input-", [] { ui::InputBox("Type in a new file extension.  Example: MP3"); });
        EXPECT_EQ(h.get("main", "MediaDir"), h.f.folder.path().string())
            << "a cancelled picker keeps the folder";
    }
}

}  // namespace
