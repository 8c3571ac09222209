// The X11 side against a private Xvfb, with the test itself as the other
// program: its own connection makes and watches the windows.
// gtest first: Xlib's macros (None, Bool) would break it.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "XvfbServer.h"
#include "platform/extwin/X11Windows.h"
#include "platform/ui/Input.h"

using extwin::Rect;
using extwin::WindowType;

namespace {

// One Xvfb serves the whole suite, while each test opens and closes its own connection to it.
// Windows made through that connection belong to the test, not to the X11Windows object under
// test, which therefore has to work on them as a foreign client would.
class X11WindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new testsupport::XvfbServer("800x600x24");
        // DISPLAY is set only when the server runs. XOpenDisplay(nullptr) reads it, so this must
        // come before a test connects.
        if (server_->running()) {
            ::setenv("DISPLAY", server_->display().c_str(), 1);
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // The skip returns from SetUp before a connection is opened, so dpy_ stays null and
        // TearDown has to check for that.
        if (!server_->running()) {
            GTEST_SKIP() << "no Xvfb: " << server_->why();
        }
        dpy_ = XOpenDisplay(nullptr);
        ASSERT_NE(dpy_, nullptr);
    }
    void TearDown() override {
        if (dpy_ != nullptr) {
            XCloseDisplay(dpy_);
        }
    }

    // False creates the atom when the server does not know the name yet, as on a fresh server with
    // no window manager.
    Atom atom(const char* name) { return XInternAtom(dpy_, name, False); }

    // A top-level window of the "other program" (pid 4242), mapped.
    Window make(const char* title, const char* cls, const char* type = nullptr, Window owner = 0,
                Window parent = 0) {
        // A parent of 0 means the root window. Each window starts at 10,10 with size 200 by 100
        // and no border, which the geometry checks below rely on.
        Window w =
            XCreateSimpleWindow(dpy_, parent ? parent : DefaultRootWindow(dpy_), 10, 10, 200, 100, 0, 0, 0);
        XStoreName(dpy_, w, title);
        XClassHint hint{const_cast<char*>("client"), const_cast<char*>(cls)};
        XSetClassHint(dpy_, w, &hint);
        // Xlib takes format 32 property data as an array of long, even where long has 64 bits, so
        // the pid and the type atom are held in long and not in a 32-bit type.
        long pid = 4242;
        XChangeProperty(dpy_, w, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        if (type != nullptr) {
            long t = static_cast<long>(atom(type));
            XChangeProperty(dpy_, w, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&t), 1);
        }
        if (owner != 0) {
            XSetTransientForHint(dpy_, w, owner);
        }
        // Only button and key events are asked for, so mapping, moving or reparenting a window
        // adds nothing to what events() returns.
        XSelectInput(dpy_, w, ButtonPressMask | ButtonReleaseMask | KeyPressMask);
        XMapWindow(dpy_, w);
        // Waits until the server has handled the requests; otherwise another connection might look
        // before the window exists.
        XSync(dpy_, False);
        return w;
    }

    // The events that reached our windows so far.
    std::vector<XEvent> events() {
        // The round trip brings in events the server has already sent. False keeps them in the
        // queue, where True would throw them away.
        XSync(dpy_, False);
        std::vector<XEvent> out;
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            out.push_back(ev);
        }
        return out;
    }

    Window parentOf(Window w) {
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        // Only the parent is wanted, but the call also allocates the list of children, which the
        // caller must free.
        XQueryTree(dpy_, w, &root, &parent, &kids, &n);
        XFree(kids);
        return parent;
    }

    static testsupport::XvfbServer* server_;
    Display* dpy_ = nullptr;
};

testsupport::XvfbServer* X11WindowsTest::server_ = nullptr;

// Keeps the handles of the test's own windows in the order of the first list, so a stacking check
// still sees the real order and is not upset by other windows on the server.
std::vector<extwin::Handle> only(std::vector<extwin::Handle> all, std::vector<Window> ours) {
    std::vector<extwin::Handle> out;
    for (auto h : all) {
        if (std::find(ours.begin(), ours.end(), static_cast<Window>(h)) != ours.end()) {
            out.push_back(h);
        }
    }
    return out;
}

}  // namespace

TEST_F(X11WindowsTest, ReadsStackOwnerTypeAndChildren) {
    const Window main = make("Sketch", "Sketch");
    const Window dialog = make("", "#32770", "_NET_WM_WINDOW_TYPE_DIALOG", main);
    const Window ok = make("OK", "Button", nullptr, 0, dialog);
    const Window splash = make("Loading", "Sketch", "_NET_WM_WINDOW_TYPE_SPLASH");
    extwin::X11Windows x;

    // Each new window goes on top of its siblings, so the last one made comes first. The button is
    // left out because it is a child of the dialog, not of the root.
    EXPECT_EQ(
        only(x.stackTopFirst(), {main, dialog, splash}),
        (std::vector<extwin::Handle>{static_cast<extwin::Handle>(splash), static_cast<extwin::Handle>(dialog),
                                     static_cast<extwin::Handle>(main)}));
    struct Case {
        Window window;
        const char* title;
        const char* cls;
        WindowType type;
        Window owner;
        bool main;
    };
    // The dialog and the splash both fail isMainWindow(): one has an owner and a dialog type, the
    // other has no owner but is not of the normal type. The main window sets no type at all and
    // still reads as Normal.
    const Case cases[] = {
        {main, "Sketch", "Sketch", WindowType::Normal, 0, true},
        {dialog, "", "#32770", WindowType::Dialog, main, false},
        {splash, "Loading", "Sketch", WindowType::Other, 0, false},
    };
    for (const auto& c : cases) {
        auto info = x.info(static_cast<extwin::Handle>(c.window));
        // A fatal check, because the lines below dereference the result.
        ASSERT_TRUE(info) << c.title;
        EXPECT_EQ(info->processId, 4242);
        EXPECT_EQ(info->title, c.title);
        EXPECT_EQ(info->className, c.cls);
        EXPECT_EQ(info->type, c.type) << c.title;
        EXPECT_EQ(info->transientFor, static_cast<extwin::Handle>(c.owner)) << c.title;
        EXPECT_TRUE(info->mapped);
        EXPECT_EQ(info->isMainWindow(), c.main) << c.title;
    }
    const auto kids = x.children(static_cast<extwin::Handle>(dialog));
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_EQ(kids[0].handle, static_cast<extwin::Handle>(ok));
    EXPECT_EQ(kids[0].className, "Button");
    EXPECT_EQ(kids[0].name, "OK");

    EXPECT_TRUE(x.unmap(static_cast<extwin::Handle>(main)));
    XSync(dpy_, False);
    EXPECT_FALSE(x.info(static_cast<extwin::Handle>(main))->mapped);
    EXPECT_TRUE(x.map(static_cast<extwin::Handle>(main)));
    XSync(dpy_, False);
    EXPECT_TRUE(x.info(static_cast<extwin::Handle>(main))->mapped);
}

// Follows one window through move, adoption into a host and release, then checks the decoration
// hint and the work area. The steps build on each other: release must bring back the rectangle set
// by the move and resize.
TEST_F(X11WindowsTest, PlacesAdoptsAndStripsWindows) {
    const Window main = make("Map", "Nav");
    const Window host = make("Host", "Drivolantix");
    extwin::X11Windows x;
    const auto h = static_cast<extwin::Handle>(main);

    EXPECT_TRUE(x.move(h, 30, 40));
    EXPECT_TRUE(x.resize(h, 300, 200));
    EXPECT_EQ(x.geometry(h), (Rect{30, 40, 300, 200}));

    EXPECT_FALSE(x.release(h));  // never adopted
    ASSERT_TRUE(x.adopt(h, static_cast<extwin::Handle>(host), Rect{5, 6, 100, 50}));
    EXPECT_EQ(parentOf(main), host);
    // The rectangle given to adopt() is relative to the host, while geometry() answers in root
    // coordinates: 10 + 5 = 15 and 10 + 6 = 16.
    EXPECT_EQ(x.geometry(h), (Rect{15, 16, 100, 50}));  // host sits at 10,10
    // Once adopted, the window is a child of the host and no longer counts as top-level.
    EXPECT_TRUE(only(x.stackTopFirst(), {main}).empty());
    ASSERT_TRUE(x.release(h));
    EXPECT_EQ(parentOf(main), DefaultRootWindow(dpy_));
    EXPECT_EQ(x.geometry(h), (Rect{30, 40, 300, 200}));

    EXPECT_TRUE(x.stripDecorations(h));
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy_, main, atom("_MOTIF_WM_HINTS"), 0, 5, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    ASSERT_EQ(count, 5u);
    // Format 32 data also comes back as an array of long, whatever the size of long.
    const long* hints = reinterpret_cast<long*>(data);
    EXPECT_EQ(hints[0], 2);  // decorations given ...
    EXPECT_EQ(hints[2], 0);  // ... and none
    XFree(data);

    // With no _NET_WORKAREA on the root window, the answer is the whole 800 by 600 screen.
    EXPECT_EQ(x.workArea(), (Rect{0, 0, 800, 600}));
    // Four numbers per desktop: x, y, width, height. Desktop 1 takes the second group, 0, 30, 800,
    // 570; reading the first group would give a height of 560 and fail the check.
    long area[8] = {0, 0, 800, 560, 0, 30, 800, 570};
    long desktop = 1;
    XChangeProperty(dpy_, DefaultRootWindow(dpy_), atom("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(area), 8);
    XChangeProperty(dpy_, DefaultRootWindow(dpy_), atom("_NET_CURRENT_DESKTOP"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&desktop), 1);
    XSync(dpy_, False);
    EXPECT_EQ(x.workArea(), (Rect{0, 30, 800, 570}));
    // The root window outlives this test on the shared server, so the work area would otherwise
    // still be there for later tests.
    XDeleteProperty(dpy_, DefaultRootWindow(dpy_), atom("_NET_WORKAREA"));
    XSync(dpy_, False);
}

TEST_F(X11WindowsTest, SendsClicksAndKeysToTheGivenWindow) {
    const Window dialog = make("", "#32770", "_NET_WM_WINDOW_TYPE_DIALOG");
    const Window ok = make("OK", "Button", nullptr, 0, dialog);
    const Window other = make("Other", "Other");
    extwin::X11Windows x;
    // Empties the queue, so that the count after the click covers the click alone.
    events();

    ASSERT_TRUE(x.click(static_cast<extwin::Handle>(ok), extwin::Button::Left));
    auto got = events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, ButtonPress);
    EXPECT_EQ(got[1].type, ButtonRelease);
    for (const auto& ev : got) {
        EXPECT_EQ(ev.xbutton.window, ok);
        EXPECT_EQ(ev.xbutton.button, 1u);
    }

    ASSERT_TRUE(x.sendKey(static_cast<extwin::Handle>(dialog), ui::vk::KeyA, extwin::kControl));
    got = events();
    std::vector<XEvent> keys;
    std::copy_if(got.begin(), got.end(), std::back_inserter(keys),
                 [](const XEvent& e) { return e.type == KeyPress; });
    // Must stop the test when the list is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(keys.empty());
    const XEvent& a = keys.back();  // the Control key itself comes first
    EXPECT_EQ(a.xkey.window, dialog);
    // Keycodes depend on the server's keyboard map, so the expected one is looked up and not
    // written as a number.
    EXPECT_EQ(a.xkey.keycode, XKeysymToKeycode(dpy_, XK_a));
    // Tests the Control bit alone, so other modifier bits in the state do not matter.
    EXPECT_NE(a.xkey.state & ControlMask, 0u);
    for (const auto& e : keys) {
        EXPECT_NE(e.xkey.window, other);
    }
    ASSERT_TRUE(x.focus(static_cast<extwin::Handle>(other)));
    Window focus = 0;
    int revert = 0;
    // Asks the server who holds the focus, and so does not rely on the return value of focus()
    // alone.
    XGetInputFocus(dpy_, &focus, &revert);
    EXPECT_EQ(focus, other);
}
