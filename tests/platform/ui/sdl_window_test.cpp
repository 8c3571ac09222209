#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "XvfbServer.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// libdbus, which SDL's video start-up opens, keeps a little memory for the
// life of the process; what hangs off it unwinds without frame pointers
// into the sanitizer's own module, so that is matched too. Only SDL's
// window path runs in this program; the headless tests check our leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libasan.so\n";
}

namespace {

using namespace std::chrono_literals;

struct Pad : ui::Control {
    using ui::Control::Control;
    std::vector<ui::Point> downs;
    int clicks = 0;
    std::vector<int> keys;
    void paint(ui::Canvas& c) override { c.fillRect(localRect(), ui::Color(200, 40, 40)); }
    void onMouseDown(const ui::MouseInput& in) override { downs.push_back(in.pos); }
    void onClick() override { ++clicks; }
    void onKeyDown(int& keyCode, int& /*shift*/) override { keys.push_back(keyCode); }
};

struct XDisplay {
    explicit XDisplay(const std::string& name) : dpy(XOpenDisplay(name.c_str())) {}
    ~XDisplay() {
        if (dpy != nullptr) {
            XCloseDisplay(dpy);
        }
    }
    Display* dpy;
};

TEST(SdlWindow, ShowsAFormAndDeliversClicksAndKeys) {
    testsupport::XvfbServer server("800x600x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    // Kept mapped, so the leak checker can still name it at exit.
    ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
    std::string error;
    auto backend = ui::makeSdlBackend(error);
    ASSERT_NE(backend, nullptr) << error;

    event::EventLoop loop;
    ui::Desktop desktop(loop, std::move(backend));
    ui::ScopedDesktop installed(desktop);
    EXPECT_TRUE(desktop.windowed());
    EXPECT_EQ(desktop.screenSize(), (ui::Size{800, 600}));
    desktop.setProgramArea({640, 480});
    ASSERT_NE(desktop.windowId(), 0u);

    ui::Form form("windowtest");
    form.setBackColor(ui::Color(0, 0, 90));
    form.setAutoRedraw(false);
    Pad pad(form);
    pad.move({100, 50, 200, 100});
    form.setFocus(&pad);
    form.Show();
    EXPECT_EQ(form.hWnd(), desktop.windowId());

    XDisplay x(server.display());
    ASSERT_NE(x.dpy, nullptr);
    const Window window = desktop.windowId();
    ASSERT_TRUE(loop.waitFor(
        [&] {
            XWindowAttributes attrs;
            return XGetWindowAttributes(x.dpy, window, &attrs) != 0 && attrs.map_state == IsViewable &&
                   attrs.width == 640;
        },
        5s));
    desktop.repaintNow();
    loop.waitFor([] { return false; }, 100ms);

    // What the window shows: the form's colour and the control's.
    XImage* image = XGetImage(x.dpy, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    unsigned long formPixel = XGetPixel(image, 20, 20);
    unsigned long padPixel = XGetPixel(image, 150, 80);
    XDestroyImage(image);
    EXPECT_EQ(formPixel & 0xFFFFFF, 0x00005AUL);
    EXPECT_EQ(padPixel & 0xFFFFFF, 0xC82828UL);

    int rootX = 0;
    int rootY = 0;
    Window child;
    XTranslateCoordinates(x.dpy, window, DefaultRootWindow(x.dpy), 0, 0, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x.dpy, -1, rootX + 150, rootY + 80, CurrentTime);
    XTestFakeButtonEvent(x.dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(x.dpy, 1, False, CurrentTime);
    XSetInputFocus(x.dpy, window, RevertToParent, CurrentTime);
    for (KeySym key : {KeySym(XK_a), KeySym(XK_Left), KeySym(XK_F5)}) {
        XTestFakeKeyEvent(x.dpy, XKeysymToKeycode(x.dpy, key), True, CurrentTime);
        XTestFakeKeyEvent(x.dpy, XKeysymToKeycode(x.dpy, key), False, CurrentTime);
    }
    XFlush(x.dpy);

    ASSERT_TRUE(loop.waitFor([&] { return pad.clicks == 1 && pad.keys.size() == 3; }, 5s))
        << "clicks " << pad.clicks << ", keys " << pad.keys.size();
    ASSERT_EQ(pad.downs.size(), 1u);
    EXPECT_EQ(pad.downs[0], (ui::Point{50, 30}));
    // The cursor in screen pixels, where the window may lie anywhere.
    EXPECT_EQ(desktop.cursorPosition(), (ui::Point{rootX + 150, rootY + 80}));
    EXPECT_EQ(pad.keys, (std::vector<int>{ui::vk::KeyA, ui::vk::Left, ui::vk::F1 + 4}));
    // The X bell rings on the window's own connection.
    ui::Beep();
    EXPECT_EQ(desktop.beepCount(), 1);
}

// A small panel is dense (133 pixels per inch here) but its logical DPI is
// the desktop's setting: 96 unless Xft.dpi says otherwise.
TEST(SdlWindow, DpiIsTheDesktopsLogicalSettingNotThePanelsDensity) {
    testsupport::XvfbServer server("800x480x24", {"-dpi", "133"});
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
    event::EventLoop loop;
    auto dpiNow = [&loop] {
        std::string error;
        auto backend = ui::makeSdlBackend(error);
        EXPECT_NE(backend, nullptr) << error;
        return backend ? ui::Desktop(loop, std::move(backend)).dpi() : 0;
    };
    EXPECT_EQ(dpiNow(), 96);

    XDisplay x(server.display());
    ASSERT_NE(x.dpy, nullptr);
    const std::string resources = "Xft.antialias:\t1\nXft.dpi:\t120\n";
    XChangeProperty(x.dpy, DefaultRootWindow(x.dpy), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    XSync(x.dpy, False);
    EXPECT_EQ(dpiNow(), 120);
}

}  // namespace
