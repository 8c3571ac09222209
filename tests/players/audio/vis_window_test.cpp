#include <gtest/gtest.h>

#include <chrono>

#include "RecordingPlayer.h"
#include "XvfbServer.h"
#include "platform/extwin/SimWindows.h"
#include "playerlink/protocol.h"

// Last: Xlib's macros (None, Status, ...) clash with our names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;

// The visualisation showing on a virtual X server, its hooks installed by
// DoVis; a click anywhere on the display, made by another client through
// XTest, ends it: on the bare display, and on a window of that client that
// takes the presses (as the visualisation's own does), which holds the
// pointer from the press to the release.
TEST(Playmp3VisWindow, AClickAnywhereOnTheDisplayEndsTheVisualisation) {
    for (const bool onAWindow : {false, true}) {
        SCOPED_TRACE(onAWindow ? "on another program's window" : "on the bare display");
        testsupport::XvfbServer server("800x480x24");
        if (!server.running()) {
            GTEST_SKIP() << "no virtual X server: " << server.why();
        }
        testsupport::ScopedEnv display{"DISPLAY", server.display()};
        testsupport::RecordingPlayerFixture p;
        extwin::SimWindows windows;
        extwin::ScopedSystem windowsInstalled{windows};
        p.player->MediaType = shell::mediatype::kPlayerProgram;
        p.dxamp.state = dxamp::kStatePlaying;
        p.player->DoVis();
        ASSERT_EQ(p.player->VisMode, 1);
        ASSERT_TRUE(p.player->VisIsOnscreen);
        ASSERT_EQ(core::settings().hKeyboardHook, 1);

        Display* d = XOpenDisplay(server.display().c_str());
        ASSERT_NE(d, nullptr);
        if (onAWindow) {
            const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 800, 480, 0, 0, 0);
            XSelectInput(d, w, ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
            XMapWindow(d, w);
            XEvent e{};
            do {
                XNextEvent(d, &e);
            } while (e.type != MapNotify);
        }
        XTestFakeMotionEvent(d, -1, 400, 240, 0);
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XSync(d, False);
        EXPECT_TRUE(p.f.loop.waitFor([&] { return p.player->VisMode == 0; }, 5s));
        EXPECT_FALSE(p.player->VisIsOnscreen);
        EXPECT_TRUE(p.player->bUnHookMouse);
        EXPECT_TRUE(p.player->Timer2.enabled());
        EXPECT_FALSE(core::settings().IsBusy);
        XCloseDisplay(d);
    }
}

}  // namespace
