// The main menu coming up and handing over: the safe start volume, the
// clock, the day and night skins with the dimmer, the settings screen, the
// first activation's wait for the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/dbstatus.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/winamp.h"
#include "layout/skinfo.h"
#include "platform/display/Gamma.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/MenuFunctions.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/BootScreen.h"
#include "shell/screens/MainMenuScreen.h"
#include "shell/screens/StartUpServices.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Calls;
using testsupport::MenuFixture;
using testsupport::ProgramFolder;
using Texts = std::vector<std::string>;

// A loaded main menu with fake screens around it. The order of the members matters: the form set
// is built from the loop in f and from calls, and menu refers into the form set. Destruction runs
// backwards, so the forms go while the loop and the call log they use still exist.
struct Lifecycle {
    // The skin is read before the forms load, and the backdrop loads before the menu. Nothing is
    // shown yet, so a test can still change the settings that showing reads.
    Lifecycle() : forms(f.loop, shell::withShellForms(fakeScreens(calls))) {
        layout::LoadSkin();
        shell::bootForm(forms).Load();
        menu.Load();
    }
    // Showing leaves events in the queue; they are run here so that the checks see their results.
    void show() {
        menu.ReShow();
        f.loop.pumpPending();
    }
    // Sets the wall clock and leaves the loop's time alone. A timer sees the new hour only when
    // the test advances the loop afterwards.
    void at(int hour, int minute) {
        f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 7, hour, minute, 0));
    }
    std::string log() const { return f.folder.read("debug.log"); }

    MenuFixture f;
    Calls calls;
    shell::FormSet forms;
    shell::drivolantix& menu = shell::menuForm(forms);
};

// The screens reach the start-up form, the backdrop and the menu through the
// shell's interfaces only: the form set installs its start-up form for its
// own lifetime, over a test's services and back.
TEST(MainMenuLifecycle, TheFormSetServesItsFormsThroughTheScreensInterfaces) {
    MenuFixture f;
    shell::StartUpServices outer;
    // These services stand for ones installed earlier. The form set covers them inside the block,
    // and its end must uncover them again.
    runtime::Installed<shell::StartUpServices>::Scope outerInstalled(outer);
    {
        shell::FormSet forms(f.loop, shell::withShellForms());
        // The cast turns the form's address into that of its interface part, which may differ from
        // the address of the whole object.
        EXPECT_EQ(shell::startUpServices(), static_cast<shell::StartUpServices*>(&shell::startForm(forms)));
        EXPECT_EQ(shell::winampController(), nullptr);  // the start-up has made none yet
        // The start-up form owns the controller; the interface hands out a plain pointer to the
        // same object.
        shell::startForm(forms).clsWinamp = std::make_unique<core::cWinamp>(f.loop);
        EXPECT_EQ(shell::winampController(), shell::startForm(forms).clsWinamp.get());
        EXPECT_EQ(shell::formNamed<shell::BootScreen>(core::form::kBootScreen), &shell::bootForm(forms));
        EXPECT_EQ(shell::formNamed<shell::MainMenuScreen>(core::form::kMainMenu), &shell::menuForm(forms));
        shell::startForm(forms).BootCount = 7;
        shell::startUpServices()->ResetBootCount();
        EXPECT_EQ(shell::startForm(forms).BootCount, 0);
        // The request only arms the timer; the reload itself is left to a later tick.
        shell::formNamed<shell::MainMenuScreen>(core::form::kMainMenu)->reloadAfterSettings();
        EXPECT_TRUE(shell::menuForm(forms).tmrSettingsReload.enabled());
    }
    EXPECT_EQ(shell::startUpServices(), &outer);
}

TEST(MainMenuLifecycle, TheProgramAreaComesFromTheAppSizeSetting) {
    MenuFixture f;
    core::Settings& s = core::settings();
    // With this value the program area is taken from the two custom sizes: 1280 pixels at 15 twips
    // each make 19200.
    s.AppSize = 6;
    s.AppSizeCustomX = 1280;
    s.AppSizeCustomY = 720;
    shell::FormSet forms(f.loop, shell::withShellForms());
    shell::menuForm(forms).Load();
    EXPECT_EQ(s.ScreenWidth, 1280);
    EXPECT_EQ(s.ScreenHeight, 720);
    EXPECT_EQ(s.ScreenWidthTwips, 19200);
    EXPECT_EQ(s.TwipsPerPixelX.toDouble(), 15.0);
    EXPECT_EQ(f.desktop.programArea(), (ui::Size{1280, 720}));
}

// The menu's load keeps the run's one twip scale, which the frames place
// their controls in: at 120 DPI 12 twips make a pixel, and the loading
// cover still covers the program area.
TEST(MainMenuLifecycle, TheProgramAreaInTwipsFollowsTheLogicalDpi) {
    struct Case {
        int dpi;
        int widthTwips;
        double perPixel;
    };
    // An inch has 1440 twips, so 96 DPI gives 15 to a pixel and 120 DPI gives 12. The width
    // becomes 1280 * 12 = 15360 and the height 720 * 12 = 8640, while the rectangles in pixels
    // stay the same.
    for (const Case c : {Case{96, 19200, 15.0}, Case{120, 15360, 12.0}}) {
        // Declared before the fixture, so the DPI holds while the fixture and the forms are made
        // and until they are gone.
        display::ScopedLogicalDpi dpi({c.dpi, c.dpi});
        MenuFixture f;
        core::Settings& s = core::settings();
        s.AppSize = 6;
        s.AppSizeCustomX = 1280;
        s.AppSizeCustomY = 720;
        shell::FormSet forms(f.loop, shell::withShellForms());
        shell::menuForm(forms).Load();
        EXPECT_EQ(s.ScreenWidthTwips, c.widthTwips) << c.dpi;
        EXPECT_EQ(s.ScreenHeightTwips, 720 * c.perPixel) << c.dpi;
        EXPECT_EQ(s.TwipsPerPixelX.toDouble(), c.perPixel) << c.dpi;
        EXPECT_EQ(s.TwipsPerPixelY.toDouble(), c.perPixel) << c.dpi;
        EXPECT_EQ(shell::menuForm(forms).rect(), (ui::Rect{0, 0, 1280, 720})) << c.dpi;
        EXPECT_EQ(shell::menuForm(forms).Frame1.rect(), (ui::Rect{0, 0, 1280, 720})) << c.dpi;
    }
}

TEST(MainMenuLifecycle, TheSafeStartVolumeIsAppliedOnceAndTheMasterUnmuted) {
    Lifecycle l;
    core::Settings& s = core::settings();
    s.safevolume = true;
    // 36 percent of the mixer's full range: 65535 * 0.36 = 23592.6, rounded to 23593.
    s.safevol_value = 36;
    s.AdjMainVol = false;
    l.f.machine.mixer.store(mixer::Line::Master, mixer::Control::Volume, 52428);  // 80 %
    l.f.machine.mixer.store(mixer::Line::Master, mixer::Control::Mute, 1);
    l.show();
    EXPECT_EQ(l.f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Volume), 23593);
    // With AdjMainVol off, the wave line receives the same value as the master line.
    EXPECT_EQ(l.f.machine.mixer.stored(mixer::Line::Wave, mixer::Control::Volume), 23593);
    EXPECT_EQ(l.f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Mute), 0);
    EXPECT_TRUE(s.SafeVolumeApplied);

    // The volume is turned up again so that a second application would be noticed;
    // SafeVolumeApplied is what holds it back.
    l.f.machine.mixer.store(mixer::Line::Master, mixer::Control::Volume, 52428);
    l.show();
    EXPECT_EQ(l.f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Volume), 52428) << "once per run";
}

TEST(MainMenuLifecycle, AMixerWithoutAMasterLineSkipsTheSafeVolume) {
    Lifecycle l;
    core::Settings& s = core::settings();
    s.safevolume = true;
    l.f.machine.mixer.removeLine(mixer::Line::Master);
    l.show();
    EXPECT_TRUE(l.menu.onScreen()) << "the program runs on";
    // The flag is set although nothing could be applied, so the failure is not tried again at the
    // next showing.
    EXPECT_TRUE(s.SafeVolumeApplied);
    EXPECT_NE(l.log().find("the safe start volume is not applied"), std::string::npos);
}

TEST(MainMenuLifecycle, ShowingHidesTheOtherScreensButTheBackdrop) {
    Lifecycle l;
    // The player has to be visible beforehand, or its being hidden afterwards would prove nothing.
    auto* player = l.forms.create(core::form::kAudioPlayer);
    player->Show();
    l.show();
    EXPECT_FALSE(player->visible());
    EXPECT_TRUE(shell::bootForm(l.forms).visible());
    EXPECT_TRUE(l.menu.onScreen());
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
    EXPECT_TRUE(l.menu.FormIsLoadedCompletely);
    EXPECT_EQ(l.f.desktop.activeForm(), &l.menu);
}

TEST(MainMenuLifecycle, TheClockIsRewrittenAtTheSixtiethTickUnlessAMessageStands) {
    Lifecycle l;
    l.show();
    const std::string first = l.menu.ClockBar.caption();
    EXPECT_NE(first.find("2:05 PM"), std::string::npos) << first;
    // The wall time moves at once but the caption does not: it is rewritten by counting ticks, not
    // by watching the minute. The first rewrite takes 60 ticks, 59 without a change and one more.
    l.at(14, 30);
    l.f.loop.advance(59s);
    EXPECT_EQ(l.menu.ClockBar.caption(), first);
    l.f.loop.advance(1s);
    EXPECT_NE(l.menu.ClockBar.caption().find("2:30 PM"), std::string::npos);
    l.at(14, 31);
    // Counted from the last rewrite, 58 ticks leave the old text and the 59th replaces it, one
    // fewer than the first time.
    l.f.loop.advance(58s);
    EXPECT_EQ(l.menu.ClockBar.caption().find("2:31 PM"), std::string::npos);
    l.f.loop.advance(1s);
    EXPECT_NE(l.menu.ClockBar.caption().find("2:31 PM"), std::string::npos) << "then every 59 ticks";

    // While the database is being rebuilt the click is refused and its message takes the clock's
    // place. 120 seconds are enough for two rewrites, so the message is seen to survive them.
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    l.menu.Image1.Click();  // refused: the message stays in the bar
    l.at(14, 40);
    l.f.loop.advance(120s);
    EXPECT_EQ(l.menu.ClockBar.caption(), "Please wait for the database to finish. :0");
    l.show();
    EXPECT_NE(l.menu.ClockBar.caption().find("2:40 PM"), std::string::npos)
        << "showing writes the clock again";
}

TEST(MainMenuLifecycle, TheSkinAndTheDimmerFollowDayAndNight) {
    Lifecycle l;
    core::Settings& s = core::settings();
    // The night skin is a copy under another name, so a switch changes the name in ActiveSkin but
    // not the pictures.
    std::filesystem::copy_file(l.f.folder.path() / "skins" / "Zoveze.skn",
                               l.f.folder.path() / "skins" / "Night.skn");
    std::filesystem::copy(l.f.folder.path() / "skins" / "Zoveze", l.f.folder.path() / "skins" / "Night");
    // Day runs from Time1 up to Time2, with both limits belonging to the period they open: 19:00
    // is already night and 7:00 already day. The steps also cross midnight, where the night's end
    // is an earlier hour than its start.
    s.Time1 = "7:00:00 AM";
    s.Time2 = "7:00:00 PM";
    s.CurrentSkin = "Zoveze.skn";
    s.CurrentNTSkin = "Night.skn";
    s.AutoDimScreen = true;
    l.show();
    shell::astart& a = shell::startForm(l.forms);
    struct Step {
        int hour, minute;
        const char* skin;
        bool dimmed;
    };
    for (const Step& step : {Step{18, 59, "Zoveze.skn", false}, Step{19, 0, "Night.skn", true},
                             Step{6, 59, "Night.skn", true}, Step{7, 0, "Zoveze.skn", false}}) {
        l.at(step.hour, step.minute);
        // One tick is enough for both the skin and the dimmer to follow the new hour.
        l.f.loop.advance(1s);
        EXPECT_EQ(s.ActiveSkin, step.skin) << step.hour << ":" << step.minute;
        EXPECT_EQ(a.DimStatus(), step.dimmed) << step.hour << ":" << step.minute;
    }
    // A switch replaces the icons; if it added to them, the list would grow beyond eight.
    EXPECT_EQ(l.menu.MenuIcon.size(), 8u) << "the icons made again for each skin";

    l.menu.Image2.Click();  // dimmed by hand by day...
    EXPECT_TRUE(a.DimStatus());
    l.f.loop.advance(1s);
    EXPECT_FALSE(a.DimStatus()) << "...undone at the next tick";
    EXPECT_FALSE(s.IsBusy);
}

TEST(MainMenuLifecycle, TheSettingsScreenOpensAndIsCleanedUpAfterItCloses) {
    Lifecycle l;
    l.show();
    // Any selection other than the usual one would do; opening the settings has to write it to
    // settings.ini, where it is read back below.
    l.menu.CurrentSelectID = 4;
    l.menu.ClockBar.Click();
    EXPECT_EQ(l.calls.log, Texts{"settings.Load"});
    // The menu's timer stops and the backdrop goes while the settings screen is open.
    EXPECT_FALSE(l.menu.Timer1.enabled());
    EXPECT_FALSE(shell::bootForm(l.forms).visible());
    EXPECT_EQ(
        core::ReadINI(l.f.folder.file("settings.ini"), "main", "CurrentSelectID", core::iniText).toString(),
        "4");

    // The settings screen's done button.
    l.menu.tmrSettingsReload.setEnabled(true);
    l.show();
    // The clean-up takes two ticks. After the first the settings screen is still registered; after
    // the second it is gone and the timer has switched itself off.
    l.f.loop.advance(1s);
    EXPECT_NE(ui::forms().find(core::form::kSettings), nullptr);
    l.f.loop.advance(1s);
    EXPECT_EQ(ui::forms().find(core::form::kSettings), nullptr) << "unloaded and released";
    EXPECT_FALSE(l.menu.tmrSettingsReload.enabled());
}

TEST(MainMenuLifecycle, TheFirstActivationWaitsForTheDatabaseThenResumesTheAudio) {
    Lifecycle l;
    core::Settings& s = core::settings();
    s.LoadtoMP3 = true;
    // The database is not ready yet, so the menu keeps its label up and leaves AppReady false.
    s.DBStatus = core::dbstatus::kInitialized;
    l.forms.create(core::form::kLibrary);
    l.show();
    EXPECT_FALSE(s.AppReady);
    EXPECT_TRUE(l.menu.Label6.visible());
    EXPECT_EQ(l.menu.Label6.caption(), "................\r\nRefreshing Database");
    l.f.loop.advance(1s);
    // The gap in the dots moves one place to the right with each tick, which shows that the wait
    // is still running.
    EXPECT_EQ(l.menu.Label6.caption(), ". ..............\r\nRefreshing Database");
    l.f.loop.advance(1s);
    EXPECT_EQ(l.menu.Label6.caption(), ".. .............\r\nRefreshing Database");
    // The status is looked at on the ticks, so the wait ends one second later and not with this
    // assignment.
    s.DBStatus = core::dbstatus::kReady;
    l.f.loop.advance(1s);
    EXPECT_TRUE(s.AppReady);
    EXPECT_EQ(l.menu.choose, shell::menufunction::kAudioPlayer);
    EXPECT_EQ(l.calls.log, Texts{"playlists.ReShow"}) << "no audio queue: the library";
}

TEST(MainMenuLifecycle, TheWaitForTheDatabaseHasABound) {
    Lifecycle l;
    core::Settings& s = core::settings();
    s.LoadtoMP3 = true;
    // The status never becomes ready in this test. After 599 ticks the menu still waits; the 600th
    // gives up, takes the cover away and sets AppReady, but resumes no audio.
    s.DBStatus = core::dbstatus::kRebuilding;
    l.forms.create(core::form::kLibrary);
    l.show();
    l.f.loop.advance(599s);
    EXPECT_FALSE(s.AppReady);
    l.f.loop.advance(1s);
    EXPECT_TRUE(s.AppReady);
    EXPECT_FALSE(l.menu.Frame1.visible());
    EXPECT_TRUE(l.calls.log.empty()) << "nothing is resumed";
    EXPECT_NE(l.log().find("was not ready after 600 seconds"), std::string::npos);
}

TEST(MainMenuLifecycle, NoWaitWhenTheDatabaseIsDisabled) {
    Lifecycle l;
    core::Settings& s = core::settings();
    s.LoadtoMP3 = true;
    s.DBStatus = core::dbstatus::kDisabled;
    l.show();
    // No time is advanced here: showing the menu is enough to make the program ready, without a
    // single tick of waiting.
    EXPECT_TRUE(s.AppReady);
    EXPECT_FALSE(l.menu.Label6.visible());
    EXPECT_TRUE(l.calls.log.empty());
}

TEST(MainMenuLifecycle, AnUnloadAtShutdownIsLogged) {
    Lifecycle l;
    l.show();
    // The reason passed to Unload selects the wording of the log entry; this one stands for the
    // operating system shutting down.
    l.menu.Unload(ui::vbAppWindows);
    EXPECT_NE(l.log().find(" - drivolantixform unloaded by administrative request - os shutdown"),
              std::string::npos);
}

}  // namespace
