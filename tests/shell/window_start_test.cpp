/*
 * Starts the built front end as a separate process on a virtual X display and plays the user from
 * outside it. The test polls for a window of the expected size, grabs its pixels until one known
 * spot has the menu's colour, then sends Escape and waits for exit code 0. Display size, window
 * size and the probed pixel belong together: changing one means changing the others. The process
 * handle remembers the exit code, because a child can be reaped only once.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "XvfbServer.h"
#include "platform/ui/Image.h"
#include "support/ProgramFolder.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The front end, started as scripts/run starts it, on its own display.
class FrontEnd {
public:
    FrontEnd(const std::string& display, const std::filesystem::path& folder) {
        std::vector<std::string> args = {DX_FRONT_END, "--program-folder", folder.string()};
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            // Inherited values of these two are dropped so that the entries added below are the
            // only ones the child finds.
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0) {
                env.push_back(entry);
            }
        }
        env.push_back("DISPLAY=" + display);
        // SDL's session-bus library keeps memory for the life of the
        // process; the headless tests check our own leaks.
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        // These arrays point into the strings of args and env, so neither vector may change from
        // here until the spawn has returned.
        std::vector<char*> argv, envp;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, DX_FRONT_END, nullptr, nullptr, argv.data(), envp.data()) != 0) {
            // The pid is unspecified after a failed spawn; -1 makes started() false and keeps the
            // destructor from signalling anything.
            pid_ = -1;
        }
    }
    ~FrontEnd() {
        // Once the exit code is known the child has been reaped and its pid may belong to another
        // process, so it must not be signalled.
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }

    // The exit code once it has ended within `timeout`.
    std::optional<int> waitExit(std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!exitCode_ && Clock::now() < end) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child still runs, which leads to the short
            // sleep instead of blocking past the timeout.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // A death by signal is reported the way a shell does: SIGKILL, number 9, gives
                // 137.
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        // Empty when the time ran out; a later call goes on waiting, or returns the remembered
        // code at once.
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// The first viewable top-level window of the given size.
Window findWindow(Display* dpy, int width, int height) {
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    // Only direct children of the root are looked at, which is where a top-level window sits when
    // no window manager has reparented it.
    if (XQueryTree(dpy, root, &root, &parent, &children, &n) != 0) {
        for (unsigned int i = 0; i < n && found == 0; ++i) {
            XWindowAttributes a;
            // The window must be viewable, not just created, because XGetImage fails with a
            // BadMatch error on an unmapped one.
            if (XGetWindowAttributes(dpy, children[i], &a) != 0 && a.map_state == IsViewable &&
                a.width == width && a.height == height) {
                found = children[i];
            }
        }
        XFree(children);
    }
    return found;
}

ui::Image grab(Display* dpy, Window window, int width, int height) {
    ui::Image out(width, height);
    if (XImage* image = XGetImage(dpy, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Keeps the low 24 bits, the colour on a 24-bit display, and forces the alpha byte
                // to opaque.
                out.setPixel(x, y, ui::Color(0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFF)));
            }
        }
        XDestroyImage(image);
    }
    return out;
}

// The Music tile's accent ring is lit: the main menu is up.
bool menuShown(const ui::Image& screen) {
    // The point is valid only for the 800 by 480 layout. A black, not yet painted window has 0 in
    // both channels and fails the thresholds.
    const ui::Color ring = screen.pixel(26, 240);
    return ring.blue() > 150 && ring.green() > 100;
}

TEST(WindowStart, TheMainMenuComesUpAndEscapeEndsTheProgram) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    // Declared after the server and before the program, so on leaving the test the program is
    // killed first, then its folder goes, then the display.
    testsupport::TempDir folder;
    FrontEnd program(server.display(), folder.path());
    ASSERT_TRUE(program.started());

    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    Window window = 0;
    ui::Image screen;
    const auto end = Clock::now() + 30s;
    while (Clock::now() < end) {
        // The search stops at the first hit; later rounds only grab again, since the window can be
        // up before the menu is painted.
        window = window != 0 ? window : findWindow(dpy, 800, 480);
        if (window != 0) {
            screen = grab(dpy, window, 800, 480);
            if (menuShown(screen)) {
                break;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(window, 0u) << "no window came up";
    const std::filesystem::path shot =
        std::filesystem::path(DX_ARTIFACTS_DIR) / "window-mainmenu-800x480.png";
    // The picture is saved before the menu is asserted, so a failing run leaves it behind to look
    // at.
    std::filesystem::create_directories(shot.parent_path());
    ui::savePng(screen, shot);
    ASSERT_TRUE(menuShown(screen)) << "see " << shot;
    // An empty result means still running; even an exit with code 0 would hold a value and fail
    // here.
    EXPECT_FALSE(program.waitExit(200ms)) << "it stays up";

    // Key events go to the window with the input focus, so it is set here without relying on a
    // window manager.
    XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Escape), True, CurrentTime);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Escape), False, CurrentTime);
    // Xlib buffers requests, and waitExit makes no X call that would send them.
    XFlush(dpy);
    EXPECT_EQ(program.waitExit(15s), std::optional<int>(0));
    XCloseDisplay(dpy);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "skins" / "Zoveze" / "mainmenu.jpg"))
        << "the bundled skin was put in the program folder";
}

}  // namespace
