#pragma once

// What the navigation walks on the real front end share: a program folder
// set up as the installer leaves it, the front end in a child under a
// virtual X server with the library's probe, and looks at the X server's
// own windows. Include after the probe's header (it brings the X11 ones).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LibraryWalk.h"
#include "XvfbServer.h"
#include "core/app.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "support/ProgramRig.h"

namespace navwalk {

namespace fs = std::filesystem;

// A program folder as an install leaves it, with an empty media folder;
// `setting` adds settings before the start.
struct Installation : testsupport::InstalledFolder {
    Installation() {
        fs::create_directories(path() / "media");
        setting("main", "MediaDir", (path() / "media").string());
        setting("main", "PlayListDir", (path() / "media").string());
    }
};

// A box of the screen.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Whether a program is on PATH.
inline bool onPath(const std::string& name) {
    std::istringstream dirs(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (::access((fs::path(dir) / name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The top-level windows of the display, as the server stacks them.
inline std::vector<Window> topLevel(Display* dpy) {
    std::vector<Window> out;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) != 0) {
        out.assign(children, children + count);
        XFree(children);
    }
    return out;
}

inline std::string titleOf(Display* dpy, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(dpy, w, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// The top-level windows titled so.
inline int windowsTitled(Display* dpy, const std::string& title) {
    int found = 0;
    for (Window w : topLevel(dpy)) {
        found += titleOf(dpy, w) == title ? 1 : 0;
    }
    return found;
}

// The first top-level window titled so; 0 when none.
inline Window windowTitled(Display* dpy, const std::string& title) {
    for (Window w : topLevel(dpy)) {
        if (titleOf(dpy, w) == title) {
            return w;
        }
    }
    return 0;
}

// A window's parent; 0 when it is gone.
inline Window parentOf(Display* dpy, Window w) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (w == 0 || XQueryTree(dpy, w, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return parent;
}

// Where a shown window lies in its parent, "x y w h"; empty when it is
// none, not shown, or (with `topLevelOnly`) not a top-level one.
inline std::string placeOf(Display* dpy, Window w, bool topLevelOnly = true) {
    XWindowAttributes a;
    const Window parent = parentOf(dpy, w);
    if (parent == 0 || (topLevelOnly && parent != DefaultRootWindow(dpy)) ||
        XGetWindowAttributes(dpy, w, &a) == 0 || a.map_state != IsViewable) {
        return {};
    }
    return std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.width) + " " +
           std::to_string(a.height);
}
inline std::string placeOf(Display* dpy, const std::string& id) {
    return placeOf(dpy, Window(std::strtoul(id.c_str(), nullptr, 10)));
}

// The front end started in a child made from this program (`--front-end
// folder`) on a virtual X server, up to its main menu; for a fixture.
template <class Base>
class FrontEndWalk : public Base {
protected:
    void start(const std::string& size) {
        using namespace std::chrono_literals;
        server_.emplace(size + "x24");
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        program_.emplace(installed, server_->display());
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.folder.path() / librarywalk::kStateFile, server_->display());
        ASSERT_TRUE(walk_->connected());
        dpy_ = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(dpy_, nullptr);
        // A window of a program may go while it is looked at.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const librarywalk::Shown menu = walk_->mainMenu();
        ASSERT_EQ(menu["front"], core::form::kMainMenu) << menu.dump() << program_->errors();
    }
    void TearDown() override {
        if (dpy_ != nullptr) {
            XCloseDisplay(dpy_);
        }
    }
    // Ends the front end as the system does; its exit code.
    std::optional<int> finish() {
        using namespace std::chrono_literals;
        walk_.reset();
        return program_->terminate(20s);
    }
    std::string context() const {
        return installed.read("debug.log") + (program_ ? program_->errors() : std::string());
    }

    Installation installed;
    std::optional<testsupport::XvfbServer> server_;
    std::optional<testsupport::FrontEndProgram> program_;
    std::optional<librarywalk::Walk> walk_;
    Display* dpy_ = nullptr;
};

}  // namespace navwalk
