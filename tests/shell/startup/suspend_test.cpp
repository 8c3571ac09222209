// The start-up form's window subclass: the sleep notices of the simulated
// power layer, the suspend and resume routines with the radios, the volume
// and the screen in front, and the USB-UIRT's message from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "MenuFixture.h"
#include "StandInPlayers.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/event/Timer.h"
#include "platform/tuner/SimTuner.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/RemotePageScreen.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Calls;
using testsupport::MenuFixture;
using Texts = std::vector<std::string>;

// 0x218 is 536 in decimal; the resume log lines quote the message number in both forms.
constexpr int32_t kPowerBroadcast = 0x218;

// Member order matters here: forms is built from f.loop and calls, so both stand above it and
// outlive it. The constructor body runs after every member is built, so the simulated tuner is
// already installed when the audio player is created and the window hooked.
struct Subclassed {
    Subclassed() {
        forms.create(core::form::kAudioPlayer);
        a.HookWindow();
    }
    testsupport::StandInPlayer& player() {
        return *shell::formNamed<testsupport::StandInPlayer>(core::form::kAudioPlayer);
    }
    // The debug log's messages, without their times.
    Texts lines() const {
        Texts out;
        std::istringstream in(f.folder.read("debug.log"));
        for (std::string line; std::getline(in, line);) {
            // getline splits at the line feed only, so a CRLF file leaves a carriage return that
            // would break the exact comparisons.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Only the first " - " ends the time. A message with its own dash stays whole, as in
            // "SUSPEND REQUEST GRANTED - Entering Low Power Mode", and a line without the
            // separator is dropped.
            if (const size_t at = line.find(" - "); at != std::string::npos) {
                out.push_back(line.substr(at + 3));
            }
        }
        return out;
    }
    bool masterMuted() const {
        return f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Mute) != 0;
    }
    void notice(power::Notice n) {
        f.machine.power.inject(n);
        // Pumping here lets whatever the notice queued on the loop run before the caller checks
        // the outcome.
        f.loop.pumpPending();
    }
    void setting(const char* section, const char* key, const std::string& value) {
        core::WriteINI(f.folder.file("settings.ini"), section, key, value);
    }

    MenuFixture f;
    Calls calls;
    shell::FormSet forms{f.loop, shell::withShellForms(testsupport::standInScreens(calls))};
    shell::astart& a = shell::startForm(forms);
    tuner::SimTuner radio;
    tuner::ScopedSystem radioInstalled{radio};
};

TEST(Suspend, TheSleepNoticesRunBothRoutinesWithTheirLinesInOrder) {
    Subclassed t;
    core::Settings& s = core::settings();
    t.player().MediaType = shell::mediatype::kPlayerProgram;
    // Set beforehand so that the drop to false on suspend and the return to true on resume are
    // both visible.
    s.AppReady = true;

    t.notice(power::Notice::BeforeSleep);
    EXPECT_EQ(t.lines(), (Texts{"APMSuspend Complete... Computer suspended.",
                                "SUSPEND REQUEST GRANTED - Entering Low Power Mode"}));
    EXPECT_EQ(t.calls.log, Texts{"playmp3.SaveAudioData 0"});
    EXPECT_TRUE(t.masterMuted());
    EXPECT_FALSE(s.AppReady);
    EXPECT_TRUE(s.IsSuspending);

    t.player().ReShow();
    t.notice(power::Notice::AfterResume);
    EXPECT_EQ(t.lines(), (Texts{"APMSuspend Complete... Computer suspended.",
                                "SUSPEND REQUEST GRANTED - Entering Low Power Mode",
                                "PBT_APMRESUME Detected -  HEX:218 LONG:536 - 7", "Begin APMResume Routines",
                                "Remote Initialize = False", "Finish APMResume Subroutine"}));
    EXPECT_EQ(t.player().dTrackPos, -1);
    EXPECT_FALSE(t.masterMuted());
    EXPECT_TRUE(s.AppReady);
    EXPECT_FALSE(s.IsSuspending);

    // Unhooked (the quit), the notices reach nothing any more.
    t.a.UnhookWindow();
    t.notice(power::Notice::BeforeSleep);
    // The log is read from its beginning each time, so the count stays at the two suspend lines
    // plus the four resume lines when nothing new is written.
    EXPECT_EQ(t.lines().size(), 6u);
}

TEST(Suspend, TheQueryIsGrantedAndTheSuspendAfterItQuietsNothingTwice) {
    Subclassed t;
    t.player().MediaType = shell::mediatype::kPlayerProgram;
    // The third argument is the power event: 0 asks for permission to suspend, 4 announces the
    // suspend, 6 is a critical resume and 7 an ordinary one. Only the query is answered with 1.
    EXPECT_EQ(t.a.WindowProc(t.a.hWndHooked, kPowerBroadcast, 0, 0), 1) << "granted";
    // The query has already run the alert, so this suspend must not save the audio data a second
    // time.
    EXPECT_EQ(t.a.WindowProc(t.a.hWndHooked, kPowerBroadcast, 4, 0), 0);
    EXPECT_EQ(t.calls.log, Texts{"playmp3.SaveAudioData 0"}) << "the alert ran once";
    EXPECT_EQ(t.a.WindowProc(t.a.hWndHooked, kPowerBroadcast, 6, 0), 0);
    // Resumes are not merged as the suspends are: 6 and 7 each run the whole routine, so its four
    // lines appear twice in the log below.
    EXPECT_EQ(t.a.WindowProc(t.a.hWndHooked, kPowerBroadcast, 7, 0), 0);
    EXPECT_EQ(t.a.WindowProc(t.a.hWndHooked, kPowerBroadcast, 10, 0), 0) << "other events pass";
    // 0x20A is the mouse wheel message, and the high word 0x0078 is 120, one notch.
    EXPECT_EQ(t.a.WindowProc(t.a.hWndHooked, 0x20A, 0x00780000, 0), 0) << "the wheel passes";
    const Texts lines = t.lines();
    const Texts expected = {"APMSuspend Complete... Computer suspended.",
                            "SUSPEND REQUEST GRANTED - Entering Low Power Mode",
                            "PBT_APMRESUMECRITICAL Detected -  HEX:218 LONG:536 - 6",
                            "Begin APMResume Routines",
                            "Remote Initialize = False",
                            "Finish APMResume Subroutine",
                            "PBT_APMRESUME Detected -  HEX:218 LONG:536 - 7",
                            "Begin APMResume Routines",
                            "Remote Initialize = False",
                            "Finish APMResume Subroutine"};
    EXPECT_EQ(lines, expected);
}

TEST(Suspend, TheFMReceiverIsRetunedAfterTheResume) {
    struct Case {
        bool present;
        double freq;
        Texts tuner;
        bool on;
    };
    // The tuner counts in steps of 0.05, so a frequency is multiplied by 20: 100.7 gives 2014.
    // 88.125 gives 1762.5, where rounding halves up would yield 1763 instead of the expected 1762.
    // A refused open is still followed by a close.
    const Case cases[] = {
        {true, 100.7, {"open", "power on", "frequency 2014", "close"}, true},
        {true, 88.125, {"open", "power on", "frequency 1762", "close"}, true},  // 1762.5 to the even
        {false, 100.7, {"open refused", "close"}, false},
    };
    for (const Case& c : cases) {
        Subclassed t;
        core::Settings& s = core::settings();
        // This input number comes back as the line number in the mute and unmute calls expected
        // below.
        s.DlinkAudioInput = 1;
        t.radio.present = c.present;
        t.player().MediaType = shell::mediatype::kFmRadio;
        t.player().Freq = c.freq;
        t.a.APMAlert();
        EXPECT_EQ(t.calls.log, Texts{"playmp3.TurnOffRadio"});
        t.player().ReShow();
        t.calls.log.clear();
        t.a.APMResume();
        EXPECT_EQ(t.radio.actions, c.tuner) << c.freq;
        EXPECT_EQ(s.FMRadioOn, c.on);
        // The same pair is expected with no tuner present, so a failed retune must not leave the
        // line muted.
        EXPECT_EQ(t.calls.log, (Texts{"playmp3.MuteLine 1 keep", "playmp3.UnMuteLine 1"}));
    }
}

TEST(Suspend, TheXMChannelIsSetAgainOnceTheReceiverHasASignalOrTheWaitEnds) {
    struct Case {
        const char* what;
        // Empty means the timer below is never started, and the resume has to run into its own
        // limit.
        std::optional<std::chrono::milliseconds> signalAfter;
        std::chrono::seconds waitedAtLeast;
        std::chrono::seconds waitedAtMost;
        bool logged;
    };
    const Case cases[] = {
        {"a signal after 2 s", 2000ms, 2s, 3s, false},
        {"no signal", std::nullopt, 10s, 11s, true},
    };
    for (const Case& c : cases) {
        Subclassed t;
        core::Settings& s = core::settings();
        s.XMEnabled = true;
        s.XMAudioInput = 2;
        t.setting("xmpcr_tuner", "CurrentChannel", "7");
        t.forms.create(core::form::kXMControl);
        t.player().MediaType = shell::mediatype::kXmRadio;
        // Drops whatever creating the form logged, leaving only the alert's calls to compare.
        t.calls.log.clear();
        t.a.APMAlert();
        // The receiver must be powered down before its form is unloaded.
        EXPECT_EQ(t.calls.log, (Texts{"frmXMCtl.PowerDown", "frmXMCtl.Unload"})) << c.what;
        t.player().ReShow();
        t.calls.log.clear();

        // The receiver reports its signal on the loop while the resume waits.
        auto* xm = shell::formNamed<testsupport::StandInXM>(core::form::kXMControl);
        // The callback switches its own timer off, so it fires once. Being declared after the rig,
        // the timer is destroyed before the loop it runs on.
        event::Timer signal(t.f.loop, [&] {
            xm->signalStrength = 3;
            signal.setEnabled(false);
        });
        if (c.signalAfter) {
            signal.setInterval(int(c.signalAfter->count()));
            signal.setEnabled(true);
        }
        // Time is taken from the loop's clock, the one the signal timer is bound to, so the bounds
        // fit the delay set there.
        const auto before = t.f.loop.clock().now();
        t.a.APMResume();
        const auto waited = t.f.loop.clock().now() - before;
        EXPECT_GE(waited, c.waitedAtLeast) << c.what;
        EXPECT_LE(waited, c.waitedAtMost) << c.what;
        // The channel is set even when the wait ran out, and the line is unmuted last, after the
        // channel has been selected.
        EXPECT_EQ(t.calls.log, (Texts{"frmXMCtl.Load", "frmXMCtl.SetChannel 7", "playmp3.UnMuteLine 2"}))
            << c.what;
        EXPECT_EQ(t.player().LastXMChannel, 7);
        EXPECT_EQ(t.f.folder.read("debug.log").find("No XM signal") != std::string::npos, c.logged) << c.what;
    }
}

TEST(Suspend, TheSafeVolumeCapsTheSavedVolume) {
    struct Case {
        int32_t saved;
        int32_t level;
    };
    // 36 % of the mixer's 65535.
    for (const Case& c : {Case{50000, 23593}, Case{10000, 10000}}) {
        Subclassed t;
        core::Settings& s = core::settings();
        s.safevolume = true;
        s.safevol_value = 36;
        s.AdjMainVol = false;
        t.setting("audio_player", "Volume", std::to_string(c.saved));
        // 40000 differs from both saved volumes and from the cap, so finding it on the wave line
        // proves it was copied before the master was overwritten.
        t.f.machine.mixer.store(mixer::Line::Master, mixer::Control::Volume, 40000);
        t.player().MediaType = shell::mediatype::kPlayerProgram;
        t.player().ReShow();
        t.a.APMResume();
        // The flag is set in both cases, even where the cap changed nothing.
        EXPECT_TRUE(s.SafeVolumeApplied) << c.saved;
        EXPECT_EQ(t.f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Volume), c.level) << c.saved;
        EXPECT_EQ(t.f.machine.mixer.stored(mixer::Line::Wave, mixer::Control::Volume), 40000)
            << "the wave line took the master's level first";
    }
}

TEST(Suspend, TheScreenInFrontIsBroughtForwardWithinABound) {
    for (const bool refused : {false, true}) {
        Subclassed t;
        shell::menuForm(t.forms).Load();
        shell::menuForm(t.forms).ReShow();
        const auto handle = int32_t(shell::menuForm(t.forms).hWnd());
        // Registers the menu's handle with the simulated window list, giving the activation a
        // window to accept or refuse.
        t.f.machine.windows.add(handle, "Drivolantix");
        t.f.machine.windows.refuseActivation = refused;
        const auto before = t.f.loop.clock().now();
        t.a.APMResume();
        const auto waited = t.f.loop.clock().now() - before;
        const auto& actions = t.f.machine.windows.actions;
        ASSERT_FALSE(actions.empty());
        // The topmost state has to be taken back even after a refusal, or the form would stay
        // above other windows.
        EXPECT_EQ(actions.back(), "topmost " + std::to_string(handle) + " off");
        const bool logged =
            t.f.folder.read("debug.log").find("could not be brought forward") != std::string::npos;
        EXPECT_EQ(logged, refused);
        // Compares two truth values: a refusal must take at least 2 s, and a granted activation
        // less.
        EXPECT_EQ(waited >= 2s, refused) << "only a refusal waits, and not for ever";
        EXPECT_LE(waited, 3s);
        EXPECT_TRUE(core::settings().AppReady);
    }
}

// The remote page lists every code that reaches the dispatcher.
class ListingPage final : public shell::RemotePageScreen {
public:
    void AddIROutput(const std::string& line) override { lines.push_back(line); }
    Texts lines;
};

TEST(Suspend, RemoteCodesArePostedFromAnyThreadAndCutAtSixteenOrTheirEnd) {
    Subclassed t;
    ListingPage page;
    // A reference, so the later checks see codes that arrive after this line.
    const Texts& codes = page.lines;
    core::settings().RemoteStatus = true;
    core::settings().CurrentForm = core::form::kSettingsRemote;
    std::thread driver([&] {
        t.a.PostUSBUIRTCode("0123456789ABCDEFGHIJ");
        // The explicit length of 5 carries the zero byte and the CD behind it into the string; a
        // plain literal would already end at AB and prove nothing about the cut.
        t.a.PostUSBUIRTCode(std::string("AB\0CD", 5));
    });
    // Joining first guarantees both codes are posted before the pump, which then delivers them on
    // the test's own thread in posting order.
    driver.join();
    t.f.loop.pumpPending();
    EXPECT_EQ(codes, (Texts{"0123456789ABCDEF", "AB"}));

    t.a.UnhookWindow();
    t.a.PostUSBUIRTCode("LATE");
    t.f.loop.pumpPending();
    EXPECT_EQ(codes.size(), 2u) << "nothing arrives once the subclass is gone";
}

}  // namespace
