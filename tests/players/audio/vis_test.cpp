/*
 * Starts and ends the player's visualisation through DoVis, mouse and keyboard hooks,
 * ExitVisByMouse and doquit, against simulated windows and a recorded player program. DoVis runs
 * the event loop itself, so a timer armed beforehand can open windows or restart the program in
 * the middle of a call. A start sends the toggle command and looks for a new window of the
 * player's own process; the end closes that window or, when none was found, sends the command
 * again. The number of commands received therefore tells which way it ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "RecordingPlayer.h"
#include "platform/event/Timer.h"
#include "platform/extwin/SimWindows.h"
#include "platform/ui/InputHooks.h"
#include "playerlink/protocol.h"

namespace {

using testsupport::RecordingPlayerFixture;
using namespace std::chrono_literals;

// Process id given to windows of other programs; the player's own windows carry getpid(), and the
// two must differ for the tests to tell them apart.
constexpr int32_t kOtherProgram = 4242;
// The received commands are kept as decimal text, so the command is compared as a string.
const std::string kVisCommand = std::to_string(dxamp::kToggleVisualisation);

// The player playing files, on a desktop of two windows of other programs;
// `opens` lists the windows that come up half a second after a command.
struct VisFixture : RecordingPlayerFixture {
    // Windows 100 and 101 exist before DoVis runs, so they never count as new. The media type and
    // the playing state set here are both needed for a start; a test that wants a refusal changes
    // one of them.
    VisFixture() {
        windows.add(100, "Terminal", "", kOtherProgram);
        windows.add(101, "Editor", "", kOtherProgram);
        player->MediaType = shell::mediatype::kPlayerProgram;
        dxamp.state = dxamp::kStatePlaying;
    }

    // Windows that come up half a second into the next DoVis.
    void opensDuringVis(std::vector<extwin::SimWindows::Window> comes) {
        // The callback holds its own copy of the list, since it runs after this method has
        // returned. A second call replaces the earlier timer. Windows are added in list order, so
        // a test decides which one comes up first.
        arrive = std::make_unique<event::Timer>(f.loop, [this, comes] {
            for (const auto& w : comes) {
                windows.add(w.info.handle, w.info.title, "", w.info.processId);
            }
            // One shot: left on, the timer would add the same windows again as long as the loop
            // runs.
            arrive->setEnabled(false);
        });
        arrive->setInterval(500);
        arrive->setEnabled(true);
    }
    // Sets only the handle, title and process id, the fields opensDuringVis passes on.
    static extwin::SimWindows::Window window(extwin::Handle h, const char* title, int32_t process) {
        extwin::SimWindows::Window w;
        w.info.handle = h;
        w.info.title = title;
        w.info.processId = process;
        return w;
    }
    // One command means the visualisation was only started by it; two mean that it was also ended
    // by it.
    int visCommands() const {
        const auto got = dxamp.received();
        return int(std::count(got.begin(), got.end(), kVisCommand));
    }
    // The simulated desktop logs each close as text with the handle, for example "close 103".
    bool closed(extwin::Handle h) const {
        return std::find(windows.actions.begin(), windows.actions.end(), "close " + std::to_string(h)) !=
               windows.actions.end();
    }

    // The order of these members matters: they are destroyed in reverse, so the timer whose
    // callback adds to the windows goes first, then the installation, then the windows themselves.
    extwin::SimWindows windows;
    extwin::ScopedSystem windowsInstalled{windows};
    std::unique_ptr<event::Timer> arrive;
};

TEST(Playmp3Vis, TakesThePlayersNewWindowNotAnotherProgramsAndClosesOnlyThat) {
    VisFixture p;
    // Another program opens a window in the same second, before the player's.
    p.opensDuringVis({VisFixture::window(102, "Chat", kOtherProgram),
                      VisFixture::window(103, "dxamp visualisation", int32_t(getpid()))});
    // Returns only after the half second has passed in the loop, so both windows have come up by
    // now.
    p.player->DoVis();
    EXPECT_EQ(p.player->VisMode, 1);
    EXPECT_TRUE(p.player->VisIsOnscreen);
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_FALSE(p.player->Frame1.visible());
    // Window 102 is new as well and came first, so taking the first new window would give 102
    // here.
    EXPECT_EQ(p.player->VisHwnd, 103);
    EXPECT_FALSE(p.player->Timer2.enabled());

    p.player->DoVis();
    EXPECT_TRUE(p.closed(103));
    EXPECT_FALSE(p.closed(102));
    EXPECT_EQ(p.visCommands(), 1);  // closed by its window, not toggled again
    EXPECT_EQ(p.player->VisMode, 0);
    EXPECT_FALSE(p.player->VisIsOnscreen);
    // Ending by DoVis only asks for the mouse hook to go; ExitVisByMouse removes it at once.
    EXPECT_TRUE(p.player->bUnHookMouse);
    EXPECT_EQ(p.player->FrontRoundsLeft, 5);
    EXPECT_TRUE(p.player->Timer2.enabled());
    EXPECT_FALSE(core::settings().IsBusy);
}

TEST(Playmp3Vis, OnlyAnotherProgramsNewWindowMeansNoneFoundAndTheCommandEndsIt) {
    VisFixture p;
    p.opensDuringVis(
        {VisFixture::window(102, "Chat", kOtherProgram), VisFixture::window(104, "Mail", kOtherProgram)});
    p.player->DoVis();
    // With no window of its own found the handle stays 0, so the second DoVis has nothing to close
    // and sends the toggle again: one command to start and one to end.
    EXPECT_EQ(p.player->VisHwnd, 0);
    p.player->DoVis();
    EXPECT_FALSE(p.closed(102));
    EXPECT_FALSE(p.closed(104));
    EXPECT_EQ(p.visCommands(), 2);
}

TEST(Playmp3Vis, EndsWhilePausedOrStopped) {
    for (int32_t state : {dxamp::kStatePaused, dxamp::kStateStopped}) {
        VisFixture p;
        p.opensDuringVis({VisFixture::window(103, "dxamp visualisation", int32_t(getpid()))});
        p.player->DoVis();
        ASSERT_EQ(p.player->VisMode, 1);
        // The state changes only after the start: playing is a condition for starting, not for
        // ending.
        p.dxamp.state = state;
        p.player->DoVis();
        EXPECT_EQ(p.player->VisMode, 0) << state;
        EXPECT_TRUE(p.closed(103)) << state;
        EXPECT_FALSE(p.player->VisIsOnscreen);
    }
}

TEST(Playmp3Vis, DoesNotStartWithoutPlayingFiles) {
    // Each row breaks one condition and keeps the other: the first two have the right media type
    // but are not playing, the last two play but are in a radio mode.
    struct Case {
        int32_t mediaType;
        int32_t state;
    } cases[] = {{shell::mediatype::kPlayerProgram, dxamp::kStatePaused},
                 {shell::mediatype::kPlayerProgram, dxamp::kStateStopped},
                 {shell::mediatype::kFmRadio, dxamp::kStatePlaying},
                 {shell::mediatype::kXmRadio, dxamp::kStatePlaying}};
    for (const Case& c : cases) {
        VisFixture p;
        p.player->MediaType = c.mediaType;
        p.dxamp.state = c.state;
        p.player->DoVis();
        EXPECT_EQ(p.player->VisMode, 0);
        EXPECT_FALSE(p.player->VisIsOnscreen);
        EXPECT_FALSE(core::settings().IsBusy);
        // A refusal must come before any side effect: no command sent, no hook installed, IsBusy
        // not left set.
        EXPECT_EQ(p.visCommands(), 0);
        EXPECT_EQ(core::settings().hKeyboardHook, 0);
    }
}

TEST(Playmp3Vis, KeysReachThePlayerThroughTheHookWhileItShows) {
    VisFixture p;
    // The key code is stored as decimal text and has to match the 85 injected below.
    core::settings().kbVup = "85";
    p.player->DoVis();
    ASSERT_EQ(core::settings().hKeyboardHook, 1);
    // Drops whatever the start recorded, so the list below holds only what the key did.
    p.rec->calls.clear();
    // A tap: the press is held back, the release acts, a millisecond later.
    ui::injectHookKey(85, 0);
    ui::injectHookKey(85, 0x80);
    // Still empty right after the release: the hook leaves the action to the loop rather than
    // running it inside the callback.
    EXPECT_TRUE(p.rec->calls.empty());
    p.f.loop.advance(1ms);
    EXPECT_EQ(p.rec->calls, std::vector<std::string>{"VolUp+"});
    EXPECT_FALSE(p.rec->lbLoading.visible());

    // Another screen in front: the hook leaves keys alone.
    core::settings().CurrentForm = core::form::kMainMenu;
    ui::injectHookKey(85, 0x80);
    p.f.loop.advance(1ms);
    EXPECT_EQ(p.rec->calls.size(), 1u);

    p.player->RemoveKeyboardHook();
    EXPECT_EQ(core::settings().hKeyboardHook, 0);
    // The player's screen is in front again, so only the removed hook can explain why the key does
    // nothing.
    core::settings().CurrentForm = core::form::kAudioPlayer;
    ui::injectHookKey(85, 0x80);
    p.f.loop.advance(1ms);
    EXPECT_EQ(p.rec->calls.size(), 1u);
}

TEST(Playmp3Vis, AButtonReleaseAnywhereEndsIt) {
    VisFixture p;
    p.player->DoVis();
    ASSERT_EQ(p.player->VisMode, 1);
    ui::injectHookMouse(0x201);  // a press only passes
    EXPECT_EQ(p.player->VisMode, 1);
    // While IsBusy is set a release is ignored; the same kind of event ends the visualisation once
    // the flag is off.
    core::settings().IsBusy = true;
    ui::injectHookMouse(0x202);
    EXPECT_EQ(p.player->VisMode, 1);
    core::settings().IsBusy = false;
    ui::injectHookMouse(0x205);
    EXPECT_EQ(p.player->VisMode, 0);
    // No window came up in this test, so the end had to go through a second command.
    EXPECT_EQ(p.visCommands(), 2);

    // Off: a release only asks for the hooks to go.
    p.player->bUnHookMouse = false;
    ui::injectHookMouse(0x202);
    EXPECT_TRUE(p.player->bUnHookMouse);
    EXPECT_EQ(p.player->VisMode, 0);
}

TEST(Playmp3Vis, ExitVisByMouseEndsItAndRemovesTheMouseHook) {
    VisFixture p;
    p.player->DoVis();
    p.player->ExitVisByMouse();
    EXPECT_EQ(p.player->VisMode, 0);
    EXPECT_EQ(p.visCommands(), 2);
    // Cleared by hand: with the hook gone, the release below reaches no handler that could set it
    // again.
    p.player->bUnHookMouse = false;
    ui::injectHookMouse(0x202);
    EXPECT_FALSE(p.player->bUnHookMouse);
}

// The supervisor finds the player program gone while the visualisation is
// up (showing, coming up or going), starts it afresh and calls the screen's
// quit: the visualisation ends and the screen then leaves as that quit
// leaves, emptying and stopping the fresh program, which is never asked for
// a visualisation. Without a restart the quit only ends the visualisation.
TEST(Playmp3Vis, APlayerProgramStartedAfreshMeanwhileTakesTheScreenAwayAfterIt) {
    enum class Restart { None, WhileShowing, WhileComingUp, WhileGoing };
    for (const Restart when :
         {Restart::None, Restart::WhileShowing, Restart::WhileComingUp, Restart::WhileGoing}) {
        SCOPED_TRACE(int(when));
        testsupport::PlayerFixture p;
        extwin::SimWindows windows;
        extwin::ScopedSystem windowsInstalled{windows};
        core::settings().CurrentForm = core::form::kAudioPlayer;
        p.start();
        p.player->MediaType = shell::mediatype::kPlayerProgram;
        p.player->FormIsLoadedCompletely = true;
        p.dxamp.state = dxamp::kStatePlaying;

        // Filled only by the restart, so has_value() below also proves that the restart took place
        // in time.
        std::optional<testsupport::FakeWindow> fresh;
        // The order matters: the old window closes before the new one exists, and the link looks
        // up its window again before doquit, so the quit's commands go to the fresh program.
        auto supervisorRestarts = [&] {
            p.dxamp.window.close();
            fresh.emplace();
            p.winamp.WinAMP_FindWindow();
            p.player->doquit();
        };
        event::Timer halfASecondIn(p.f.loop, [&] {
            // Off before the restart, which must happen once: another round would replace the
            // fresh window and lose its messages.
            halfASecondIn.setEnabled(false);
            supervisorRestarts();
        });
        halfASecondIn.setInterval(500);
        // Armed before DoVis for this case only, so that it fires inside the starting call.
        halfASecondIn.setEnabled(when == Restart::WhileComingUp);
        p.player->DoVis();
        switch (when) {
            case Restart::None:
                p.player->doquit();
                break;
            case Restart::WhileShowing:
                ASSERT_EQ(p.player->VisMode, 1);
                supervisorRestarts();
                break;
            case Restart::WhileComingUp:
                break;
            case Restart::WhileGoing:
                ASSERT_EQ(p.player->VisMode, 1);
                // Armed just before the ending DoVis, which also runs the loop long enough for the
                // timer to fire inside it.
                halfASecondIn.setEnabled(true);
                p.player->DoVis();
                break;
        }
        EXPECT_EQ(p.player->VisMode, 0);
        EXPECT_FALSE(p.player->VisIsOnscreen);
        EXPECT_FALSE(core::settings().IsBusy);
        if (when == Restart::None) {
            EXPECT_EQ(p.player->MediaType, shell::mediatype::kPlayerProgram) << "the screen stays";
            continue;
        }
        ASSERT_TRUE(fresh.has_value());
        EXPECT_EQ(p.player->MediaType, 0) << "the screen left";
        // Each flag stays set once a message matches, so order and repeats do not matter. The
        // clear command travels in lParam of a kWmUser message, the other two in wParam of
        // kWmCommand, hence the different fields.
        bool cleared = false, stopped = false, visualised = false;
        for (const ipc::Message& m : fresh->messages()) {
            cleared = cleared || (m.msg == ipc::kWmUser && m.lParam == dxamp::kClearPlaylist);
            stopped = stopped || (m.msg == ipc::kWmCommand && m.wParam == dxamp::kStop);
            visualised = visualised || (m.msg == ipc::kWmCommand && m.wParam == dxamp::kToggleVisualisation);
        }
        EXPECT_TRUE(cleared);
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(visualised);
    }
}

}  // namespace
