// The orderly shutdown of a started program: the operating system's
// shutdown notice (unload mode 2) with the screen in front, the remote
// state, the navigation program, a shutdown asked for during the start, the
// accessory line with the real audio player, and kills at random moments.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "KillTrials.h"
#include "StandInPlayers.h"
#include "StartFixture.h"
#include "core/formnames.h"
#include "core/winamp.h"
#include "dxamp/wavfile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Calls;
using testsupport::StartFixture;
using Texts = std::vector<std::string>;

constexpr int16_t kAccPort = 3;

// Calls outlive the forms that record into them.
struct CallsFirst {
    // Kept in a base of its own because bases are built from left to right and destroyed in
    // reverse: listed before StartFixture in Running, it exists before the forms are made and
    // until after they are gone.
    Calls calls;
};

// A started program with stand-in players, the accessory line on port 3.
struct Running : CallsFirst, StartFixture {
    explicit Running(const std::function<void(Running&)>& before = {}) {
        registerServer();
        writeSettings();
        machine.ports.addPort(kAccPort);
        // The carrier is the accessory line. It is up before the start, so the program does not
        // begin with a drop that could pause the player or start the power-off delay.
        machine.ports.setCarrier(kAccPort, true);
        set("AccControl", "accSensePort", std::to_string(kAccPort));
        // Runs after the standard settings are written, so what it sets stands, and before
        // start(), so the program already comes up with it.
        if (before) {
            before(*this);
        }
        start(testsupport::standInScreens(calls));
    }
    // Injecting only hands the notice to the simulated power service; the program acts on it when
    // the loop runs, so the whole shutdown happens inside pumpPending().
    void osShutdown() {
        machine.power.inject(power::Notice::Shutdown);
        loop.pumpPending();
    }
    size_t at(const std::string& text) const { return log().find(text); }
};

TEST(OrderlyShutdown, TheSystemsShutdownLetsTheScreenInFrontLeaveThenClosesEverything) {
    struct Case {
        const char* front;
        bool visualisation;
        double learn;
        Texts calls;
        const char* learnText;
    };
    // With the visualisation up the player is told to quit twice, first to leave the visualisation
    // and then the player. The learn time is held in seconds and saved in whole milliseconds: 0.4
    // becomes 400, 12.345 becomes 12345, and a negative value is saved as 0.
    const Case cases[] = {
        {core::form::kAudioPlayer,
         true,
         0.4,
         {"playmp3.SaveAudioData 0", "playmp3.doquit", "playmp3.doquit"},
         "400"},
        {core::form::kAudioPlayer, false, 12.345, {"playmp3.SaveAudioData 0", "playmp3.doquit"}, "12345"},
        {core::form::kSettings, false, 0.0, {}, "0"},
        {core::form::kLibrary, false, -1.0, {"playlists.doquit"}, "0"},
    };
    for (const Case& c : cases) {
        // A shutdown ends the program for good, so each case starts a new one.
        Running f;
        ASSERT_TRUE(f.menu().onScreen()) << f.log();
        ASSERT_TRUE(f.astart().comAccSense.PortOpen());
        auto* player = shell::formNamed<testsupport::StandInPlayer>(core::form::kAudioPlayer);
        ASSERT_NE(player, nullptr);
        player->ReShow();
        player->VisIsOnscreen = c.visualisation;
        // The setting decides which screen is asked to leave. The player is shown in every case,
        // yet with the settings screen or the library named here it records no call.
        core::settings().CurrentForm = c.front;
        f.astart().IRLearn = c.learn;
        // Drops what the start and ReShow recorded, so that only the shutdown's own calls are
        // compared.
        f.calls.log.clear();

        const auto before = f.loop.clock().now();
        f.osShutdown();
        EXPECT_EQ(f.calls.log, c.calls) << c.front;
        // The pause is measured on the loop's clock. The comparison with the flag works both ways:
        // at least 500 ms must pass with the visualisation, and less than that without it.
        EXPECT_EQ(f.loop.clock().now() - before >= 500ms, c.visualisation)
            << "a pause between the two leaves";
        EXPECT_TRUE(f.ended) << c.front;
        const size_t own = f.at("shutdown initiated by administrative request - os shutdown");
        const size_t menu = f.at("drivolantixform unloaded by administrative request - os shutdown");
        ASSERT_NE(own, std::string::npos) << f.log();
        EXPECT_LT(own, menu) << "the start-up form goes first";
        // This text belongs to an exit chosen by the user, so finding it would mean the shutdown
        // had taken the wrong way out.
        EXPECT_EQ(f.at("terminated cleanly by user"), std::string::npos);
        EXPECT_EQ(f.get("remote", "learn"), c.learnText) << c.learn;
        EXPECT_FALSE(f.machine.ports.state(kAccPort).open) << "the accessory port closed";
        EXPECT_FALSE(f.astart().Timer1.enabled());
    }
}

TEST(OrderlyShutdown, AShutdownAskedForDuringTheStartWaitsForTheStartToEnd) {
    // Declared before the fixture, so it is destroyed after it and the screens never record into a
    // dead log.
    CallsFirst calls;
    StartFixture f;
    f.registerServer();
    f.writeSettings();
    // Making the forms and loading them are separate steps here, which leaves a gap to inject the
    // notice once the forms exist but before the start has run.
    f.makeForms(testsupport::standInScreens(calls.calls));
    f.machine.power.inject(power::Notice::Shutdown);  // delivered while the start runs
    f.load();
    ASSERT_FALSE(f.astart().bootItems().empty());
    EXPECT_EQ(f.astart().bootItems().back(), "Finished Loading") << "the start ran to its end";
    EXPECT_TRUE(f.ended) << "and then everything closed";
    EXPECT_NE(f.log().find("shutdown initiated by administrative request - os shutdown"), std::string::npos);
}

// A box no one answers, kept up over the screen until the program ends;
// `whileUp` runs as it comes up. Other boxes get their first button.
class UnansweredBox final : public ui::MessageBoxService {
public:
    // Keeps references to the desktop and to the flag, so both must outlive the box. The flag is
    // read again and again while the box is up, and a copy would never change.
    UnansweredBox(ui::Desktop& desktop, std::string prompt, std::function<void()> whileUp, const bool& ended)
        : desktop_(desktop), prompt_(std::move(prompt)), whileUp_(std::move(whileUp)), ended_(ended) {}

    int show(const std::string& prompt, int style, const std::string&) override {
        // Goes by the exact prompt. Any other box returns its default answer at once, so that the
        // start can get as far as the box under test.
        if (prompt == prompt_) {
            struct Face : ui::Overlay {
                ui::Rect rect() const override { return {100, 100, 300, 120}; }
                void paint(ui::Canvas&) override {}
            } face;
            // Called before the modal loop begins, so it can only queue work; what it queues then
            // runs from inside the box's own loop, as a real shutdown would.
            whileUp_();
            // Bounded, so a shutdown that never comes fails the test.
            const auto giveUp = std::chrono::steady_clock::now() + 20s;
            desktop_.runModal(face, [&] { return ended_ || std::chrono::steady_clock::now() > giveUp; });
        }
        return ui::defaultAnswer(style);
    }

private:
    ui::Desktop& desktop_;
    std::string prompt_;
    std::function<void()> whileUp_;
    const bool& ended_;
};

// A screen whose load lets the loop run (the notice asked for before
// arrives, held back as the start runs) and then shows a box.
struct BoxAfterAPause : testsupport::Recording<shell::LibraryScreen> {
    BoxAfterAPause(Calls& calls, event::EventLoop& loop) : Recording(calls), loop_(loop) {}
    void Form_Load() override {
        // The start is still running at this point, so a notice delivered here has to be put off.
        // The box that follows is then up while the shutdown is pending.
        loop_.pumpPending();
        ui::MsgBox("Held", ui::vbYesNo);
    }
    event::EventLoop& loop_;
};

// The system's shutdown (logind, the service manager's SIGTERM) must end
// the program whatever box waits for a driver who is not there: it runs
// from inside the box's loop, and nothing after the box goes on.
TEST(OrderlyShutdown, UnderABoxNoOneAnswersTheSystemsShutdownRunsAtOnceAndEndsTheProgram) {
    // These differ in when the notice arrives: while a box of the start is up, during the start
    // but before its box, or while a box is up after the start has finished.
    enum class When { InABoxOfTheStart, BeforeABoxOfTheStart, InABoxOfTheMenu };
    struct Case {
        const char* what;
        When when;
        const char* box;
    };
    const Case cases[] = {
        {"in a box of the start", When::InABoxOfTheStart, "Missing .skn file.  Default skin will be used."},
        {"held back by the start, then a box", When::BeforeABoxOfTheStart, "Held"},
        {"in a box over the main menu", When::InABoxOfTheMenu, "Are you sure?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallsFirst calls;
        StartFixture f;
        f.registerServer();
        f.writeSettings();
        shell::ScreenFactories screens = testsupport::standInScreens(calls.calls);
        if (c.when == When::InABoxOfTheStart) {
            // Naming a skin that has no file makes the settings check show the first case's box.
            f.set("main", "CurrentSkin", "Gone.skn");
        } else if (c.when == When::BeforeABoxOfTheStart) {
            screens[core::form::kLibrary] = [&] {
                return std::make_unique<BoxAfterAPause>(calls.calls, f.loop);
            };
            f.machine.power.inject(power::Notice::Shutdown);
        }
        bool endCalled = false;
        // The flag is set before the throw, since the box's loop watches it to learn that the end
        // has come.
        core::setEndHandler([&] {
            endCalled = true;
            throw testsupport::ProgramEnded{};
        });
        auto whileUp = [&] {
            if (c.when == When::BeforeABoxOfTheStart) {
                // This notice was already delivered and put off, so a second one is not injected.
                // Moving the clock on by 200 ms lets the next try come due, and posting it makes
                // that happen inside the box's loop instead of before it.
                f.loop.post([&] { f.loop.advance(200ms); });  // the held-back shutdown is tried again
            } else {
                f.machine.power.inject(power::Notice::Shutdown);
            }
        };
        UnansweredBox box(f.desktop, c.box, whileUp, endCalled);
        // Has to be in place before the start, which shows the box itself in the first two cases.
        ui::ScopedMessageBoxService boxInstalled(box);

        f.start(std::move(screens));
        // Here the start has run through without the box, so the test puts one up over the menu by
        // itself.
        if (c.when == When::InABoxOfTheMenu) {
            ASSERT_TRUE(f.menu().onScreen()) << f.log();
            ui::MsgBox(c.box, ui::vbYesNo);
        }
        EXPECT_TRUE(endCalled);
        EXPECT_NE(f.log().find("shutdown initiated by administrative request - os shutdown"),
                  std::string::npos)
            << f.log();
        EXPECT_TRUE(f.ended) << "every form unloaded first";
        EXPECT_FALSE(f.astart().Timer1.enabled());
    }
}

TEST(OrderlyShutdown, RejectedSettingsAreNotWrittenBack) {
    StartFixture f;
    f.registerServer();
    f.writeSettings();
    f.set("main", "MediaDir", (f.folder.path() / "gone").string());
    f.folder.messageBox().answer(ui::vbOK);
    f.folder.messageBox().answer(ui::vbYes);  // revert: the settings are deleted
    // The start refuses the missing media folder, and the answers queued above take it through the
    // revert. Closing the start-up form normally saves a [remote] value, which at this point would
    // bring the deleted file back.
    f.start();
    EXPECT_TRUE(f.astart().settingsRejected());
    EXPECT_FALSE(f.astart().loaded());
    EXPECT_FALSE(fs::exists(f.folder.path() / "settings.ini")) << "no [remote] learn written into a new file";
}

TEST(OrderlyShutdown, TheNavigationProgramIsEndedOnlyWhenItsCloseFailsAndItIsStillItself) {
    struct Case {
        const char* what;
        bool refuseClose;
        bool sameProgram;
        bool closeSent;
        bool ended;
    };
    // A refused close still counts as sent, because the simulated windows record the attempt; only
    // then is the process killed. When the id belongs to another program, neither a close nor a
    // kill may reach it.
    const Case cases[] = {
        {"its close cannot be sent", true, true, true, true},
        {"its close is sent", false, true, true, false},
        {"the id names another program now", true, false, false, false},
    };
    for (const Case& c : cases) {
        Running f([](Running& r) { r.set("GPS", "GPSModule", "3"); });
        auto* gps = shell::formNamed<shell::GpsScreen>(core::form::kGps);
        ASSERT_NE(gps, nullptr) << f.log();
        const fs::path program = f.folder.path() / "navprog";
        // Both processes run the same copied program, so its path cannot tell them apart: the
        // identity has to be that of one particular process.
        fs::copy_file("/bin/sleep", program);
        const int32_t nav = process::start({program, {"30"}, {}, {}});
        const int32_t other = process::start({program, {"30"}, {}, {}});
        // A process just started may not be readable yet, and the identity stored below must be a
        // real one for the comparison to mean anything.
        ASSERT_TRUE(process::waitUntil(
            [&] { return process::identityOf(nav).has_value() && process::identityOf(other).has_value(); },
            5s));
        const int32_t running = c.sameProgram ? nav : other;
        // In the last case the id is the other process's while the stored identity is still the
        // first one's, which is how things look after the system has given an old id to a new
        // program.
        gps->gps_PID = running;
        gps->gpsProgram = process::identityOf(nav);
        // The handle 0x1234 is 4660 in decimal, the number in the recorded action looked for
        // below.
        f.machine.windows.add(0x1234, "Navigation", "", running);
        f.machine.windows.refuseClose = c.refuseClose;

        f.osShutdown();
        const auto& actions = f.machine.windows.actions;
        EXPECT_EQ(std::find(actions.begin(), actions.end(), "close 4660") != actions.end(), c.closeSent)
            << c.what;
        const bool killLogged =
            f.log().find("attempting to kill gps app PID " + std::to_string(running)) != std::string::npos;
        EXPECT_EQ(killLogged, c.ended) << c.what;
        // A process expected to end gets up to 5 s. One expected to live is watched for the full
        // time on each run, so that time is kept to 200 ms.
        EXPECT_EQ(process::waitUntil([&] { return !process::isRunning(running); }, c.ended ? 5s : 200ms),
                  c.ended)
            << c.what;
        // Ends what still runs, so that no copy sleeps on for its 30 seconds after the test.
        for (const int32_t pid : {nav, other}) {
            if (auto who = process::identityOf(pid)) {
                process::terminate(*who);
            }
        }
    }
}

TEST(OrderlyShutdown, TheAccessoryLinePausesTheRealPlayerAndALongDropPowersOff) {
    Running f([](Running& r) {
        r.set("AccControl", "accOffDelay", "30");
        testsupport::writeWav(r.media() / "long.wav", 30.0);
    });
    ASSERT_TRUE(f.menu().onScreen()) << f.log();
    core::cWinamp& winamp = *f.astart().clsWinamp;
    // The player program plays with no screen of its own: the line pauses it
    // through the controller.
    auto* screen = shell::formNamed<testsupport::StandInPlayer>(core::form::kAudioPlayer);
    ASSERT_NE(screen, nullptr);
    // The pointer above must not be used from here on: once the loop has run, the form is gone and
    // its name finds nothing.
    f.forms->release(core::form::kAudioPlayer);
    f.loop.pumpPending();
    ASSERT_EQ(shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer), nullptr);
    winamp.WinAMP_ClearPlaylist();
    ASSERT_TRUE(winamp.WinAMP_OpenFile((f.media() / "long.wav").string()));
    winamp.WinAMP_SCM(dxamp::kPlay);
    // The player is a program of its own and changes state in its own time, so the status is
    // polled for up to 10 s. As the checks below show, 1 is playing and 2 is paused.
    auto status = [&](const char* wanted) {
        return f.loop.waitFor([&] { return winamp.WinAMP_GetStatus() == wanted; }, 10s);
    };
    ASSERT_TRUE(status("1")) << "playing";

    auto line = [&](bool high) {
        f.machine.ports.setCarrier(kAccPort, high);
        f.loop.pumpPending();
    };
    line(false);
    EXPECT_TRUE(status("2")) << "paused by the drop";
    EXPECT_NE(f.at(" - paused playback due to ACC low - COM3"), std::string::npos);
    line(true);
    EXPECT_TRUE(status("1")) << "playing again";

    winamp.WinAMP_SCM(dxamp::kPause);  // the driver pauses
    ASSERT_TRUE(status("2"));
    line(false);
    line(true);
    // This wait is meant to run out. The line coming back may resume only a pause that its own
    // drop caused, so 300 ms pass with the player still paused.
    EXPECT_FALSE(f.loop.waitFor([&] { return winamp.WinAMP_GetStatus() == "1"; }, 300ms))
        << "what the driver paused stays paused";

    winamp.WinAMP_SCM(dxamp::kPlay);
    ASSERT_TRUE(status("1"));
    line(false);
    // The delay is set to 30 s: at 29 s nothing may have happened, and 1.5 s more make 30.5 s,
    // just past it. The exact comparison also shows that the power-off is asked for once.
    f.loop.advance(29s);
    EXPECT_TRUE(f.machine.power.actions.empty());
    f.loop.advance(1500ms);
    EXPECT_EQ(f.machine.power.actions, Texts{"poweroff forced"});
    const size_t timeout = f.at("acc timeout shutdown initiated");
    ASSERT_NE(timeout, std::string::npos) << f.log();
    // The timeout has to be logged before the shutdown that it sets off.
    EXPECT_LT(timeout, f.at("Complete Shutdown initiated"));
    EXPECT_TRUE(f.astart().loaded()) << "the start-up form stays until the system's shutdown";
    EXPECT_FALSE(f.menu().loaded());

    // The system then shuts down: the start-up form closes what it owns.
    f.osShutdown();
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.get("remote", "learn"), "0");
    EXPECT_FALSE(f.machine.ports.state(kAccPort).open);
}

TEST(OrderlyShutdown, AKillAtAnyMomentOfTheShutdownLeavesTheSettingsWhole) {
    testsupport::ShutdownUnderKill rig;
    ASSERT_TRUE(rig.ready()) << rig.log();
    const std::vector<std::string> failures = rig.run(100, 20050307);
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failures.empty()) << failures.size() << " of 100, first: " << failures.front();
}

}  // namespace
