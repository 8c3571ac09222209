// The start-up, in the test's process, with the real vaskorune and dxamp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StartFixture.h"
#include "core/dbstatus.h"
#include "core/formnames.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "layout/resolutions.h"
#include "layout/twips.h"
#include "mediadb/typelib.h"
#include "platform/io/FileLock.h"
#include "platform/io/UnixSocket.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/SettingsScreen.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"

namespace {

namespace fs = std::filesystem;
using testsupport::StartFixture;
using Texts = std::vector<std::string>;

// Runs the program's start inside the test process and checks what it leaves behind: message
// boxes, boot steps, forms, ini files, locks and the player. Each test builds a StartFixture,
// prepares its folder first, because the start reads the registration, settings and drives as it
// goes, then runs the start and inspects the result. The cases follow the start's branches:
// registration, a normal boot, a first run, a second instance, and settings that stop it. This
// helper flattens the boxes to their prompts in the order shown, so comparing the whole list also
// catches an extra box.
Texts shownPrompts(StartFixture& f) {
    Texts out;
    for (const auto& box : f.folder.messageBox().shown()) {
        out.push_back(box.prompt);
    }
    return out;
}

// Leaving out registerServer() is what makes this a first run: the ProgID is not in the registry
// yet, so the start registers the server, says so and ends before booting.
TEST(Start, FirstRunRegistersTheDatabaseServerAndEnds) {
    StartFixture f;
    f.writeSettings();
    f.start();
    EXPECT_TRUE(f.endCalled) << "ended at once";
    EXPECT_EQ(shownPrompts(f), Texts{"Vaskorune.exe registered!  Restart the application"});
    EXPECT_TRUE(registry::systemRegistry().keyExists(registry::Root::ClassesRoot, mediadb::typelib::kProgId));
    EXPECT_EQ(f.get("Temp", "PWR"), "") << "no presets before the restart";
    // The counterpart of the normal start, which turns this same key to 1. Still finding 0 shows
    // that the start ended before it wrote the player's presets.
    EXPECT_EQ(core::ReadINI(f.folder.file("winamp.ini"), "Winamp", "minimized", core::iniText).toString(),
              "0");
}

TEST(Start, ARegistrationThatFailsIsNotReportedAsDone) {
    StartFixture f;
    f.writeSettings();
    // A database server that ends without registering itself.
    fs::remove(f.folder.path() / "vaskorune");
    // /bin/true exits with success and does nothing else, so a good exit code alone must not count
    // as a registration. The old entry has to be removed first, since create_symlink fails on an
    // existing path.
    fs::create_symlink("/bin/true", f.folder.path() / "vaskorune");
    f.start();
    EXPECT_TRUE(f.endCalled) << "ended at once";
    EXPECT_EQ(shownPrompts(f), Texts{"Vaskorune.exe could not be registered. See debug.log."});
    EXPECT_NE(f.log().find("Vaskorune.exe could not be registered: it ended without writing Vaskorune.clsDB"),
              std::string::npos)
        << f.log();
}

TEST(Start, NormalStartMakesEveryBootStepAndShowsTheMainMenu) {
    StartFixture f;
    f.registerServer();
    f.writeSettings();
    // Deliberately different from the 1 expected right after the start, so the two checks on
    // CurrentSelectID below can tell a default from the saved value.
    f.set("main", "CurrentSelectID", "3");
    f.start();
    // Fatal on purpose: the checks below reach into forms that a start which ended would have
    // closed. The log is printed as the reason.
    ASSERT_FALSE(f.ended) << f.log();
    // front() on an empty list would be undefined, but the streamed message is evaluated only when
    // the check fails, and then there is at least one prompt.
    EXPECT_TRUE(f.folder.messageBox().shown().empty()) << shownPrompts(f).front();
    // Compared as one list, so a missing, extra or reordered step fails. The optional GPS, XM and
    // scaling steps must be absent, as these settings turn none of them on.
    EXPECT_EQ(f.astart().bootItems(),
              (Texts{"Starting Drivolantix", "Checking for CDROM drives", "Initializing Database System",
                     "Validating Settings", "Setting Current Skin", "Revving Drivolantix",
                     "Loading User Settings", "Loading Main Menu", "Loading Media Browser",
                     "Loading Movie Player", "Loading Media Player", "Finished Loading"}));
    EXPECT_EQ(shell::bootForm(*f.forms).progressRange(), 14) << "the boot screen was emptied for a new bar";

    const core::Settings& s = core::settings();
    EXPECT_EQ(s.CurrentForm, core::form::kMainMenu);
    EXPECT_TRUE(f.menu().onScreen());
    EXPECT_FALSE(f.menu().Frame1.visible());
    EXPECT_TRUE(shell::bootForm(*f.forms).onScreen()) << "the black backdrop stays";
    EXPECT_FALSE(f.astart().visible());
    EXPECT_TRUE(f.menu().Timer1.enabled());
    EXPECT_TRUE(f.astart().Timer1.enabled());
    EXPECT_TRUE(s.AppReady) << "the menu was activated";
    EXPECT_EQ(f.menu().CurrentSelectID, 1) << "the first showing, before the menu is activated";
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_EQ(s.DBStatus, core::dbstatus::kInitialized);
    EXPECT_EQ(s.CDDriveLetter, "NONE") << "no optical drive";
    EXPECT_EQ(s.AudioExt,
              (Texts{"MP3", "MP2", "MP1", "CDA", "WAV", "VOC", "AU", "SND", "AIF", "AIFF", "FLAC", "OGG"}));
    EXPECT_TRUE(f.playerRunning());
    // Has to stop the test when null, because the next line dereferences it.
    ASSERT_NE(f.astart().DB_OBJ, nullptr);
    EXPECT_TRUE(f.astart().DB_OBJ->connected());

    EXPECT_EQ(f.get("Temp", "PWR"), "0");
    // These four presets must end as 1 and the seven in the next loop as 0. The key is streamed so
    // that a failure names the entry at fault.
    for (const char* key : {"minimized", "disvis", "pladv", "repeat"}) {
        EXPECT_EQ(core::ReadINI(f.folder.file("winamp.ini"), "Winamp", key, core::iniText).toString(), "1")
            << key;
    }
    for (const char* key :
         {"eq_open", "mw_open", "pe_open", "mb_open", "visplugin_autoexec", "splash", "aot"}) {
        EXPECT_EQ(core::ReadINI(f.folder.file("winamp.ini"), "Winamp", key, core::iniText).toString(), "0")
            << key;
    }
    EXPECT_TRUE(fs::exists(f.folder.path() / "kb.ini"));
    EXPECT_TRUE(fs::exists(f.folder.path() / "tags.mdb"));

    // Showing the menu again is what makes it take the saved 3 from settings.ini; the start alone
    // left it at 1.
    f.menu().ReShow();
    EXPECT_EQ(f.menu().CurrentSelectID, 3) << "the saved selection, once activated";
}

TEST(Start, BootStepsAndTheBarFollowXMGpsAndTheDrives) {
    StartFixture f;
    f.registerServer();
    f.writeSettings();
    f.set("xmpcr_tuner", "enabled", "true");
    f.set("GPS", "GPSModule", "2");
    f.set("GPS", "EXTGPSexeName", f.folder.file("kb.ini"));  // any file that exists
    // Names a drive that is not among the two added below, which forces the start to pick a
    // replacement.
    f.set("main", "CDDriveLetter", "/media/nothing/");
    f.set("main", "UseScaling", "true");
    // cdrom1 is added before cdrom0 so that discovery order and name order differ. Expecting
    // cdrom1 below then proves that the first drive found wins, not the first by name.
    f.machine.drives.add("/media/cdrom1/", drives::DriveType::Optical);
    f.machine.drives.add("/media/cdrom0/", drives::DriveType::Optical);
    f.start();
    ASSERT_FALSE(f.ended) << f.log();
    const Texts& steps = f.astart().bootItems();
    auto has = [&](const std::string& text) {
        return std::find(steps.begin(), steps.end(), text) != steps.end();
    };
    EXPECT_TRUE(has(f.folder.file("kb.ini") + " is a valid executable"));
    EXPECT_TRUE(has("Using Adaptive Font Scaling"));
    EXPECT_TRUE(has("Loading GPS System"));
    EXPECT_TRUE(has("Loading XM Control"));
    EXPECT_FALSE(has("Checking for GPS")) << "module 2 has no Destinator check";
    EXPECT_EQ(f.astart().BootCount, 16);

    const core::Settings& s = core::settings();
    EXPECT_EQ(s.CDDrives, (Texts{"/media/cdrom1/", "/media/cdrom0/"}));
    EXPECT_EQ(s.CDDriveLetter, "/media/cdrom1/") << "an unknown drive becomes the first one found";
    // Picking a replacement does not raise this flag: it stays false although the new letter
    // belongs to a drive that was found.
    EXPECT_FALSE(s.CDDriveValid);
    // The replacement is also written back to settings.ini, not just held in memory.
    EXPECT_EQ(f.get("main", "CDDriveLetter"), "/media/cdrom1/");
}

// No screen factory is passed to start(), so there is no settings screen to wait for and the start
// runs through to the menu in one go. Setup stays empty, so the next start is a first run again.
TEST(Start, FirstRunWithoutASettingsScreenGoesOnToTheMainMenu) {
    StartFixture f;
    f.registerServer();
    f.start();  // no settings.ini at all
    ASSERT_FALSE(f.ended) << f.log();
    EXPECT_TRUE(f.folder.messageBox().shown().empty()) << "a fresh file has the program's version";
    for (const char* file : {"settings.ini", "kb.ini", "winamp.ini", "debug.log"}) {
        EXPECT_TRUE(fs::exists(f.folder.path() / file)) << file;
    }
    EXPECT_EQ(f.get("main", "PlayListDir"), "/") << "filled in";
    EXPECT_EQ(f.get("main", "Setup"), "") << "still a first run";
    EXPECT_TRUE(f.menu().onScreen());
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
}

// A settings screen that records its first-run load.
struct FirstRunSettings : shell::SettingsScreen {
    // Static because the start creates the screen through a factory and later releases it, so the
    // test has no instance to ask. The value outlives each screen and must be reset before a
    // start.
    static inline bool loadedFirstRun = false;
    // Copies IsFirstRun at load time, which proves that the flag was set before the form was
    // loaded.
    void Form_Load() override {
        loadedFirstRun = IsFirstRun;
        Show();
    }
};

TEST(Start, FirstRunOpensTheSettingsScreenWhichFinishesTheStartLater) {
    StartFixture f;
    f.registerServer();
    FirstRunSettings::loadedFirstRun = false;
    // The factory is keyed by form name. Supplying one for the settings form is what splits the
    // start in two: it stops after the third boot step until FinishExecution() is called.
    f.start({{core::form::kSettings, [] { return std::make_unique<FirstRunSettings>(); }}});
    ASSERT_FALSE(f.ended) << f.log();
    EXPECT_TRUE(FirstRunSettings::loadedFirstRun);
    EXPECT_FALSE(f.menu().loaded()) << "the second half waits for the settings screen";
    EXPECT_EQ(f.astart().bootItems(),
              (Texts{"Starting Drivolantix", "Checking for CDROM drives", "Initializing Database System"}));
    EXPECT_TRUE(f.astart().Timer1.enabled());

    f.astart().FinishExecution();  // the settings screen's done button
    // The settings form is looked up only after the loop has run its pending work, and by then it
    // must be gone from the form list.
    f.loop.pumpPending();
    EXPECT_EQ(ui::forms().find(core::form::kSettings), nullptr) << "closed and released";
    EXPECT_TRUE(f.menu().onScreen());
}

TEST(Start, ASecondInstanceIsRefused) {
    StartFixture f;
    // The running instance's lock in the same runtime folder.
    io::UniqueFd first = io::tryLockFile(io::runtimeFolder() / shell::kInstanceLockFile);
    ASSERT_TRUE(first);
    f.makeForms();
    f.load();
    EXPECT_EQ(
        shownPrompts(f),
        Texts{"Drivolantix is already running, or has not finished closing out from a previous instance."});
    EXPECT_TRUE(f.ended) << "every form closed";
    EXPECT_FALSE(fs::exists(f.folder.path() / "settings.ini")) << "nothing written";
    EXPECT_FALSE(fs::exists(f.folder.path() / "debug.log"));
}

// The desktop's logical DPI (Xft.dpi) at 120: the warning, and every twips
// figure at 12 to the pixel, whatever the desktop itself reports.
TEST(Start, OneLogicalDpiDecidesTheWarningAndEveryTwipsFigure) {
    StartFixture f;
    // Set before the start so that its DPI check sees it. A twip is 1/1440 inch, so 120 DPI gives
    // 1440 / 120 = 12 twips to the pixel, where 96 DPI would give 15.
    display::ScopedLogicalDpi dpi({120, 120});
    f.registerServer();
    f.writeSettings();
    f.start();
    ASSERT_FALSE(f.ended) << f.log();
    const auto& shown = f.folder.messageBox().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Warning: Display Settings Incorrect");
    // rfind with position 0 can match only at the very beginning, so this is a prefix test and the
    // rest of the prompt is left open.
    EXPECT_EQ(shown[0].prompt.rfind("Your DPI settings for your video card are not set to 96 DPI.", 0), 0u);
    EXPECT_TRUE(f.menu().onScreen()) << "the start goes on";

    EXPECT_FLOAT_EQ(layout::PixelsToTwipsX(1), 12.0f);
    EXPECT_FLOAT_EQ(core::GetDeviceCapsValue(0, 88).toSingle(), 12.0f);
    EXPECT_EQ(core::settings().TwipsPerPixelY.toDouble(), 12.0) << "the main menu's load keeps the scale";
    EXPECT_EQ(core::settings().ScreenWidthTwips, core::settings().ScreenWidth * 12);
    // Guards the two checks that follow: with the desktop at 96, a scale taken from it would be
    // 15, so 12 can only come from the logical DPI.
    ASSERT_EQ(f.desktop.dpi(), 96) << "the desktop's own figure is another";
    layout::GetResolutions(f.desktop);
    EXPECT_EQ(core::settings().TwipsPerPixelX.toDouble(), 12.0);
    EXPECT_EQ(core::settings().TwipsPerPixelY.toDouble(), 12.0);
}

// Only the lock counts: a program whose name holds ours is no instance, and
// the start holds the lock against the next one.
TEST(Start, AProgramNamedLikeOursIsNoSecondInstance) {
    StartFixture f;
    const fs::path tool = f.folder.path() / "drivolantix-tool";
    fs::copy_file("/bin/sleep", tool);
    // A copy of sleep under the similar name, kept alive for 30 seconds so that it is still
    // running while the start looks for another instance.
    const int32_t pid = process::start({tool, {"30"}, {}, {}});
    // Waits until the process can be identified; otherwise the start could run before the
    // lookalike exists and the test would pass without proving anything.
    ASSERT_TRUE(
        process::waitUntil([&] { return process::identityOf(pid).has_value(); }, std::chrono::seconds(5)));
    f.makeForms();
    f.load();
    // Looked up again instead of assumed, since the process may have ended by itself; then there
    // is nothing to terminate.
    if (auto who = process::identityOf(pid)) {
        process::terminate(*who);
    }
    // The server is not registered here, so other boxes may appear. Only the refusal is ruled out,
    // not every prompt.
    for (const auto& prompt : shownPrompts(f)) {
        EXPECT_EQ(prompt.find("already running"), std::string::npos) << prompt;
    }
    // The fixture is still alive, so the lock taken by the start is still held and a second
    // attempt must come back empty.
    EXPECT_FALSE(io::tryLockFile(io::runtimeFolder() / shell::kInstanceLockFile));
}

TEST(Start, AnotherVersionsSettingsAreRepairedOnYesAndEndTheStartOnNo) {
    // Each answer gets a fresh fixture, so the version repaired in the first round cannot leak
    // into the second.
    for (const int answer : {ui::vbYes, ui::vbNo}) {
        StartFixture f;
        f.registerServer();
        f.writeSettings();
        f.set("main", "Version", "2.3.5");
        f.set("main", "Time1", "7:00:00 AM");
        // Must be given before start(), because the question is asked and answered inside that
        // call.
        f.folder.messageBox().answer(answer);
        f.start();
        const auto& shown = f.folder.messageBox().shown();
        // Fatal because both boxes are indexed below: the question first, then the advice that
        // depends on the answer.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].prompt,
                  "Your settings.ini file appears to be from a different version of Drivolantix.\r\n"
                  "do you want Drivolantix to try to fix this problem?");
        EXPECT_EQ(shown[0].style, ui::vbYesNo);
        if (answer == ui::vbYes) {
            EXPECT_EQ(shown[1].prompt,
                      "If you have trouble, you should run RESET.bat from the Drivolantix directory, then "
                      "re-launch.");
            EXPECT_EQ(f.get("main", "Version"), "2.3.6");
            EXPECT_EQ(f.get("main", "Time1"), "7:00:00 AM") << "nothing else is repaired";
            EXPECT_TRUE(f.menu().onScreen());
        } else {
            EXPECT_EQ(shown[1].prompt,
                      "To avoid this issue, you should run RESET.bat from the Drivolantix directory, then "
                      "re-launch.");
            EXPECT_EQ(f.get("main", "Version"), "2.3.5");
            EXPECT_TRUE(f.ended);
            EXPECT_FALSE(f.menu().loaded());
            EXPECT_FALSE(f.playerRunning()) << "the start stopped before the player";
        }
    }
}

TEST(Start, AnUnreadableClockSettingEndsTheStart) {
    StartFixture f;
    f.registerServer();
    f.writeSettings();
    // Not a time of day. The server is registered and the settings file is written, so the single
    // box expected below is the clock's own, and the start ends before the menu is loaded.
    f.set("main", "Time2", "late");
    f.start();
    ASSERT_EQ(f.folder.messageBox().shown().size(), 1u);
    EXPECT_EQ(f.folder.messageBox().shown()[0].title, "Clock settings incorrect");
    EXPECT_TRUE(f.ended);
    EXPECT_FALSE(f.menu().loaded());
}

}  // namespace
