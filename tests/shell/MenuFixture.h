#pragma once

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

}  // namespace testsupport
