#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SimMachine.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "shell/startup/bundledfiles.h"
#include "support/ProgramFolder.h"

namespace testsupport {

// A program folder holding the shipped default skin, on a headless
// display of the given size that is also the program area.
struct MenuFixture {
    explicit MenuFixture(ui::Size screen = {800, 480}) : desktop(loop, ui::makeHeadlessBackend(screen)) {
        shell::InstallBundledFiles({std::filesystem::path(DX_ASSETS_DIR)});
        core::Settings& s = core::settings();
        s.ScreenWidth = screen.width;
        s.ScreenHeight = screen.height;
        s.ScreenWidthTwips = screen.width * 15;
        s.ScreenHeightTwips = screen.height * 15;
        s.ShowClock = true;
        s.ActiveSkin = "Zoveze.skn";
    }

    ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    SimMachine machine{loop};
    ui::Desktop desktop;
    ui::ScopedDesktop desktopInstalled{desktop};
};

// Where the tests leave their screenshots.
inline std::filesystem::path artifact(const std::string& name) {
    std::filesystem::path dir = DX_ARTIFACTS_DIR;
    std::filesystem::create_directories(dir);
    return dir / name;
}

#ifdef DX_DOCS_SCREENSHOTS_DIR
// Saves the screen as the driver sees it to the artifacts, and to
// docs/screenshots when DX_UPDATE_SCREENSHOTS is set in the environment.
inline void keepScreenshot(ui::Desktop& desktop, const std::string& name) {
    desktop.repaintNow();
    ASSERT_TRUE(desktop.saveScreenshot(artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(desktop.saveScreenshot(std::filesystem::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}
#endif

}  // namespace testsupport
