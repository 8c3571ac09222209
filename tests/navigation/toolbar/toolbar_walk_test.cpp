// The tool bar on the real front end under a virtual X server: the
// applications icon, a small X program of the tests started from apps.lst
// through the library, the bar in its own window over it; the move button
// walks the corners, swap goes back leaving the program and a second
// choice starts no copy, and the close button ends it (it closes on
// WM_DELETE_WINDOW). The front end runs in a child made from this program
// (--front-end); its probe writes what the bar shows to a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "library/playlists/playlists.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "navigation/toolbar/ToolbarLauncher.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "shell/startup/bundledfiles.h"
#include "shell/startup/startup.h"
#include "support/FrontEndChild.h"
#include "support/ProgramFolder.h"

// Last: the walk brings the X11 headers.
#include "LibraryWalk.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using librarywalk::kAppsTile;
using librarywalk::Shown;
using librarywalk::Walk;

// --- The child ---

// What the bar shows: loaded, its place, the launched programs.
void barState(std::ostream& o) {
    const core::Settings& s = core::settings();
    o << "apps=" << s.LaunchedApps.size() << "\n";
    if (!s.LaunchedApps.empty()) {
        o << "pid=" << s.LaunchedApps[0].ProcessID << "\ncorner=" << s.LaunchedApps[0].BarCorner << "\n";
    }
    auto* bar = dynamic_cast<navigation::ExtAppTools*>(ui::forms().find(core::form::kExtAppTools));
    if (bar != nullptr && bar->loaded() && bar->visible()) {
        const ui::Rect r = bar->rect();
        o << "bar=" << r.x << " " << r.y << " " << r.width << " " << r.height << "\nbarwin=" << bar->hWnd()
          << "\n";
    }
}

int frontEnd(const std::string& folder) {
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
    const int code = shell::RunFrontEnd(options, screens);
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

struct Installation {
    Installation() {
        fs::create_symlink(DX_VASKORUNE, folder.path() / "vaskorune");
        fs::create_symlink(DX_DXAMP, folder.path() / "dxamp");
        fs::create_directories(folder.path() / "media");
        std::ofstream(folder.path() / "apps.lst", std::ios::binary)
            << "Client|" << DX_TEST_CLIENT << " Client|0|False|False\r\n";
        const int32_t pid =
            process::start({DX_VASKORUNE, {"--program-folder", folder.path().string()}, folder.path(), {}});
        process::waitUntil([pid] { return !process::isRunning(pid); }, 20s);
        {
            core::ScopedAppPath appPath(folder.path());
            shell::InstallBundledFiles({fs::path(DX_ASSETS_DIR)});
            core::MakeSettingsFile();
            const std::string settings = (folder.path() / "settings.ini").string();
            core::WriteINI(settings, "main", "Setup", "true");
            core::WriteINI(settings, "main", "MediaDir", (folder.path() / "media").string());
            core::WriteINI(settings, "main", "PlayListDir", (folder.path() / "media").string());
        }
        ::setenv("DRIVOLANTIX_RUNTIME_DIR", runtimeDir().c_str(), 1);
    }
    ~Installation() { ::unsetenv("DRIVOLANTIX_RUNTIME_DIR"); }
    std::string runtimeDir() const { return (folder.path() / "rt").string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(folder.path() / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testsupport::TempDir folder;
};

// The top-level windows titled so, on the display.
int windowsTitled(Display* dpy, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int found = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(dpy, children[i], &name) != 0 && name != nullptr) {
                found += title == name ? 1 : 0;
                XFree(name);
            }
        }
        XFree(children);
    }
    return found;
}

// Where a shown top-level window lies on the screen, "x y w h"; empty when
// it is none or not shown.
std::string placeOf(Display* dpy, const std::string& id) {
    const Window w = std::strtoul(id.c_str(), nullptr, 10);
    XWindowAttributes a;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (w == 0 || XQueryTree(dpy, w, &root, &parent, &children, &count) == 0) {
        return {};
    }
    if (children != nullptr) {
        XFree(children);
    }
    if (parent != root || XGetWindowAttributes(dpy, w, &a) == 0 || a.map_state != IsViewable) {
        return {};
    }
    return std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.width) + " " +
           std::to_string(a.height);
}

class ToolBarWalk : public ::testing::TestWithParam<const char*> {
protected:
    void start() {
        server_.emplace(std::string(GetParam()) + "x24");
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        program_.emplace(
            "/proc/self/exe",
            std::vector<std::string>{"/proc/self/exe", "--front-end", installed.folder.path().string()},
            server_->display(), installed.runtimeDir(), installed.folder.path() / "stderr");
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.folder.path() / librarywalk::kStateFile, server_->display());
        ASSERT_TRUE(walk_->connected());
        dpy_ = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(dpy_, nullptr);
        const Shown menu =
            walk_->until([](const Shown& s) { return s["front"] == core::form::kMainMenu; }, 60s);
        ASSERT_EQ(menu["front"], core::form::kMainMenu) << menu.dump() << program_->errors();
    }
    void TearDown() override {
        if (dpy_ != nullptr) {
            XCloseDisplay(dpy_);
        }
    }
    // The list of programs, and the client chosen from it.
    Shown choose(const std::string& row = "Client") {
        Shown apps = walk_->until([](const Shown& s) { return s.library("External Applications"); });
        EXPECT_TRUE(apps.library("External Applications")) << apps.dump() << context();
        EXPECT_TRUE(walk_->touchRow(apps, row)) << apps.dump();
        return walk_->until([](const Shown& s) { return !s["bar"].empty(); });
    }
    // A touch on the bar's button, counted from the left from 0.
    void touchBarButton(const Shown& s, int button) {
        std::istringstream at(s["bar"]);
        int x = 0, y = 0;
        at >> x >> y;
        walk_->touch(x + button * 1000 / 15 + 30, y + 28);
    }
    std::string context() const {
        return installed.read("debug.log") + (program_ ? program_->errors() : std::string());
    }
    void keep(const std::string& name) {
        walk_->keepScreen(DX_ARTIFACTS_DIR, name);
        const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
        if (update != nullptr && *update != '\0') {
            walk_->keepScreen(DX_DOCS_SCREENSHOTS_DIR, name);
        }
    }

    Installation installed;
    std::optional<testsupport::XvfbServer> server_;
    std::optional<testsupport::FrontEndChild> program_;
    std::optional<Walk> walk_;
    Display* dpy_ = nullptr;
};

TEST_P(ToolBarWalk, StartsMovesSwapsAndCloses) {
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    int width = 0, height = 0;
    std::sscanf(GetParam(), "%dx%d", &width, &height);
    // The menu's tiles scale with the screen.
    const auto& tile = librarywalk::kTiles[kAppsTile - 1];
    walk_->touch((tile[0] + tile[2] / 2) * width / 800, (tile[1] + tile[3] / 2) * height / 480);
    Shown s = choose();
    ASSERT_EQ(s["bar"], "0 0 464 57") << s.dump() << context();
    ASSERT_TRUE(walk_->waitFor([&] { return windowsTitled(dpy_, "Client") == 1; }));
    EXPECT_TRUE(walk_->waitFor([&] { return placeOf(dpy_, s["barwin"]) == s["bar"]; }))
        << "the bar's own window at its place: " << placeOf(dpy_, s["barwin"]) << "\n"
        << s.dump();
    const std::string client = s["pid"];

    // Clockwise round the screen and back.
    const std::string places[] = {std::to_string(width - 464) + " 0",
                                  std::to_string(width - 464) + " " + std::to_string(height - 57),
                                  "0 " + std::to_string(height - 57), "0 0"};
    for (const std::string& place : places) {
        touchBarButton(s, 2);
        s = walk_->until([&](const Shown& n) { return n["bar"].rfind(place, 0) == 0; });
        EXPECT_EQ(s["bar"].rfind(place, 0), 0u) << place << "\n" << s.dump();
        EXPECT_TRUE(walk_->waitFor([&] { return placeOf(dpy_, s["barwin"]) == s["bar"]; })) << place;
    }
    touchBarButton(s, 2);
    s = walk_->until([&](const Shown& n) { return n["corner"] == "1"; });
    // What the bar uncovered is painted again on the next turns.
    std::this_thread::sleep_for(300ms);
    keep(std::string("toolbar-") + GetParam() + ".png");

    // Swap: the library hands back to the menu, the program and its record
    // stay; chosen again it gets the bar without a second start.
    touchBarButton(s, 1);
    s = walk_->until([](const Shown& n) { return n["bar"].empty() && n["front"] == core::form::kMainMenu; });
    EXPECT_EQ(s["apps"], "1") << s.dump();
    EXPECT_NE(installed.read("apps.lst").find("|1|"), std::string::npos) << "the corner saved";
    walk_->touch((tile[0] + tile[2] / 2) * width / 800, (tile[1] + tile[3] / 2) * height / 480);
    s = choose("LOADED: Client");  // the list marks it running
    EXPECT_EQ(s["pid"], client);
    EXPECT_EQ(s["bar"].rfind(std::to_string(width - 464) + " 0", 0), 0u) << s.dump();
    EXPECT_EQ(windowsTitled(dpy_, "Client"), 1) << "no second copy";
    EXPECT_TRUE(walk_->waitFor([&] { return placeOf(dpy_, s["barwin"]) == s["bar"]; })) << s.dump();

    // Close: the client ends on WM_DELETE_WINDOW, the record goes.
    touchBarButton(s, 0);
    s = walk_->until([](const Shown& n) { return n["apps"] == "0" && n["bar"].empty(); });
    EXPECT_EQ(s["apps"], "0") << s.dump() << context();
    EXPECT_TRUE(walk_->waitFor([&] { return windowsTitled(dpy_, "Client") == 0; }));
    EXPECT_EQ(context().find("attempting to kill PID"), std::string::npos) << "it closed when asked";
    walk_.reset();
    EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToolBarWalk, ::testing::Values("800x480", "1280x720"));

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
