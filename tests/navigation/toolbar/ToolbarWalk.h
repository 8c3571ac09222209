#pragma once

// The tool bar's walks: the front end with the library and the bar, whose
// probe adds what the bar shows, and the steps of choosing a program from
// the application list and touching the bar's buttons.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "core/app.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "library/browser/playlists.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "navigation/toolbar/ToolbarLauncher.h"
#include "platform/ui/Desktop.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"

// Last: the walk brings the X11 headers.
#include "NavWalk.h"

namespace toolbarwalk {

// What the bar shows: loaded, its place, the launched programs and the
// first one's main window.
inline void barState(std::ostream& o) {
    const core::Settings& s = core::settings();
    o << "apps=" << s.LaunchedApps.size() << "\n";
    if (!s.LaunchedApps.empty()) {
        o << "pid=" << s.LaunchedApps[0].ProcessID << "\ncorner=" << s.LaunchedApps[0].BarCorner
          << "\nmain=" << s.LaunchedApps[0].MainWnd << "\n";
    }
    auto* bar = dynamic_cast<navigation::ExtAppTools*>(ui::forms().find(core::form::kExtAppTools));
    if (bar != nullptr && bar->loaded() && bar->visible()) {
        const ui::Rect r = bar->rect();
        o << "bar=" << r.x << " " << r.y << " " << r.width << " " << r.height << "\nbarwin=" << bar->hWnd()
          << "\n";
    }
}

// The child: the front end with the library and the bar.
[[noreturn]] inline void frontEnd(const std::string& folder) {
    navigation::ToolbarLauncher launcher;
    runtime::Installed<shell::ExtAppLauncher>::Scope installed(launcher);
    shell::Options options;
    options.programFolder = folder;
    shell::ScreenFactories screens = {
        {core::form::kLibrary, [] { return std::make_unique<library::playlists>(ui::desktop()->loop()); }},
        {core::form::kExtAppTools,
         [] { return std::make_unique<navigation::ExtAppTools>(ui::desktop()->loop()); }},
    };
    options.onStarted = [](event::EventLoop& loop) {
        new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile), barState);
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(screens));
    std::fflush(nullptr);
    ::_exit(code);
}

template <class Base>
class BarWalk : public navwalk::FrontEndWalk<Base> {
protected:
    using Shown = librarywalk::Shown;

    // The applications icon of the menu, whose tiles scale with the screen.
    void touchApps(int width, int height) {
        const auto& tile = librarywalk::kTiles[librarywalk::kAppsTile - 1];
        this->walk_->touch((tile[0] + tile[2] / 2) * width / 800, (tile[1] + tile[3] / 2) * height / 480);
    }
    // The list of programs, and the one chosen from it, under the bar.
    Shown choose(const std::string& row = "Client") {
        Shown apps = this->walk_->until([](const Shown& s) { return s.library("External Applications"); });
        EXPECT_TRUE(apps.library("External Applications")) << apps.dump() << this->context();
        EXPECT_TRUE(this->walk_->touchRow(apps, row)) << apps.dump();
        return this->walk_->until([](const Shown& s) { return !s["bar"].empty(); });
    }
    // A touch on the bar's button, counted from the left from 0.
    void touchBarButton(const Shown& s, int button) {
        std::istringstream at(s["bar"]);
        int x = 0, y = 0;
        at >> x >> y;
        this->walk_->touch(x + button * 1000 / 15 + 30, y + 28);
    }
};

inline constexpr int kCloseButton = 0;
inline constexpr int kSwapButton = 1;
inline constexpr int kMoveButton = 2;

}  // namespace toolbarwalk
