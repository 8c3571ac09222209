// The accessory (ignition) line on the simulated serial port: the pause and
// the resume of the players, which port watches it, and the shutdown after
// a long drop, on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "MenuFixture.h"
#include "StandInPlayers.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Calls;
using testsupport::MenuFixture;
using Texts = std::vector<std::string>;

// The expected log texts spell this port out as COM3, and one test writes port=3 to settings.ini,
// so a change here must be made there too.
constexpr int16_t kPort = 3;

// The line on port 3, present, with both players made and files playing.
struct Line {
    Line() {
        f.machine.ports.addPort(kPort);
        f.machine.ports.setCarrier(kPort, true);
        core::Settings& s = core::settings();
        s.accSensePort = kPort;
        forms.create(core::form::kAudioPlayer);
        forms.create(core::form::kVideoPlayer);
        player().MediaType = shell::mediatype::kPlayerProgram;
    }
    testsupport::StandInPlayer& player() {
        return *shell::formNamed<testsupport::StandInPlayer>(core::form::kAudioPlayer);
    }
    testsupport::StandInVideo& video() {
        return *shell::formNamed<testsupport::StandInVideo>(core::form::kVideoPlayer);
    }
    // Pumps the loop after the change, so that handlers queued there have run before the caller
    // checks the players.
    void carrier(bool high) {
        f.machine.ports.setCarrier(kPort, high);
        f.loop.pumpPending();
    }
    // The supervisor's ticks over `span`, up to a power action (the
    // start-up form is not loaded here, so its timer does not keep itself
    // running).
    void supervise(std::chrono::milliseconds span) {
        // Each step moves the clock by 400 ms and then ticks once, so a span is rounded up to
        // whole steps: 4s gives ten ticks, while 3s gives eight and moves the clock 3.2 seconds.
        // Stopping at the first power action keeps later ticks from adding another.
        for (auto t = 0ms; t < span && f.machine.power.actions.empty(); t += 400ms) {
            f.loop.advance(400ms);
            a.Timer1_Timer();
        }
    }
    std::string log() const { return f.folder.read("debug.log"); }
    size_t count(const std::string& text) const {
        size_t n = 0;
        const std::string l = log();
        for (size_t at = l.find(text); at != std::string::npos; at = l.find(text, at + 1)) {
            ++n;
        }
        return n;
    }

    // The order of these members matters: `forms` is built from f.loop and from factories that
    // refer to `calls`, and `a` refers to a form inside `forms`. Destruction runs the other way,
    // so the screens go before the loop and the log they use.
    MenuFixture f;
    Calls calls;
    shell::FormSet forms{f.loop, shell::withShellForms(testsupport::standInScreens(calls))};
    shell::astart& a = shell::startForm(forms);
};

TEST(AccessoryLine, ADropPausesWhatPlaysAndTheReturnResumesOnlyThat) {
    struct Case {
        const char* what;
        int32_t mediaType;
        bool driverPaused;
        bool videoPlaying;
        Texts onDrop;
        Texts onReturn;
    };
    // DoPause toggles, which is why the second row expects no call to it: it would start what the
    // driver had paused. In the radio row DoPause is logged but `pause` stays false, so the return
    // has nothing to undo. PauseIt is called in every row, but its result is true just for the
    // playing video, the one row that expects UnPauseIt.
    const Case cases[] = {
        {"files playing", 3, false, false, {"playmp3.DoPause", "playmovie.PauseIt"}, {"playmp3.DoPause"}},
        {"files the driver paused", 3, true, false, {"playmovie.PauseIt"}, {}},
        {"the radio", 1, false, false, {"playmp3.DoPause", "playmovie.PauseIt"}, {}},
        {"a video playing", 3, true, true, {"playmovie.PauseIt"}, {"playmovie.UnPauseIt"}},
    };
    for (const Case& c : cases) {
        Line l;
        l.player().MediaType = c.mediaType;
        l.player().pause = c.driverPaused;
        l.video().playing = c.videoPlaying;
        l.a.initAccSense();
        ASSERT_TRUE(l.a.comAccSense.PortOpen()) << c.what;
        // Drops what the set-up may have logged, since the next comparison is against the whole
        // list.
        l.calls.log.clear();

        l.carrier(false);
        EXPECT_EQ(l.calls.log, c.onDrop) << c.what;
        EXPECT_NE(l.log().find(" - paused playback due to ACC low - COM3"), std::string::npos) << c.what;
        // A nonzero AccOffTime marks a drop in progress; the return must set it back to zero, as
        // checked below.
        EXPECT_NE(l.a.AccOffTime.serial(), 0) << c.what;
        l.calls.log.clear();

        l.carrier(true);
        EXPECT_EQ(l.calls.log, c.onReturn) << c.what;
        EXPECT_EQ(l.player().pause, c.driverPaused) << c.what << ": as the driver left it";
        EXPECT_EQ(l.a.AccOffTime.serial(), 0) << c.what;
    }
}

TEST(AccessoryLine, ASecondDropKeepsWhatTheFirstPausedAndAReInitialisationResumesIt) {
    Line l;
    l.a.initAccSense();
    l.carrier(false);
    // The settings screen opens the port afresh while the line is low.
    l.a.initAccSense();
    EXPECT_FALSE(l.player().pause) << "what the drop paused plays again";
    l.carrier(true);
    l.carrier(false);
    // A port that reports the drop twice (the line flickered between reads).
    l.a.comAccSense_OnComm();
    EXPECT_TRUE(l.player().pause);
    l.carrier(true);
    EXPECT_FALSE(l.player().pause);
    // Two drops and one repeated report give three lines; opening the port afresh while the line
    // is low adds none.
    EXPECT_EQ(l.count("paused playback due to ACC low - COM3"), 3u);
}

TEST(AccessoryLine, TheLineIsWatchedOnlyOnAPortOfItsOwn) {
    struct Case {
        const char* what;
        int16_t port;
        bool xm;
        bool remote;
        bool open;
        const char* logged;
    };
    const Case cases[] = {
        {"no port", 0, false, false, false, nullptr},
        {"the XM receiver's port", kPort, true, false, false,
         " - Acc Sense port cannot be shared with XM tuner"},
        {"the remote's port, which no receiver holds", kPort, false, true, true,
         " - The remote receiver does not hold COM3: the accessory line is watched on its own"},
        {"a port that is not there", 9, false, false, false,
         " - An error occured in astart.initAccSense()    : Invalid Port Number :  Error number 8002"},
        {"a port of its own", kPort, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        Line l;
        // The receiver's port is 3 in every row, so XMEnabled decides whether it clashes: the
        // second row is refused, while the last one opens the same port.
        l.f.folder.write("settings.ini", "[xmpcr_tuner]\r\nport=3\r\n");
        core::Settings& s = core::settings();
        s.accSensePort = c.port;
        s.XMEnabled = c.xm;
        s.RemoteStatus = c.remote;
        s.RemoteComPort = c.remote ? kPort : 1;
        // The menu is loaded first so that the check at the end of the row means something: a
        // fatal error would have unloaded it.
        shell::menuForm(l.forms).Load();
        l.a.initAccSense();
        EXPECT_EQ(l.a.comAccSense.PortOpen(), c.open) << c.what;
        const std::string log = l.log();
        if (c.logged != nullptr) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
        } else {
            // Rows without an expected message must leave no line naming initAccSense, which is
            // how the error for the port that is not there is reported.
            EXPECT_EQ(log.find("initAccSense"), std::string::npos) << c.what << "\n" << log;
        }
        EXPECT_TRUE(l.f.folder.messageBox().shown().empty()) << c.what << ": nothing fatal";
        EXPECT_TRUE(shell::menuForm(l.forms).loaded()) << c.what << ": the program runs on";
    }

    // A serial receiver on the port takes it over from the watch and sees
    // the line itself; a USB-UIRT leaves it to the watch.
    Line shared;
    core::Settings& s = core::settings();
    s.RemoteStatus = true;
    s.RemoteComPort = kPort;
    core::WriteINI(core::settingsFile(), "remote", "type", "IRMAN");
    shared.a.initAccSense();
    EXPECT_TRUE(shared.a.comAccSense.PortOpen()) << "no receiver yet";
    // The watch holds the port at this point, so InitRemote() has to close comAccSense before
    // MSComm1 can have it. The next initAccSense() must then leave the port with the receiver, and
    // the drop that follows still has to pause the player through MSComm1.
    ASSERT_TRUE(shared.a.InitRemote());
    EXPECT_FALSE(shared.a.comAccSense.PortOpen());
    EXPECT_TRUE(shared.a.MSComm1.PortOpen());
    shared.a.initAccSense();
    EXPECT_FALSE(shared.a.comAccSense.PortOpen()) << "the receiver watches";
    shared.carrier(false);
    EXPECT_TRUE(shared.player().pause);
    EXPECT_NE(shared.log().find("paused playback due to ACC low - COM3"), std::string::npos);
    shared.carrier(true);
    EXPECT_FALSE(shared.player().pause);
}

TEST(AccessoryLine, AReceiverThatCannotHoldTheSharedPortLeavesTheLineWatched) {
    Line l;
    core::Settings& s = core::settings();
    s.RemoteStatus = true;
    s.RemoteComPort = kPort;
    // A busy port makes InitRemote() fail. It is freed again before initAccSense(), so the watch
    // can open it although RemoteStatus and RemoteComPort still name a receiver there.
    l.f.machine.ports.state(kPort).busy = true;
    core::WriteINI(core::settingsFile(), "remote", "type", "CREATIVE");
    EXPECT_FALSE(l.a.InitRemote());
    l.f.machine.ports.state(kPort).busy = false;
    l.a.initAccSense();
    EXPECT_TRUE(l.a.comAccSense.PortOpen());
    EXPECT_NE(
        l.log().find("The remote receiver does not hold COM3: the accessory line is watched on its own"),
        std::string::npos);
    l.carrier(false);
    EXPECT_TRUE(l.player().pause);
    l.carrier(true);
    EXPECT_FALSE(l.player().pause);
}

TEST(AccessoryLine, ALongDropSavesThePlayerThenPowersTheComputerOff) {
    Line l;
    core::Settings& s = core::settings();
    s.accOffDelay = 5;
    s.XMEnabled = true;
    l.forms.create(core::form::kXMControl);  // its load powers the receiver on
    shell::menuForm(l.forms).Load();
    l.player().Load();
    l.player().ReShow();
    // 99 stands for no save so far, as the hook overwrites it with the number of power actions at
    // the time of the save. A 0 at the end therefore proves both that the save happened and that
    // it came first.
    size_t actionsAtSave = 99;
    l.player().onSave = [&] { actionsAtSave = l.f.machine.power.actions.size(); };
    l.a.initAccSense();

    l.carrier(false);
    l.supervise(4s);
    l.carrier(true);
    l.supervise(10s);
    EXPECT_TRUE(l.f.machine.power.actions.empty()) << "back within the delay";

    l.carrier(false);
    l.supervise(3s);
    l.carrier(true);
    // The line has been low for 3.2 seconds here. Without a new start the next 4 seconds would
    // make 7.2 and pass the delay of 5; counted from this drop they make 4, and the final 1.6
    // bring it to 5.6.
    l.carrier(false);  // a flicker starts the delay again
    l.supervise(4s);
    EXPECT_TRUE(l.f.machine.power.actions.empty());
    EXPECT_EQ(actionsAtSave, 99u) << "nothing saved yet";

    l.supervise(1600ms);
    EXPECT_EQ(l.f.machine.power.actions, Texts{"poweroff forced"});
    EXPECT_EQ(actionsAtSave, 0u) << "the resume state is saved before the power goes";
    EXPECT_NE(std::find(l.calls.log.begin(), l.calls.log.end(), "frmXMCtl.PowerDown"), l.calls.log.end());
    const std::string log = l.log();
    // Each drop has logged this line, so the search runs from the end to find the last drop, the
    // one that led to the timeout.
    const size_t paused = log.rfind("paused playback due to ACC low - COM3");
    const size_t timeout = log.find("acc timeout shutdown initiated");
    const size_t complete = log.find("Complete Shutdown initiated");
    // These two are asserted before they are compared: npos is the largest size_t, so a missing
    // shutdown line would otherwise pass as coming after the timeout.
    ASSERT_NE(timeout, std::string::npos) << log;
    ASSERT_NE(complete, std::string::npos) << log;
    EXPECT_LT(paused, timeout);
    EXPECT_LT(timeout, complete);
    EXPECT_FALSE(shell::menuForm(l.forms).loaded()) << "every form but the start-up form unloaded";
}

TEST(AccessoryLine, WithoutADelayTheLineNeverShutsDown) {
    Line l;
    core::settings().accOffDelay = 0;
    l.a.initAccSense();
    l.carrier(false);
    // Ten minutes make 1500 ticks with the line low. A delay of 0 has to mean no shutdown, not an
    // immediate one, while the pause still takes place.
    l.supervise(std::chrono::minutes(10));
    EXPECT_TRUE(l.f.machine.power.actions.empty());
    EXPECT_TRUE(l.player().pause);
}

}  // namespace
