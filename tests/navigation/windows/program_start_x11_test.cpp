/*
 * Starts a real X client on a server of its own and follows its window from start to close. The
 * order of the set-up matters: DISPLAY has to name the new server before X11Windows connects and
 * before the client inherits the environment. Without Xvfb the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "XvfbServer.h"
#include "core/programstart.h"
#include "navigation/windows/WindowSearch.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/X11Windows.h"
#include "platform/process/Process.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

TEST(OpenProgramOnX11, StartsAnXProgramAndFindsItsWindow) {
    testsupport::XvfbServer server("800x600x24");
    if (!server.running()) {
        GTEST_SKIP() << "no Xvfb: " << server.why();
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    testsupport::ProgramFolder folder;
    event::EventLoop loop;
    // Its connection closes before the server goes.
    extwin::X11Windows windows;
    extwin::ScopedSystem installed(windows);

    int32_t pid = 0, window = 0;
    // The inner quotes keep "Nav Map" one argument, which the client takes whole as its title;
    // unquoted, its first argument would be just Nav.
    ASSERT_TRUE(core::OpenProgram(loop, std::string(DX_TEST_CLIENT) + " \"Nav Map\"", 3, pid, window));
    ASSERT_NE(window, 0) << folder.read("debug.log");
    EXPECT_EQ(windows.info(window)->title, "Nav Map");
    EXPECT_EQ(windows.info(window)->processId, pid);
    EXPECT_TRUE(core::ProcessHasWindow(pid));
    EXPECT_EQ(navigation::FindWindowByTitle(" nav* "), window);
    // Started maximised: it fills the work area.
    EXPECT_TRUE(process::waitUntil([&] { return windows.geometry(window) == windows.workArea(); }, 5s));

    ASSERT_TRUE(windows.postClose(window));
    // The close is only a request, which the client answers by leaving its event loop and exiting,
    // so its end is polled for up to 5 seconds.
    EXPECT_TRUE(process::waitUntil([&] { return !process::isRunning(pid); }, 5s));
    EXPECT_EQ(core::WaitForMainWindow(loop, pid), 0);
    EXPECT_FALSE(core::ProcessHasWindow(pid));
}
