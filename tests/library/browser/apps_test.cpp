// The list of external programs: a row raises its running program or has
// the launcher start it, the screen waits behind it until the tool bar says
// the driver has finished, and comes back or leaves by how it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "LibraryFixture.h"
#include "platform/event/Timer.h"
#include "platform/process/Process.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "shell/screens/ExtAppLauncher.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LibraryFixture;
using Actions = std::vector<std::string>;

constexpr int32_t kOtherWindow = 501;  // entry 0: another program
constexpr int32_t kNotesWindow = 502;

// The tool bar: ends the wait a while after it is loaded, as the driver's
// tap on its close button would.
struct ToolBar : shell::ExtAppToolsScreen {
    explicit ToolBar(event::EventLoop& loop)
        : finish(loop, [this] {
              // Makes the timer fire once per load; left on, it would set the flag again after the
              // library has cleared it.
              finish.setEnabled(false);
              shell::formNamed<shell::LibraryScreen>(core::form::kLibrary)->FinishedApp = true;
          }) {
        // On the loop's clock, the same one AppsFixture::run measures with, so a full wait comes
        // out as exactly 500 ms.
        finish.setInterval(500);
    }
    void Form_Load() override { finish.setEnabled(true); }
    event::Timer finish;
};

// Builds an entry as a launch would leave it. The process number and identity are those of the
// test itself, so they agree with a process that really exists while the test runs.
core::ExtAppInfo app(int32_t window, std::string commandLine) {
    core::ExtAppInfo info;
    info.MainWnd = window;
    info.CommandLine = std::move(commandLine);
    // A program that runs: this one.
    info.ProcessID = process::currentProcessId();
    info.Program = process::identityOf(info.ProcessID);
    return info;
}

struct Launch {
    std::string commandLine;
    int32_t corner;
    bool maximized, maximize;
};

// Starts "programs" into LaunchedApps and shows the tool bar over them.
struct Launcher : shell::ExtAppLauncher {
    explicit Launcher(event::EventLoop& loop) : bar(loop) {}
    // Notes the request before deciding its result, so a refused start is recorded too. A
    // successful one appends an entry to LaunchedApps and hands its index to the tool bar: with
    // the fixture's one entry already there, the new index is 1. The result stays true even when
    // no tool bar comes.
    bool ExecCmd(const std::string& CommandLine, int32_t BarCorner, bool Maximized, bool Maximize) override {
        launches.push_back({CommandLine, BarCorner, Maximized, Maximize});
        if (!starts) {
            return false;
        }
        auto& apps = core::settings().LaunchedApps;
        apps.push_back(app(kNotesWindow, CommandLine));
        if (barComes) {
            LoadExtAppTools(int32_t(apps.size() - 1));
        }
        return true;
    }
    shell::ExtAppToolsScreen* LoadExtAppTools(int32_t AppIndex) override {
        if (!barComes) {
            return nullptr;
        }
        // Set before Load, since loading runs Form_Load and starts the timer that ends the wait.
        bar.AppIndex = AppIndex;
        bar.Load();
        bar.Show();
        return &bar;
    }
    ToolBar bar;
    bool starts = true;
    bool barComes = true;
    std::vector<Launch> launches;
};

// The member order matters: the launcher's timer needs the library's event loop, so the library is
// made first, and the launcher is uninstalled before it is destroyed.
struct AppsFixture {
    AppsFixture() {
        // The fields are name, command line, corner, maximized and maximize. Notes has a distinct
        // value in the corner field, and Half stops after its command line to show what a row
        // without flags does.
        l.f.folder.write("apps.lst",
                         "Maps|/usr/bin/maps|0|0|0\r\nNotes|/usr/bin/notes|2|1|0\r\n"
                         "Half|/usr/bin/half\r\n");
        // The machine has to know these windows, the library's and the tool bar's included, for
        // the actions on them to be recorded under their numbers.
        for (int32_t window : {kOtherWindow, kNotesWindow, libWindow(), barWindow()}) {
            l.f.machine.windows.add(window, "w" + std::to_string(window));
        }
        core::settings().LaunchedApps = {app(kOtherWindow, "/usr/bin/other")};
        // Loaded at boot, hidden since.
        ui::forms().find(core::form::kBootScreen)->Load();
        ui::forms().find(core::form::kBootScreen)->Hide();
    }
    // The settings outlive the fixture, so entries left here would make a program look running in
    // the next test.
    ~AppsFixture() { core::settings().LaunchedApps.clear(); }
    int32_t libWindow() const { return int32_t(l.lib->hWnd()); }
    int32_t barWindow() const { return int32_t(launcher.bar.hWnd()); }
    // Opens the list and acts on the named row; the time the wait took.
    std::chrono::steady_clock::duration run(const std::string& name) {
        l.open(shell::librarymode::kExternalPrograms);
        for (int32_t i = 0; i < l.lib->UCListBox.ilistCount; ++i) {
            // Compares the end of the text because the row of a running program carries a mark in
            // front of its name.
            if (l.lib->UCListBox.GetArtistListusercontrol(i).ends_with(name)) {
                l.lib->UCListBox.SelectItem(i);
            }
        }
        // Drops what opening the list did to the windows, so that actions() holds just what acting
        // on the row caused.
        l.f.machine.windows.actions.clear();
        const auto start = l.f.loop.clock().now();
        // Returns only when the wait for the tool bar is over, so the clock difference is the
        // length of that wait.
        l.lib->runok();
        return l.f.loop.clock().now() - start;
    }
    Actions actions() const { return l.f.machine.windows.actions; }
    // Topmost is switched on and off again before activating: the library comes to the front
    // without staying above other windows.
    Actions backInFront() const {
        const std::string lib = std::to_string(libWindow());
        return {"topmost " + lib + " on", "topmost " + lib + " off", "activate " + lib};
    }
    // Back on the list, as it was before the tap.
    void expectListAgain() {
        EXPECT_TRUE(l.lib->visible());
        EXPECT_TRUE(l.lib->Timer2.enabled());
        EXPECT_TRUE(l.lib->Timer4.enabled());
        EXPECT_FALSE(core::settings().IsBusy);
        EXPECT_FALSE(l.lib->lbLoading.visible());
        EXPECT_EQ(l.lib->UCListBox.ilistCount, 3);
        EXPECT_EQ(core::settings().CurrentForm, core::form::kLibrary);
    }

    LibraryFixture l;
    Launcher launcher{l.f.loop};
    runtime::Installed<shell::ExtAppLauncher>::Scope installed{launcher};
};

// Takes the left list by value and appends to that copy, so the expected lists in the tests stay
// unchanged.
Actions operator+(Actions a, const Actions& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LibraryApps, ARunningProgramIsRaisedAndOnlyItsWindowChanges) {
    AppsFixture a;
    core::settings().LaunchedApps.push_back(app(kNotesWindow, "/usr/bin/notes"));
    const auto waited = a.run("Notes");
    EXPECT_TRUE(a.launcher.launches.empty()) << "not started a second time";
    EXPECT_EQ(a.launcher.bar.AppIndex, 1);
    const std::string notes = std::to_string(kNotesWindow);
    // In order: the program is raised, the tool bar goes above it, the program loses topmost once
    // the wait ends, and the library returns to the front.
    EXPECT_EQ(a.actions(),
              (Actions{"topmost " + notes + " on", "topmost " + notes + " off", "activate " + notes,
                       "topmost " + std::to_string(a.barWindow()) + " on", "topmost " + notes + " off"} +
               a.backInFront()));
    EXPECT_EQ(waited, 500ms) << "until the tool bar said so";
    EXPECT_FALSE(a.launcher.bar.loaded()) << "the tool bar is gone";
    // The tool bar set this flag to end the wait; it has to be cleared again or the next wait
    // would end at once.
    EXPECT_FALSE(a.l.lib->FinishedApp);
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu) << "finished: back to the main menu";
}

// The new entry gets index 1, behind the other program. Using index 0 by mistake would show up
// here as an action on window 501.
TEST(LibraryApps, ANewProgramIsStartedAndEntryZeroIsLeftAlone) {
    AppsFixture a;
    const auto waited = a.run("Notes");
    ASSERT_EQ(a.launcher.launches.size(), 1u);
    const Launch& launch = a.launcher.launches[0];
    EXPECT_EQ(launch.commandLine, "/usr/bin/notes");
    EXPECT_EQ(launch.corner, 2);
    EXPECT_TRUE(launch.maximized);
    EXPECT_FALSE(launch.maximize);
    EXPECT_EQ(waited, 500ms);
    // The window of entry 0 (another program) keeps its state.
    EXPECT_EQ(a.actions(), Actions{"topmost " + std::to_string(kNotesWindow) + " off"} + a.backInFront());
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
}

// With no tool bar there is nothing that could report the end of the program, so a wait would
// never finish. Each case must return in 0 ms with the list usable again, whether the program was
// started, raised or neither.
TEST(LibraryApps, WithoutAToolBarNothingWaitsAndTheListComesBack) {
    struct Case {
        const char* row;
        bool running, starts, barComes;
        Actions actions;  // before the library's own
    };
    const std::string notes = std::to_string(kNotesWindow);
    const Case cases[] = {
        // Started, but its tool bar is missing or failed.
        {"Notes", false, true, false, {"topmost " + notes + " off"}},
        // Raised, with no tool bar to show.
        {"Notes",
         true,
         true,
         false,
         {"topmost " + notes + " on", "topmost " + notes + " off", "activate " + notes,
          "topmost " + notes + " off"}},
        // Not started.
        {"Notes", false, false, true, {}},
        // A row without its flags starts nothing.
        {"Half", false, true, true, {}},
    };
    for (const Case& c : cases) {
        AppsFixture a;
        if (c.running) {
            // Must follow the fixture, whose constructor assigns the whole list of launched
            // programs.
            core::settings().LaunchedApps.push_back(app(kNotesWindow, "/usr/bin/notes"));
        }
        a.launcher.starts = c.starts;
        a.launcher.barComes = c.barComes;
        EXPECT_EQ(a.run(c.row), 0ms) << c.row;
        EXPECT_EQ(a.actions(), c.actions + a.backInFront()) << c.row;
        a.expectListAgain();
        EXPECT_EQ(a.l.lib->lblCurrentFolderStatus.caption(), "External Applications");
        EXPECT_TRUE(a.l.f.folder.messageBox().shown().empty());
    }
    AppsFixture a;
    a.run("Half");
    EXPECT_TRUE(a.launcher.launches.empty());
    EXPECT_NE(a.l.log().find("The program could not be started or raised: /usr/bin/half"), std::string::npos);
}

// The corner field is text from a file, so values out of range, negative, not numeric or empty
// must all end up as 0.
TEST(LibraryApps, TheCornerIsZeroToThreeAndAnythingElseIsTheFirst) {
    const std::pair<const char*, int32_t> corners[] = {{"3", 3}, {"1", 1},  {"7", 0},
                                                       {"x", 0}, {"-1", 0}, {"", 0}};
    for (const auto& [field, corner] : corners) {
        AppsFixture a;
        // Replaces the fixture's file; run() opens the list afterwards and so reads this row.
        a.l.f.folder.write("apps.lst", std::string("Notes|/usr/bin/notes|") + field + "|0|True\r\n");
        // The request is recorded even when the start is refused, so the corner can be checked
        // without a tool bar or a wait.
        a.launcher.starts = false;
        a.run("Notes");
        ASSERT_EQ(a.launcher.launches.size(), 1u) << field;
        EXPECT_EQ(a.launcher.launches[0].corner, corner) << field;
        EXPECT_TRUE(a.launcher.launches[0].maximize) << field;
    }
}

// Uses the plain library fixture, which installs no launcher. The screen must undo its waiting
// state and log the reason.
TEST(LibraryApps, WithoutTheLauncherTheListComesBackAndSaysSo) {
    LibraryFixture l;
    l.f.folder.write("apps.lst", "Maps|/usr/bin/maps|0|0|0\r\n");
    l.open(shell::librarymode::kExternalPrograms);
    l.lib->runok();
    EXPECT_NE(l.log().find("The screen ExtAppTools is not available"), std::string::npos);
    EXPECT_TRUE(l.lib->visible());
    EXPECT_TRUE(l.lib->Timer2.enabled());
    EXPECT_FALSE(core::settings().IsBusy);

    // The notice of an empty list does nothing.
    l.f.folder.write("apps.lst", "");
    l.open(shell::librarymode::kExternalPrograms);
    l.lib->runok();
    EXPECT_EQ(l.lib->UCListBox.GetArtistListusercontrol(0), "You have no applications configured");
    EXPECT_TRUE(l.lib->visible());
    EXPECT_FALSE(core::settings().IsBusy);
}

TEST(LibraryApps, UnloadToolboxPutsTheLibraryInFrontNotTopMost) {
    AppsFixture a;
    a.l.open(shell::librarymode::kExternalPrograms);
    // Puts the program in the state it has while the tool bar is the current form, so the change
    // back to the library can be seen.
    core::settings().CurrentForm = core::form::kExtAppTools;
    a.l.f.machine.windows.actions.clear();
    a.l.lib->UnloadToolbox();
    EXPECT_EQ(a.actions(), a.backInFront());
    EXPECT_EQ(core::settings().CurrentForm, core::form::kLibrary);
    // Checks the state the windows end up in as well as the calls: the library is in the
    // foreground but no longer topmost.
    EXPECT_FALSE(a.l.f.machine.windows.find(a.libWindow())->topMost);
    EXPECT_EQ(a.l.f.machine.windows.foreground, a.libWindow());
}

}  // namespace
