#pragma once

#include <cstdint>
#include <string>

#include "core/debuglog.h"
#include "platform/runtime/Installed.h"
#include "shell/screens/ExtAppToolsScreen.h"

namespace shell {

// What the screens ask of the external programs: the launcher that starts
// them into LaunchedApps and the tool bar laid over them. Until the
// launcher is built, the stand-in starts nothing and has no tool bar.
class ExtAppLauncher {
public:
    virtual ~ExtAppLauncher() = default;

    // Starts the program of the command line, records it in LaunchedApps
    // (Maximize the entry's maximise flag), logs the launch ("maximized"
    // when Maximized), and shows the tool bar in the corner (0-3) over the
    // new entry, top-most. True when the program was started.
    virtual bool ExecCmd(const std::string& CommandLine, int32_t BarCorner, bool Maximized, bool Maximize) {
        (void)CommandLine, (void)BarCorner, (void)Maximized, (void)Maximize;
        core::WriteDebugLog("The screen ExtAppTools is not available");
        return false;
    }

    // The tool bar on entry AppIndex of LaunchedApps, loaded (made anew
    // when it was released); nullptr when there is none.
    virtual ExtAppToolsScreen* LoadExtAppTools(int32_t AppIndex) {
        (void)AppIndex;
        core::WriteDebugLog("The screen ExtAppTools is not available");
        return nullptr;
    }

    // Unloads the tool bar and lets its instance go, so the next use makes
    // it anew.
    virtual void ReleaseExtAppTools(ExtAppToolsScreen& bar) { bar.Unload(); }
};

// The installed launcher, or the stand-in.
inline ExtAppLauncher& extAppLauncher() {
    if (ExtAppLauncher* installed = runtime::Installed<ExtAppLauncher>::get()) {
        return *installed;
    }
    static ExtAppLauncher none;
    return none;
}

}  // namespace shell
