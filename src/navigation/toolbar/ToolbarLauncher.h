#pragma once

#include <cstdint>

#include "navigation/apps/AppLauncher.h"

namespace navigation {

// The program's launcher: starts on the desktop's loop and lays the tool
// bar, a screen of the running form set, over the program.
class ToolbarLauncher final : public AppLauncher {
public:
    ToolbarLauncher() = default;

    shell::ExtAppToolsScreen* LoadExtAppTools(int32_t AppIndex) override;
    void ReleaseExtAppTools(shell::ExtAppToolsScreen& bar) override;

protected:
    event::EventLoop& loop() override;
};

}  // namespace navigation
