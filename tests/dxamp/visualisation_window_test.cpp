#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../platform/ui/XvfbServer.h"
#include "dxamp/mainwindow.h"
#include "dxamp/player.h"
#include "dxamp/visualisation.h"
#include "dxamp/wavfile.h"
#include "platform/event/EventLoop.h"
#include "playerlink/protocol.h"
#include "support/ProgramFolder.h"

// Last: Xlib defines None, which gtest and the engine's headers use as a name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace std::chrono_literals;

namespace {

std::optional<long> cardinal(Display* d, Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> out;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        out = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return out;
}

// Holds the server for the test's requests alone: the player's windows
// come and go on its own thread, and a window gone between two requests
// would end the test through Xlib's default error handler, which the
// engine puts back when it closes its display.
class ServerGrab {
public:
    explicit ServerGrab(Display* d) : d_(d) { XGrabServer(d_); }
    ~ServerGrab() {
        XUngrabServer(d_);
        XFlush(d_);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    Display* d_;
};

// The mapped top-level window that carries this process's id, or 0, and
// where it lies.
Window windowOfThisProcess(Display* d, std::vector<int>* place = nullptr) {
    ServerGrab grab(d);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable &&
                cardinal(d, children[i], "_NET_WM_PID") == ::getpid()) {
                found = children[i];
                if (place != nullptr) {
                    *place = {a.x, a.y, a.width, a.height};
                }
            }
        }
        XFree(children);
    }
    return found;
}

}  // namespace

// The player as the program makes it (its own choice of output), the
// program's default drawing, and a screen of another size than the
// drawing's: the window covers the whole screen from its corner, stays the
// one window while the tracks change under it, and goes at once when
// closed, the sound playing on.
TEST(DxampVisualisationWindow, FillsTheScreenStaysThroughTrackChangesAndClosesAloneWhilePlayingGoesOn) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    testsupport::TempDir dir;
    // Short tracks, then a long one to close on.
    const std::vector<double> lengths = {1.0, 1.0, 1.0, 1.0, 20.0};
    event::EventLoop loop;
    dxamp::Player player(loop, {.audioOutput = "null"});
    dxamp::MainWindow window(player, dxamp::WinampSettings{}, std::string(dxamp::kDefaultVisualisation), 7);
    for (size_t i = 0; i < lengths.size(); ++i) {
        const std::string track = (dir.path() / ("track" + std::to_string(i) + ".wav")).string();
        testsupport::writeWav(track, lengths[i]);
        window.addFile(track);
    }
    auto ask = [&](int32_t id, int32_t data = 0) {
        return window.handle({ipc::kWmUser, data, id, {}, false});
    };
    auto command = [&](int32_t id) { window.handle({ipc::kWmCommand, id, 0, {}, false}); };

    Display* d = XOpenDisplay(server.display().c_str());
    ASSERT_NE(d, nullptr);
    auto place = [&](Window w) {
        ServerGrab grab(d);
        XWindowAttributes a{};
        XGetWindowAttributes(d, w, &a);
        return std::vector<int>{a.x, a.y, a.width, a.height};
    };
    const std::vector<int> screen = {0, 0, 800, 480};
    command(dxamp::kPlay);
    command(dxamp::kToggleVisualisation);
    Window vis = 0;
    std::vector<int> placed;
    ASSERT_TRUE(loop.waitFor(
        [&] {
            vis = windowOfThisProcess(d, &placed);
            return vis != 0 && placed == screen;
        },
        10s))
        << (vis == 0 ? "no window" : "placed at " + ::testing::PrintToString(placed));
    char* title = nullptr;
    ASSERT_NE(XFetchName(d, vis, &title), 0);
    EXPECT_STREQ(title, "dxamp");
    XFree(title);

    // Every short track's end opens the next under the same window.
    bool same = true;
    ASSERT_TRUE(loop.waitFor(
        [&] {
            same = same && windowOfThisProcess(d) == vis;
            return ask(dxamp::kGetListPosition) == 4;
        },
        20s));
    EXPECT_TRUE(same) << "the window went or changed at a track's change";
    EXPECT_EQ(place(vis), screen);

    // The window manager's close: the window goes, the sound stays.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = vis;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, vis, False, NoEventMask, &close);
    XFlush(d);
    EXPECT_TRUE(loop.waitFor([&] { return windowOfThisProcess(d) == 0; }, 10s));
    const int32_t at = ask(dxamp::kGetOutputTime, 0);
    EXPECT_TRUE(loop.waitFor([&] { return ask(dxamp::kGetOutputTime, 0) > at + 300; }, 5s));
    EXPECT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);

    // The next toggle shows it again, and the one after takes it away.
    command(dxamp::kToggleVisualisation);
    EXPECT_TRUE(loop.waitFor([&] { return windowOfThisProcess(d) != 0; }, 10s));
    command(dxamp::kToggleVisualisation);
    EXPECT_TRUE(loop.waitFor([&] { return windowOfThisProcess(d) == 0; }, 10s));
    EXPECT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);
    command(dxamp::kStop);
    XCloseDisplay(d);
    ::unsetenv("DISPLAY");
}
