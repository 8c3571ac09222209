// Done, Exit App and the first run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "HostFixture.h"
#include "core/dbstatus.h"
#include "core/winamp.h"
#include "platform/event/Timer.h"
#include "platform/io/UnixSocket.h"
#include "platform/ipc/Endpoint.h"
#include "platform/ui/FormRegistry.h"
#include "playerlink/protocol.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"
#include "support/WidgetDriver.h"

namespace {

using hosttest::Host;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// Each refused tap adds one to exitRefusals() and leaves the screen loaded, so three taps give 3.
// With the database ready the same button unloads every form and resets CurrentSelectID to 0 in
// the file.
TEST(SettingsExit, ExitAppIsRefusedWhileTheDatabaseIsRebuildingOnly) {
    Host h;
    settingsui::settings& form = h.open();
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    for (int i = 0; i < 3; ++i) {
        widgetdriver::tap(form.bExitApp);
    }
    EXPECT_EQ(form.exitRefusals(), 3);
    EXPECT_EQ(form.lblSettingsTopInfo.caption(), "Please wait for the database to finish.");
    EXPECT_TRUE(form.loaded());

    core::settings().DBStatus = core::dbstatus::kReady;
    widgetdriver::tap(form.bExitApp);
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(ui::forms().anyLoaded());
    EXPECT_EQ(h.get("main", "CurrentSelectID"), "0");
}

// Adds a day and a night skin to the Host. The base constructor has made the folder by now, and
// the names go into the file before a test calls open().
struct Leaving : Host {
    Leaving() {
        // A second skin for the night, sharing the day skin's pictures.
        const fs::path skins = f.folder.path() / "skins";
        fs::copy_file(skins / "Zoveze.skn", skins / "Nacht.skn");
        fs::create_directory_symlink(skins / "Zoveze", skins / "Nacht");
        set("main", "CurrentSkin", "Zoveze.skn");
        set("main", "CurrentNTSkin", "Nacht.skn");
    }
};

// The day skin applies from Time1 up to, but not including, Time2: 7:00 is already day and 19:00
// already night. The day does not wrap past midnight. With Time1 at 7 PM and Time2 at 7 AM, 23:00
// is after Time1 but not before Time2, so it gets the night skin, as noon does.
TEST(SettingsDone, TheSkinFollowsTheTimeOfDay) {
    struct Case {
        const char* time1;
        const char* time2;
        int hour, minute;
        const char* skin;
    };
    const Case cases[] = {
        {"7:00:00 AM", "7:00:00 PM", 12, 0, "Zoveze.skn"}, {"7:00:00 AM", "7:00:00 PM", 19, 0, "Nacht.skn"},
        {"7:00:00 AM", "7:00:00 PM", 5, 0, "Nacht.skn"},   {"7:00:00 AM", "7:00:00 PM", 7, 0, "Zoveze.skn"},
        {"7:00:00 PM", "7:00:00 AM", 12, 0, "Nacht.skn"},  {"7:00:00 PM", "7:00:00 AM", 23, 0, "Nacht.skn"},
    };
    for (const Case& c : cases) {
        Leaving h;
        h.set("main", "Time1", c.time1);
        h.set("main", "Time2", c.time2);
        // The clock is set before the screen opens, so loading and leaving see the same time of
        // day.
        h.f.folder.setWallTime(testsupport::ProgramFolder::localTime(2005, 3, 7, c.hour, c.minute, 0));
        settingsui::settings& form = h.open();
        widgetdriver::tap(form.donebutton);
        EXPECT_EQ(core::settings().ActiveSkin, c.skin) << c.hour << ":" << c.minute << " " << c.time1;
    }
}

// Leaving with Done while a page is open must unload that page first, then run the reload. The
// four basic boot items come in a fixed order, and the XM and GPS items follow them when those
// modules are switched on in the file.
TEST(SettingsDone, DoneStoresTheOpenPageAndReloadsTheScreens) {
    struct Case {
        bool xm;
        int16_t gps;
        Texts items;
    };
    const Texts four{"Reloading Main Menu", "Reloading Media Browser", "Reloading Movie Player",
                     "Reloading Media Player"};
    Texts withBoth = four;
    withBoth.push_back("Loading XM Control");
    withBoth.push_back("Loading GPS System");
    const Case cases[] = {{false, 0, four}, {true, 1, withBoth}};
    for (const Case& c : cases) {
        Leaving h;
        h.set("xmpcr_tuner", "enabled", c.xm ? "true" : "false");
        h.set("GPS", "GPSModule", std::to_string(c.gps));
        // The navigation program was adopted before the visit; unloading
        // the screen asked it to close.
        shell::GpsScreen* gps = nullptr;
        if (c.gps != 0) {
            gps = dynamic_cast<shell::GpsScreen*>(h.forms->create(core::form::kGps));
            // A made-up handle that is not zero, so the zero expected at the end can come only
            // from the reload.
            gps->GPSHwnd = 0x700;
        }
        settingsui::settings& form = h.open();
        form.TabStrip1.setSelectedItem(4);
        widgetdriver::tap(form.donebutton);
        // Entry 0 of the log is the page's load from selecting tab 4, so its unload has to be
        // entry 1.
        EXPECT_EQ(h.calls.log.at(1), "settingsAppearance unload") << "stored before the reload";
        EXPECT_EQ(shell::startForm(*h.forms).bootItems(), c.items);
        EXPECT_FALSE(form.loaded());
        EXPECT_TRUE(shell::menuForm(*h.forms).onScreen());
        EXPECT_TRUE(shell::menuForm(*h.forms).tmrSettingsReload.enabled());
        EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
        // The navigation screen is loaded again only when the GPS module is on.
        EXPECT_EQ(ui::forms().find(core::form::kGps) != nullptr, c.gps != 0);
        if (gps != nullptr) {
            EXPECT_EQ(gps->GPSHwnd, 0) << "the next Navigation starts the program";
        }
    }
}

// The player's old window may take a while to close; starting the player
// while it is there would do nothing.
TEST(SettingsDone, ThePlayerIsStartedAgainOnceItsOldWindowHasGone) {
    using std::chrono::milliseconds;
    // Bounds for the wait inside the tap, measured on the fixture's clock. A window that closes
    // after 1500 ms must end the wait after that but before 5000 ms, so closing cuts it short. One
    // that never closes holds it for at least 5000 ms and less than 6000 ms, which shows that Done
    // gives up and goes on.
    struct Case {
        int closesAfterMs;  // 0: never
        milliseconds atLeast, below;
    };
    const Case cases[] = {{1500, milliseconds(1500), milliseconds(5000)},
                          {0, milliseconds(5000), milliseconds(6000)}};
    for (const Case& c : cases) {
        Leaving h;
        // A runtime folder of the test's own, named in the environment before the Winamp object
        // and the endpoint are created, as both follow it.
        const fs::path run = h.f.folder.path() / "run";
        fs::create_directory(run);
        fs::permissions(run, fs::perms::owner_all);
        ::setenv(io::kRuntimeFolderVariable, run.c_str(), 1);
        shell::startForm(*h.forms).clsWinamp = std::make_unique<core::cWinamp>(h.f.loop);
        // Plays the old player window. Its handler answers 0 and does nothing else, so a request
        // to close has no effect and the endpoint goes away only when the timer below resets it.
        auto old = std::make_unique<ipc::Endpoint>(h.f.loop, dxamp::kWindowClass,
                                                   [](const ipc::Message&) { return 0; });
        event::Timer closes(h.f.loop, [&] { old.reset(); });
        closes.setInterval(c.closesAfterMs);
        // With 0 the timer stays off and the endpoint lasts until the test drops it.
        closes.setEnabled(c.closesAfterMs > 0);
        settingsui::settings& form = h.open();
        const auto start = h.f.clock.now();
        widgetdriver::tap(form.donebutton);
        const auto waited = h.f.clock.now() - start;
        EXPECT_GE(waited, c.atLeast) << c.closesAfterMs;
        EXPECT_LT(waited, c.below) << c.closesAfterMs;
        // Both go before the variable is unset and while the loop in h still exists. In the timed
        // case the endpoint is already gone and this does nothing.
        old.reset();
        shell::startForm(*h.forms).clsWinamp.reset();
        ::unsetenv(io::kRuntimeFolderVariable);
    }
}

// Walks through a complete first run. The folder answers are used in order, media first and
// playlists second, and both folders exist on disk. Just two boxes appear, the welcome and the
// database notice, so choosing valid folders raises no warning.
TEST(SettingsFirstRun, TheFirstRunAsksForTheFoldersAndRequestsAPass) {
    Host h;
    h.set("main", "Setup", "false");
    core::settings().Setup = false;
    const std::string media = (h.f.folder.path() / "Music").string();
    fs::create_directories(media + "/lists");
    h.dialogs.answerFolder(media);
    h.dialogs.answerFolder(media + "/lists");
    // instance() hands over the screen before it is loaded, unlike the create() behind open().
    // IsFirstRun has to be set in between, because Load() acts on it.
    shell::SettingsScreen* screen =
        dynamic_cast<shell::SettingsScreen*>(h.forms->instance(core::form::kSettings));
    ASSERT_NE(screen, nullptr);
    screen->IsFirstRun = true;
    screen->Load();
    auto& form = dynamic_cast<settingsui::settings&>(*screen);

    ASSERT_EQ(h.box().shown().size(), 2u);
    EXPECT_EQ(h.box().shown()[0].prompt.rfind("Welcome to Drivolantix.", 0), 0u);
    EXPECT_EQ(h.box().shown()[1].prompt,
              "Drivolantix will now update the database.\r\nThis may take a few minutes.");
    EXPECT_EQ(h.get("main", "MediaDir"), media);
    EXPECT_EQ(h.get("main", "PlaylistDir"), media + "/lists");
    EXPECT_EQ(h.get("main", "Setup"), "true") << "before Done";
    EXPECT_TRUE(core::settings().UpdateDBRequested);
    EXPECT_FALSE(form.donebutton.enabled()) << "until the pass ends";
    // Done waits for the pass, but the user can still leave the program.
    EXPECT_TRUE(form.bExitApp.enabled());
    EXPECT_TRUE(form.onScreen());
}

// Cancel on the second box ends the program from inside Load(), which the test support turns into
// an exception. Setup must still be false in the file, whereas a completed first run stores true.
TEST(SettingsFirstRun, CancellingTheFolderWarningEndsTheProgramAtOnce) {
    Host h;
    h.set("main", "Setup", "false");
    h.set("main", "MediaDir", "");
    core::settings().Setup = false;
    h.box().answer(ui::vbOK);      // welcome
    h.box().answer(ui::vbCancel);  // the folder warning
    auto* screen = dynamic_cast<shell::SettingsScreen*>(h.forms->instance(core::form::kSettings));
    screen->IsFirstRun = true;
    EXPECT_THROW(screen->Load(), testsupport::ProgramEnded);
    EXPECT_EQ(h.get("main", "Setup"), "false");
}

}  // namespace
