/*
 * Starts real shell programs through ExecCmd while their windows exist only in a simulated window
 * system. A timer on the launcher's own event loop plays the window manager: it reads the id each
 * program writes to a file and adds a window for that id. Nothing else here runs the loop, so
 * ExecCmd itself has to run it while it waits for a window. The test then checks the shared table
 * of launched programs, the calls for the tool bar and the order of the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "navigation/apps/AppLauncher.h"
#include "navigation/apps/LaunchedApps.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/extwin/SimWindows.h"
#include "support/ProgramFolder.h"

namespace {

// The tool bar is another screen's: here only which record it was asked for.
class Launcher final : public navigation::AppLauncher {
public:
    using AppLauncher::AppLauncher;
    std::vector<int32_t> toolBars;
    // Returns no screen, so ExecCmd has to manage without one. The index is a position in
    // LaunchedApps.
    shell::ExtAppToolsScreen* LoadExtAppTools(int32_t AppIndex) override {
        toolBars.push_back(AppIndex);
        return nullptr;
    }
};

// A program that says its id in a file and runs until it is ended.
std::string programLine(const std::filesystem::path& pidFile) {
    // The quoted part has to reach sh as one argument. $$ is the id of that shell, which runs the
    // loop itself, so the window added for it belongs to the started process.
    return "/bin/sh -c \"echo $$ > " + pidFile.string() + "; while :; do sleep 0.05; done\"";
}

}  // namespace

TEST(ExecCmd, StartsRecordsLogsAndCallsTheToolBar) {
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    // Declared after sim and so destroyed before it: the installed system does not outlive the
    // object it refers to.
    extwin::ScopedSystem installed(sim);
    event::EventLoop loop;  // real programs run
    Launcher launcher(loop);

    // Each program shows its window once it runs: window 100 + its number.
    const std::filesystem::path pids[] = {folder.path() / "first.pid", folder.path() / "second.pid"};
    bool shown[2] = {false, false};
    event::Timer windowManager(loop, [&] {
        for (int i = 0; i < 2; ++i) {
            std::ifstream in(pids[i]);
            int32_t pid = 0;
            // The file may still be absent or empty, in which case reading fails and the next tick
            // tries again.
            if (!shown[i] && in >> pid) {
                sim.add(100 + i, i == 0 ? "Sketch" : "Map", "", pid);
                shown[i] = true;
            }
        }
    });
    windowManager.setInterval(5);
    windowManager.setEnabled(true);

    // The third argument starts the program maximised, the fourth is stored in the record as
    // Maximize. The two calls use opposite values so that a mix-up would show.
    ASSERT_TRUE(launcher.ExecCmd(programLine(pids[0]), 7, false, true));
    ASSERT_TRUE(launcher.ExecCmd(programLine(pids[1]), 2, true, false));
    // A failed start leaves no trace in the table or in toolBars, as the sizes below confirm.
    EXPECT_FALSE(launcher.ExecCmd("/no/such/program", 0, false, false));

    const auto& apps = core::settings().LaunchedApps;
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(launcher.toolBars, (std::vector<int32_t>{0, 1}));
    const core::ExtAppInfo& first = apps[0];
    EXPECT_EQ(first.CommandLine, programLine(pids[0]));
    EXPECT_EQ(first.MainWnd, 100);
    EXPECT_EQ(first.WindowHandles, (std::vector<int32_t>{100}));
    EXPECT_EQ(first.WindowTitle, "Sketch");
    EXPECT_EQ(first.BarCorner, 7);  // as given: the tool bar corrects it
    EXPECT_TRUE(first.Maximize);
    EXPECT_TRUE(navigation::AppStillRuns(first));
    EXPECT_EQ(apps[1].MainWnd, 101);
    EXPECT_FALSE(apps[1].Maximize);
    // Started maximised: it fills the work area.
    EXPECT_EQ(sim.find(101)->rect, (extwin::Rect{0, 0, 800, 480}));
    // Maximize alone does not resize the window during the launch.
    EXPECT_NE(sim.find(100)->rect, (extwin::Rect{0, 0, 800, 480}));
    EXPECT_EQ(navigation::FindLaunchedApp(programLine(pids[1])), 1);

    const std::string log = folder.read("debug.log");
    const auto at = [&](const std::string& line) { return log.find(line); };
    // A missing line gives npos, the largest value. Each step must be smaller than the next and
    // the last is checked against npos, so together the checks also prove that all four lines are
    // there.
    EXPECT_LT(at("launched application, OpenProgram() returned: -1"), at("Ext App Launched - Sketch"));
    EXPECT_LT(at("Ext App Launched - Sketch"), at("Ext App Launched (maximized) - Map"));
    EXPECT_LT(at("Ext App Launched (maximized) - Map"),
              at("launched application, OpenProgram() returned: 0"));
    EXPECT_NE(at("launched application, OpenProgram() returned: 0"), std::string::npos);

    // Loops over a copy, because RemoveLaunchedApp changes the table that apps refers to. The
    // programs loop without end, so they have to be ended here.
    for (const auto& app : std::vector<core::ExtAppInfo>(apps)) {
        EXPECT_TRUE(navigation::EndLaunchedApp(app));
        navigation::RemoveLaunchedApp(app.ProcessID);
    }
    EXPECT_FALSE(navigation::HasLaunchedApps());
}
