// The real front end as scripts/run starts it: behind the boot screen to
// the main menu on a virtual X server, driven by keys, clicks and the
// wheel, into the library and back, ended by its quit icon; and a second
// instance refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InstalledProgram.h"
#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/ui/Image.h"
#include "platform/x11/Connection.h"
#include "playerlink/protocol.h"
#include "support/FrontEndChild.h"
#include "support/ProgramFolder.h"
#include "support/ProgramRig.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testsupport::FrontEnd;
using testsupport::Installation;

// The first viewable top-level window of the given size. A window can go
// between the listing and the question about it: that is no error here.
Window findWindow(Display* dpy, int width, int height) {
    x11::ErrorTrap trap(dpy);
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(dpy, root, &root, &parent, &children, &n) != 0) {
        for (unsigned int i = 0; i < n && found == 0; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) != 0 && !trap.failed() &&
                a.map_state == IsViewable && a.width == width && a.height == height) {
                found = children[i];
            }
        }
        XFree(children);
    }
    return found;
}

ui::Image grab(Display* dpy, Window window, int width, int height) {
    x11::ErrorTrap trap(dpy);
    ui::Image out(width, height);
    if (XImage* image = XGetImage(dpy, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out.setPixel(x, y, ui::Color(0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFF)));
            }
        }
        XDestroyImage(image);
    }
    return out;
}

// The tiles of the shipped skin at 800 x 480, in icon order.
constexpr int kTiles[][4] = {{20, 48, 250, 396},  {270, 48, 170, 198},  {440, 48, 170, 198},
                             {610, 48, 170, 198}, {270, 246, 170, 198}, {440, 246, 170, 198},
                             {610, 246, 170, 198}};

// The selected tile's accent ring is lit.
bool lit(const ui::Image& screen, int icon) {
    const auto& t = kTiles[icon - 1];
    const ui::Color ring = screen.pixel(t[0] + 6, t[1] + t[3] / 2);
    return ring.blue() > 150 && ring.green() > 100;
}

// Only the given tile is lit: the menu is up with that selection.
bool selected(const ui::Image& screen, int icon) {
    for (int k = 1; k <= 7; ++k) {
        if (lit(screen, k) != (k == icon)) {
            return false;
        }
    }
    return true;
}

// The boot picture is up and the menu is not: the middle is lit, the
// corners are black.
bool bootShown(const ui::Image& screen) {
    const ui::Color middle = screen.pixel(400, 200);
    const ui::Color corner = screen.pixel(5, 5);
    return !lit(screen, 1) && (middle.red() + middle.green() + middle.blue() > 60) &&
           corner.red() + corner.green() + corner.blue() < 10;
}

// The library is up: no menu tile is lit, and its heading ("Browse By
// Directory ") stands in light letters at the right of the top bar.
bool libraryShown(const ui::Image& screen) {
    for (int k = 1; k <= 7; ++k) {
        if (lit(screen, k)) {
            return false;
        }
    }
    int light = 0;
    for (int y = 2; y < 22; ++y) {
        for (int x = 560; x < 740; ++x) {
            const ui::Color c = screen.pixel(x, y);
            light += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
        }
    }
    return light > 40;
}

fs::path artifact(const std::string& name) {
    const fs::path dir = DX_ARTIFACTS_DIR;
    fs::create_directories(dir);
    return dir / name;
}

struct Screen : testsupport::ScreenDriver {
    explicit Screen(const std::string& display) : ScreenDriver(display) {}
    Window window = 0;

    // Grabs until `done` holds or the time is up; the last grab.
    ui::Image until(const std::function<bool(const ui::Image&)>& done, std::chrono::seconds bound) {
        ui::Image screen;
        testsupport::waitUntil(
            [&] {
                window = window != 0 ? window : findWindow(display(), 800, 480);
                if (window == 0) {
                    return false;
                }
                screen = grab(display(), window, 800, 480);
                return done(screen);
            },
            bound);
        return screen;
    }
    void pointAt(int x, int y) { move(x, y); }
    void click(int x, int y, unsigned button = 1) {
        press(x, y, button);
        release(button);
    }
};

TEST(WindowStart, BootScreenThenMainMenuDrivenByKeysClicksAndWheelThenQuit) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    Installation installed;
    Screen s(server.display());
    ASSERT_TRUE(s.connected());
    FrontEnd program(installed, server.display());
    ASSERT_TRUE(program.started());

    std::optional<ui::Image> boot;
    ui::Image menu = s.until(
        [&](const ui::Image& screen) {
            if (bootShown(screen)) {
                boot = screen;  // the last one seen, its bar the longest
            }
            return selected(screen, 1);
        },
        60s);
    ASSERT_NE(s.window, 0u) << "no window came up";
    ui::savePng(menu, artifact("window-mainmenu-800x480.png"));
    ASSERT_TRUE(selected(menu, 1)) << "see window-mainmenu-800x480.png; " << program.errors();
    ASSERT_TRUE(boot.has_value()) << "the boot screen was never seen";
    ui::savePng(*boot, artifact("window-boot-800x480.png"));
    EXPECT_FALSE(program.waitExit(200ms)) << "it stays up";

    XSetInputFocus(s.display(), s.window, RevertToParent, CurrentTime);
    s.key(XK_Right);
    EXPECT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 2); }, 10s), 2)) << "right";
    s.key(XK_Down);
    EXPECT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 5); }, 10s), 5)) << "down";
    s.pointAt(400, 30);   // the wheel goes where the pointer is
    s.click(400, 30, 4);  // wheel up
    EXPECT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 2); }, 10s), 2)) << "wheel up";
    const auto& video = kTiles[2];
    s.click(video[0] + video[2] / 2, video[1] + video[3] / 2);
    const ui::Image touched = s.until([](const ui::Image& i) { return selected(i, 3); }, 10s);
    ui::savePng(touched, artifact("window-mainmenu-touched-800x480.png"));
    EXPECT_TRUE(selected(touched, 3)) << "a touch on the video tile";
    // Nothing to resume: the video tile opens the library; Escape comes back.
    EXPECT_TRUE(libraryShown(s.until(libraryShown, 20s))) << "the library after the video tile";
    s.key(XK_Escape);
    EXPECT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 3); }, 20s), 3));

    s.click(785, 14);  // the quit icon in the top-right corner
    EXPECT_EQ(program.waitExit(20s), std::optional<int>(0)) << program.errors();
    EXPECT_EQ(core::ReadINI((installed.folder.path() / "settings.ini").string(), "main", "CurrentSelectID",
                            core::iniText)
                  .toString(),
              "0");
    EXPECT_EQ(installed.log().find("Drivolantix Error"), std::string::npos) << installed.log();
    EXPECT_TRUE(process::waitUntil([] { return ipc::findWindow(dxamp::kWindowClass) == 0; }, 10s))
        << "the audio player was closed";
}

TEST(WindowStart, MainMenuToTheLibraryAndBack) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    Installation installed;
    for (const char* folder : {"Jazz", "Rock"}) {
        fs::create_directories(installed.folder.path() / "media" / folder);
    }
    Screen s(server.display());
    ASSERT_TRUE(s.connected());
    FrontEnd program(installed, server.display());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 1); }, 60s), 1))
        << program.errors();

    const auto& library = kTiles[1];
    s.click(library[0] + library[2] / 2, library[1] + library[3] / 2);
    const ui::Image shown = s.until(libraryShown, 20s);
    ui::savePng(shown, artifact("window-library-800x480.png"));
    ASSERT_TRUE(libraryShown(shown)) << "see window-library-800x480.png; " << program.errors();
    // The root list: the folders of the media folder, white on black at the left.
    int light = 0;
    for (int y = 40; y < 300; ++y) {
        for (int x = 60; x < 300; ++x) {
            const ui::Color c = shown.pixel(x, y);
            light += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 200) << "rows of text";

    XSetInputFocus(s.display(), s.window, RevertToParent, CurrentTime);
    s.key(XK_Down);
    s.key(XK_Escape);
    EXPECT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 2); }, 20s), 2))
        << "Escape goes back to the main menu, the library's tile selected";

    s.click(785, 14);
    EXPECT_EQ(program.waitExit(20s), std::optional<int>(0)) << program.errors();
    EXPECT_EQ(installed.log().find("Drivolantix Error"), std::string::npos) << installed.log();
}

// As scripts/run lays out the demo on a machine without a radio device:
// FM switched on with presets, the simulated tuner. The radio tile then
// opens the audio player in FM mode, not the "configure your radio" note.
TEST(WindowStart, TheRadioTileOpensFMOnTheSimulatedTuner) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    Installation installed;
    const std::string settings = (installed.folder.path() / "settings.ini").string();
    core::WriteINI(settings, "dlink_tuner", "enabled", "true");
    std::ofstream(installed.folder.path() / "presets.lst") << "96.5:Demo FM\r\n100.7:Highway Radio\r\n";
    ::setenv("DRIVOLANTIX_TUNER", "simulated", 1);
    ::setenv("DRIVOLANTIX_MIXER", "simulated", 1);
    Screen s(server.display());
    ASSERT_TRUE(s.connected());
    FrontEnd program(installed, server.display());
    ::unsetenv("DRIVOLANTIX_TUNER");
    ::unsetenv("DRIVOLANTIX_MIXER");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(selected(s.until([](const ui::Image& i) { return selected(i, 1); }, 60s), 1))
        << program.errors();

    const auto& radio = kTiles[3];
    s.click(radio[0] + radio[2] / 2, radio[1] + radio[3] / 2);
    // The player's heading, the tuned preset's name, in light letters
    // where the menu has only its dark background above the tiles.
    const auto heading = [](const ui::Image& i) {
        int light = 0;
        for (int y = 18; y < 48; ++y) {
            for (int x = 200; x < 360; ++x) {
                const ui::Color c = i.pixel(x, y);
                light += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
            }
        }
        return light > 100;
    };
    const ui::Image shown = s.until(heading, 20s);
    ui::savePng(shown, artifact("window-radio-fm-800x480.png"));
    EXPECT_TRUE(heading(shown)) << "see window-radio-fm-800x480.png; " << program.errors();

    EXPECT_EQ(program.terminate(20s), std::optional<int>(0)) << program.errors();
    const std::string log = installed.log();
    EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("FM tuner not found"), std::string::npos) << log;
}

TEST(WindowStart, ASecondInstanceIsRefusedWithTheMessage) {
    Installation installed;
    FrontEnd first(installed, "", {"--headless"});
    ASSERT_TRUE(first.started());
    // Past its own check: it has made its files.
    ASSERT_TRUE(process::waitUntil([&] { return fs::exists(installed.folder.path() / "tags.mdb"); }, 30s))
        << first.errors();
    FrontEnd second(installed, "", {"--headless"});
    EXPECT_EQ(second.waitExit(20s), std::optional<int>(0));
    EXPECT_NE(
        second.errors().find(
            "Drivolantix is already running, or has not finished closing out from a previous instance."),
        std::string::npos)
        << second.errors();
    EXPECT_FALSE(first.waitExit(100ms)) << "the first one runs on";
}

TEST(WindowStart, SIGTERMRunsTheOrderlyShutdown) {
    Installation installed;
    FrontEnd program(installed, "", {"--headless"});
    ASSERT_TRUE(program.started());
    // Up to its audio player: the signal is watched from before that on.
    ASSERT_TRUE(process::waitUntil([] { return ipc::findWindow(dxamp::kWindowClass) != 0; }, 30s))
        << program.errors();
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitExit(20s), std::optional<int>(0)) << program.errors();
    const std::string log = installed.log();
    EXPECT_NE(log.find("shutdown initiated by administrative request - os shutdown"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
    EXPECT_EQ(
        core::ReadINI((installed.folder.path() / "settings.ini").string(), "remote", "learn", core::iniText)
            .toString(),
        "0");
    EXPECT_TRUE(process::waitUntil([] { return ipc::findWindow(dxamp::kWindowClass) == 0; }, 10s))
        << "the audio player was closed";
}

}  // namespace
