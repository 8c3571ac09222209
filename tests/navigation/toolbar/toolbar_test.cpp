/*
 * Tests the tool bar shown over a launched program, from the corner arithmetic up to its move,
 * swap, close and watchdog paths. The fixture puts one record in the global settings, backed by a
 * real sleeping process and a simulated window. A test adjusts that record, loads the bar, then
 * clicks a button or moves the manual clock on. What the bar did is read back from the shared
 * settings, the library's FinishedApp flag, the simulated windows, debug.log and apps.lst.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/formnames.h"
#include "core/settings.h"
#include "navigation/apps/LaunchedApps.h"
#include "navigation/toolbar/BarPlacement.h"
#include "navigation/toolbar/BarPlayer.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "platform/event/Clock.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/extwin/SimWindows.h"
#include "platform/process/Process.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/LibraryScreen.h"
#include "support/ProgramFolder.h"

namespace {

using namespace std::chrono_literals;

class Library final : public shell::LibraryScreen {};

// Notes each verb in the order it arrives, so a test can compare the whole list; the fixed
// captions let the now playing text be compared word for word.
class Player final : public shell::AudioPlayerScreen {
public:
    std::vector<std::string> calls;
    void MoveAhead() override { calls.push_back("next"); }
    void MoveBack() override { calls.push_back("previous"); }
    void VolUp() override { calls.push_back("louder"); }
    void VolDown() override { calls.push_back("softer"); }
    void SaveAudioData(int32_t type) override { calls.push_back("save " + std::to_string(type)); }
    std::string artistCaption() const override { return "Artist"; }
    std::string bitRateCaption() const override { return "Channel 7"; }
    std::string scrollCaption() const override { return "Title"; }
};

// A running program for the record: a real process, so its identity is real.
struct Program {
    // The sleep ends by itself after a minute, so a test run that dies before the destructor
    // leaves no process behind for long.
    int32_t pid = process::start({"/bin/sleep", {"60"}, {}, {}});
    ~Program() {
        // Looks the process up again, as a test may already have ended it; then there is no
        // identity and nothing to terminate.
        if (auto who = process::identityOf(pid)) {
            process::terminate(*who, 0ms);
        }
    }
};

constexpr const char* kCommand = "/usr/bin/sketch --big";

class ToolBar : public ::testing::Test {
protected:
    ToolBar() {
        core::Settings& s = core::settings();
        s.ActiveSkin = "Zoveze.skn";
        // Sizes are in twips, 15 to a pixel: 800 x 480 pixels make 12000 x 7200.
        s.ScreenWidthTwips = 800 * 15;
        s.ScreenHeightTwips = 480 * 15;
        core::ExtAppInfo app;
        app.CommandLine = kCommand;
        app.ProcessID = program.pid;
        app.Program = process::identityOf(program.pid);
        app.MainWnd = 100;
        // The record names 101 too, but only window 100 is added to the simulation here.
        app.WindowHandles = {100, 101};
        s.LaunchedApps.push_back(app);
        sim.add(100, "Sketch", "", program.pid);
        library.Load();
    }

    // Throws once the bar has removed the record, so use it only while the program still counts as
    // launched.
    core::ExtAppInfo& record() { return core::settings().LaunchedApps.at(0); }
    std::string log() const { return folder.read("debug.log"); }

    // The order of these members matters: sim is handed to installed, clock to loop and loop to
    // bar, and each must outlive its user. Destruction runs backwards, so the bar goes first.
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    extwin::ScopedSystem installed{sim};
    event::ManualClock clock;
    event::EventLoop loop{clock};
    Program program;
    Library library;
    navigation::ExtAppTools bar{loop};
};

TEST(BarPlacement, CornersClockwise) {
    struct Case {
        int32_t corner;
        navigation::BarPlace place;
        int32_t next;
    };
    // The far corners are the screen less the bar: 12000 - 6960 = 5040 across and 7200 - 850 =
    // 6350 down. A corner outside 0 to 3 is placed at the top left, and its next corner is 0, not
    // 1.
    const Case cases[] = {
        {0, {0, 0}, 1},    {1, {5040, 0}, 2}, {2, {5040, 6350}, 3},
        {3, {0, 6350}, 0}, {9, {0, 0}, 0},    {-1, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(navigation::BarCornerPlace(c.corner, 12000, 7200, 6960, 850), c.place) << c.corner;
        EXPECT_EQ(navigation::NextBarCorner(c.corner), c.next) << c.corner;
    }
}

TEST_F(ToolBar, LoadsAtItsCornerAndTheMoveButtonWalksTheCorners) {
    // Out of range on purpose: loading must write 0 back to the record, not just draw the bar
    // there.
    record().BarCorner = 9;
    bar.Load();
    EXPECT_EQ(core::settings().CurrentForm, core::form::kExtAppTools);
    EXPECT_EQ(record().BarCorner, 0);
    EXPECT_EQ(bar.rect(), (ui::Rect{0, 0, 464, 57}));  // 6960 x 850 twips
    EXPECT_FALSE(bar.UCST.visible());
    // In pixels the far corners are 800 - 464 = 336 and 480 - 57 = 423; the fourth tap wraps from
    // corner 3 to 0.
    const ui::Point corners[] = {{336, 0}, {336, 423}, {0, 423}, {0, 0}};
    for (int tap = 0; tap < 4; ++tap) {
        bar.imgMoveMe.Click();
        EXPECT_EQ(record().BarCorner, (tap + 1) % 4);
        EXPECT_EQ(bar.rect().x, corners[tap].x) << tap;
        EXPECT_EQ(bar.rect().y, corners[tap].y) << tap;
    }
    EXPECT_TRUE(bar.Timer1.enabled());
}

TEST_F(ToolBar, MusicGivesTheTextLineAndTheVerbsReachThePlayer) {
    struct Case {
        int32_t mediaType;
        int height;
        bool text;
    };
    Player player;
    player.Load();
    for (const Case& c : {Case{1, 57, false}, Case{2, 87, true}, Case{3, 87, true}}) {
        player.MediaType = c.mediaType;
        // A bottom corner makes the height show in the position too: a bar of 57 starts at 423,
        // one of 87 at 393.
        record().BarCorner = 2;
        bar.Load();
        EXPECT_EQ(bar.height(), c.height) << c.mediaType;
        EXPECT_EQ(bar.rect().y, 480 - c.height) << c.mediaType;
        EXPECT_EQ(bar.UCST.visible(), c.text) << c.mediaType;
        // Unloaded so that the next pass loads the bar afresh with the new media type.
        bar.Unload();
    }
    bar.Load();
    bar.imgForward.Click();
    bar.imgBack.Click();
    bar.imgVolUp.Click();
    bar.imgVolDown.Click();
    // Comparing the whole list also shows that no save call slipped in between the verbs.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"next", "previous", "louder", "softer"}));
}

TEST_F(ToolBar, NowPlayingTextFollowsThePlayersMode) {
    // Has to come before the player is loaded, which would end the case of no player.
    EXPECT_EQ(navigation::NowPlayingText(), std::nullopt) << "no player";
    Player player;
    player.Load();
    const std::pair<int32_t, std::optional<std::string>> cases[] = {
        {0, std::nullopt},
        {1, std::nullopt},
        {2, "Channel 7 - Artist - Title"},
        {3, "Artist - Title"},
    };
    for (const auto& [mediaType, text] : cases) {
        player.MediaType = mediaType;
        EXPECT_EQ(navigation::NowPlayingText(), text) << mediaType;
    }
}

TEST_F(ToolBar, SwapSavesTheCornerAndKeepsTheProgram) {
    // Two full rows share the program's command, one belongs to another program and one stops
    // after the corner. Starting at 1, one move gives 2, which swap must write to both matching
    // full rows; the other two come back unchanged.
    folder.write("apps.lst", std::string("Sketch|") + kCommand + "|0|True|False\r\n" +
                                 "Map|/usr/bin/map|3|False|False\r\n" + "Again|" + kCommand +
                                 "|1|False|True\r\n" + "short|" + kCommand + "|2\r\n");
    record().BarCorner = 1;
    bar.Load();
    bar.imgMoveMe.Click();
    bar.imgSwap.Click();
    EXPECT_EQ(folder.read("apps.lst"), std::string("Sketch|") + kCommand + "|2|True|False\r\n" +
                                           "Map|/usr/bin/map|3|False|False\r\n" + "Again|" + kCommand +
                                           "|2|False|True\r\n" + "short|" + kCommand + "|2\r\n");
    EXPECT_TRUE(library.FinishedApp);
    EXPECT_EQ(core::settings().LaunchedApps.size(), 1u);
    EXPECT_TRUE(sim.actions.empty());
}

// How the program answers close requests: the windows it removes.
enum class Answer { MainClose, AllWindowsClosed, Never };

// Each pass answers the close differently: at the main window's close, only after both windows
// were asked, or not at all. The log lines show how far the bar had to go.
TEST_F(ToolBar, CloseWalksItsStagesAndKillsOnlyTheProgramStarted) {
    struct Case {
        Answer answer;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
        bool killed;
    };
    const Case cases[] = {
        {Answer::MainClose, {}, {"app still not closed at: ", "attempting to kill PID "}, false},
        {Answer::AllWindowsClosed,
         {"app still not closed at: ", "closing hWnd: 100", "closing hWnd: 101"},
         {"attempting to kill PID "},
         false},
        {Answer::Never,
         {"app still not closed at: ", "closing hWnd: 101", "attempting to kill PID "},
         {},
         true},
    };
    for (const Case& c : cases) {
        testsupport::ProgramFolder fresh;  // a log of its own
        core::settings().ActiveSkin = "Zoveze.skn";
        Program running;
        extwin::SimWindows windows;
        extwin::ScopedSystem use(windows);
        core::ExtAppInfo app;
        app.CommandLine = kCommand;
        app.ProcessID = running.pid;
        app.Program = process::identityOf(running.pid);
        app.MainWnd = 100;
        app.WindowHandles = {100, 101};
        core::settings().LaunchedApps = {app};
        windows.add(100, "Sketch", "", running.pid);
        windows.add(101, "Palette", "", running.pid);
        // Plays the program's part on the same loop. The test never advances the clock here, so
        // the click itself must keep the loop turning while it waits.
        event::Timer program(loop, [&] {
            // A removed window is no longer found and counts as not closed, so the removal happens
            // just once.
            auto closed = [&](extwin::Handle h) { return windows.find(h) && windows.find(h)->closed; };
            if (c.answer == Answer::MainClose && closed(100)) {
                windows.remove(100);
                windows.remove(101);
            } else if (c.answer == Answer::AllWindowsClosed && closed(100) && closed(101)) {
                windows.remove(100);
                windows.remove(101);
            }
        });
        program.setInterval(50);
        program.setEnabled(true);
        // The pass before left this true, which would hide a missing hand-back.
        library.FinishedApp = false;
        navigation::ExtAppTools closing(loop);
        closing.AppIndex = 0;
        closing.Load();
        closing.imgCloseApp.Click();

        const std::string text = fresh.read("debug.log");
        for (const std::string& line : c.lines) {
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
        for (const std::string& line : c.absent) {
            EXPECT_EQ(text.find(line), std::string::npos) << line;
        }
        // The sleeping process outlives its windows in the first two cases, so their disappearance
        // alone must count as closed, without a kill.
        EXPECT_EQ(process::identityOf(running.pid).has_value(), !c.killed);
        EXPECT_TRUE(core::settings().LaunchedApps.empty());
        EXPECT_TRUE(library.FinishedApp);
        EXPECT_FALSE(closing.Timer1.enabled());
    }
}

// The pid still runs but its start time differs from the record's. No window may be asked to close
// and the process must live, yet the record goes and the library takes over as usual.
TEST_F(ToolBar, CloseLeavesAProcessThatIsNoLongerTheProgramAlone) {
    record().Program->startTime += 1;  // the id now names another process
    folder.write("apps.lst", "");
    bar.AppIndex = 0;
    bar.Load();
    bar.doquit();
    EXPECT_TRUE(sim.actions.empty());
    EXPECT_TRUE(process::identityOf(program.pid).has_value());
    EXPECT_TRUE(core::settings().LaunchedApps.empty());
    EXPECT_TRUE(library.FinishedApp);
    EXPECT_NE(log().find("left alone"), std::string::npos);
}

TEST_F(ToolBar, CloseGoesOnWithoutAppsList) {
    bar.Load();
    sim.remove(100);  // closes at once
    bar.doquit();
    // Closing must not create the list just to save a corner in it.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "apps.lst"));
    EXPECT_TRUE(library.FinishedApp);
}

TEST_F(ToolBar, WatchdogHandsBackWithin500msOfTheProgramsEnd) {
    folder.write("apps.lst", std::string("Sketch|") + kCommand + "|0|True|False\r\n");
    record().BarCorner = 3;
    bar.Load();
    loop.advance(1200ms);
    EXPECT_FALSE(library.FinishedApp);
    sim.remove(100);
    loop.advance(500ms);
    EXPECT_TRUE(library.FinishedApp);
    EXPECT_TRUE(core::settings().LaunchedApps.empty());
    EXPECT_FALSE(bar.Timer1.enabled());
    // The record's corner was 3 but the file keeps 0: unlike swap, the watchdog's hand-back saves
    // no corner.
    EXPECT_EQ(folder.read("apps.lst"), std::string("Sketch|") + kCommand + "|0|True|False\r\n");
}

TEST_F(ToolBar, WatchdogFollowsAReplacedWindowAndMaximisesOnce) {
    record().Maximize = true;
    sim.find(100)->rect = {10, 10, 300, 200};
    bar.Load();
    loop.advance(500ms);
    EXPECT_EQ(sim.find(100)->rect, (extwin::Rect{0, 0, 800, 480}));
    // Removed and replaced without moving the clock, so the watchdog never sees the program
    // without a window. The new one shares only the process id: its title differs and its handle
    // is not in the record.
    sim.remove(100);
    sim.add(102, "Sketch again", "", program.pid).rect = {0, 0, 800, 480};
    loop.advance(2000ms);
    EXPECT_EQ(record().MainWnd, 102);
    EXPECT_FALSE(library.FinishedApp);
    EXPECT_TRUE(bar.Timer1.enabled());
    const std::string text = log();
    const size_t first = text.find("attempting to maximize hWnd 100");
    // Must stop the test when nothing is found, as npos + 1 wraps to 0 and the next search would
    // start from the beginning.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("attempting to maximize", first + 1), std::string::npos);
}

}  // namespace
