// The three pages alone over a plain form, where the settings screen puts
// them, at the two screen sizes the README shows; the pictures go to the
// build's artifacts for a look at the layouts.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "core/comenum.h"
#include "core/settings.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"

namespace {

// Renders the debug, appearance and actions pages one at a time at both sizes and saves each as a
// PNG. shoot builds a fresh fixture and fills the shared settings and debug.log before it loads,
// embeds and repaints the page. The caller owns the page, which outlives the fixture, so shoot
// unloads it while the desktop still exists. The test swaps in its own global port table and
// restores the old one at the end.
void shoot(shell::SettingsPage& page, ui::Size screen) {
    testsupport::MenuFixture f(screen);
    core::Settings& s = core::settings();
    s.CurrentSkin = s.CurrentNTSkin = "Zoveze.skn";
    s.Time1 = "8:00:00 AM";
    s.Time2 = "9:00:00 PM";
    s.ListSpacing = "3";
    s.TopNewCount = 30;
    s.ShowSelBar = s.ShowClock = s.safevolume = s.DoResume = true;
    s.safevol_value = 36;
    s.mutespeed = 50;
    s.TSRepeatVal = 4;
    s.MouseFunction = 1;
    s.MouseIncrement = 2;
    f.folder.write("debug.log", "12/17/2026 6:00:00 PM - Start\r\n12/17/2026 6:00:01 PM - Skin loaded\r\n");
    ui::Form host("screenshotHost");
    host.move({0, 0, screen.width, screen.height});
    host.Show();
    // An eighth of the height stays free above and below the page: 60 of 480 leaves it 360, and 90
    // of 720 leaves it 540.
    const int band = screen.height / 8;
    page.Load();
    page.embedIn(host, {0, band, screen.width, screen.height - 2 * band});
    f.desktop.repaintNow();
    const std::string name = "page-" + page.name() + "-" + std::to_string(screen.width) + "x" +
                             std::to_string(screen.height) + ".png";
    EXPECT_TRUE(f.desktop.saveScreenshot(testsupport::artifact(name)));
    EXPECT_TRUE(page.Unload());
}

TEST(PageScreenshots, EachPageAtBothSizes) {
    // Plain auto makes this a copy, so the assign below leaves the names to be restored untouched.
    const auto ports = core::ComPortNames();
    core::ComPortNames().assign(17, "");
    core::ComPortNames()[1] = "Communications Port";
    for (ui::Size size : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        {
            settingsui::settingsDebug page;
            shoot(page, size);
        }
        {
            settingsui::settingsAppearance page;
            shoot(page, size);
        }
        {
            settingsui::settingsActions page;
            shoot(page, size);
        }
    }
    core::ComPortNames() = ports;
}

}  // namespace
