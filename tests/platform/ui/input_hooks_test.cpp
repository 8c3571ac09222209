/*
 * Starts a virtual X server, sends key and button events from a second client, and checks what the
 * keyboard and mouse hooks report. The hook callbacks append to one shared record while the event
 * loop runs, so the test must wait on the loop before it compares. Without a virtual server the
 * test is skipped.
 */
#include <gtest/gtest.h>
// After gtest: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "XvfbServer.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputHooks.h"
#include "platform/ui/X11RawInput.h"

using namespace std::chrono_literals;

namespace {

struct Seen {
    std::vector<std::pair<int32_t, int32_t>> keys;
    std::vector<int32_t> mouse;
};

}  // namespace

TEST(InputHooks, RawKeysAndButtonReleasesOfTheWholeDisplayReachTheHooks) {
    testsupport::XvfbServer server("800x600x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    event::EventLoop loop;
    Seen seen;
    // Both callbacks hold a reference to seen, which is declared earlier and so outlives the
    // hooks.
    auto keys =
        ui::installKeyboardHook(loop, [&](int32_t vk, int32_t flags) { seen.keys.emplace_back(vk, flags); });
    auto mouse = ui::installMouseHook(loop, [&](int32_t message) { seen.mouse.push_back(message); });
    ASSERT_TRUE(keys && mouse);

    // Another client (no window of ours has the focus) types and clicks.
    Display* d = XOpenDisplay(server.display().c_str());
    ASSERT_NE(d, nullptr);
    // Key codes depend on the server's key map, so the code is looked up from the key symbol.
    const KeyCode f5 = XKeysymToKeycode(d, XK_F5);
    XTestFakeKeyEvent(d, f5, True, 0);
    XTestFakeKeyEvent(d, f5, False, 0);
    // Six button events go out but only two messages are expected: presses and one of the releases
    // are not reported.
    for (unsigned button : {1u, 2u, 3u}) {
        XTestFakeButtonEvent(d, button, True, 0);
        XTestFakeButtonEvent(d, button, False, 0);
    }
    // Pushes the buffered requests to the server; otherwise the loop could wait for events that
    // were never sent.
    XSync(d, False);
    EXPECT_TRUE(loop.waitFor([&] { return seen.keys.size() >= 2 && seen.mouse.size() >= 2; }, 5s));
    // The second number is 0 for the press and 0x80 for the release.
    EXPECT_EQ(seen.keys,
              (std::vector<std::pair<int32_t, int32_t>>{{ui::vk::F1 + 4, 0}, {ui::vk::F1 + 4, 0x80}}));
    EXPECT_EQ(seen.mouse, (std::vector<int32_t>{0x202, 0x205}));

    // Injection still reaches them.
    ui::injectHookMouse(0x202);
    // Checked without running the loop again, so injection has to call the hook directly.
    EXPECT_EQ(seen.mouse.size(), 3u);
    XCloseDisplay(d);
    ::unsetenv("DISPLAY");
}
