// Filling the screen, the tabs and the status display.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "core/dbstatus.h"
#include "platform/ui/FormRegistry.h"
#include "settingsui/host/paths.h"

namespace {

using hosttest::Host;
using Texts = std::vector<std::string>;

// The rows of a drop-down as text, top to bottom, for comparing the whole list at once.
Texts items(const ui::ComboBox& c) {
    Texts out;
    for (int i = 0; i < c.ListCount(); ++i) {
        out.push_back(c.List(i));
    }
    return out;
}

// A stored drive is kept when it is in the list; otherwise the first drive found is taken, as with
// /media/dvd, which becomes /media/cdrom0. With no valid drive, or an empty first entry, the list
// holds just NONE and that becomes the choice. Opening the screen is enough to store the result in
// the file and in memory.
TEST(SettingsHost, TheDriveListOffersTheDrivesFoundAndStoresTheChoice) {
    struct Case {
        const char* what;
        bool valid;
        Texts drives;
        const char* letter;
        Texts listed;
        const char* chosen;
    };
    const Case cases[] = {
        {"no drive", false, {}, "/media/cdrom0", {"NONE"}, "NONE"},
        {"an empty first entry", true, {""}, "", {"NONE"}, "NONE"},
        {"no letter yet",
         true,
         {"/media/cdrom0", "/media/cdrom1"},
         "",
         {"/media/cdrom0", "/media/cdrom1"},
         "/media/cdrom0"},
        {"an unknown letter",
         true,
         {"/media/cdrom0", "/media/cdrom1"},
         "/media/dvd",
         {"/media/cdrom0", "/media/cdrom1"},
         "/media/cdrom0"},
        {"a known letter",
         true,
         {"/media/cdrom0", "/media/cdrom1"},
         "/media/cdrom1",
         {"/media/cdrom0", "/media/cdrom1"},
         "/media/cdrom1"},
    };
    for (const Case& c : cases) {
        Host h;
        h.set("main", "CDDriveLetter", c.letter);
        // The drives go into memory before open(), because the list is filled as the screen loads.
        core::Settings& s = core::settings();
        s.CDDriveValid = c.valid;
        s.CDDrives = c.drives;
        s.CDDriveLetter = c.letter;
        settingsui::settings& form = h.open();
        EXPECT_EQ(items(form.cboCDDrive), c.listed) << c.what;
        EXPECT_EQ(form.cboCDDrive.Text(), c.chosen) << c.what;
        EXPECT_EQ(h.get("main", "CDDriveLetter"), c.chosen) << c.what;
        EXPECT_EQ(s.CDDriveLetter, c.chosen) << c.what;
    }
}

// Each row gives the caption and the colours of three lamps: the first is red when there is no
// usable database, the second yellow while it works, the third green when it is ready. The second
// lamp is read after two ticks and must go from yellow to black, which is the blink. kCheckPoint
// changes the caption only with manualdb on, and the unknown status 7 leaves the caption alone and
// all lamps black.
TEST(SettingsHost, TheStatusDisplayFollowsTheDatabaseAndBlinksWhileItWorks) {
    const ui::Color red(255, 0, 0), green(0, 255, 0), yellow(255, 255, 0), black = ui::Color::black();
    struct Case {
        int16_t status;
        bool manualdb;
        const char* word;
        ui::Color one, twoFirst, twoSecond, three;
    };
    const Case cases[] = {
        {core::dbstatus::kDisabled, false, "Disabled", red, black, black, black},
        {core::dbstatus::kOffline, false, "Offline", red, black, black, black},
        {core::dbstatus::kCheckPoint, false, "before", black, yellow, black, black},
        {core::dbstatus::kCheckPoint, true, "CheckPoint", black, yellow, black, black},
        {core::dbstatus::kInitialized, false, "Initialized", black, yellow, black, black},
        {core::dbstatus::kRebuilding, false, "Rebuilding", black, yellow, black, black},
        {core::dbstatus::kReady, false, "Ready", black, black, black, green},
        {7, false, "before", black, black, black, black},
    };
    for (const Case& c : cases) {
        Host h;
        settingsui::settings& form = h.open();
        // The screen's own timer is stopped so that the two direct calls are the only ticks; an
        // extra one would swap the blink phase.
        form.Timer1.setEnabled(false);
        core::settings().DBStatus = c.status;
        core::settings().manualdb = c.manualdb;
        // A marker text: if it is still there after the tick, the tick did not write a caption.
        form.lblDBStatus.setCaption("before");
        form.Timer1_Timer();
        EXPECT_EQ(form.lblDBStatus.caption(), c.word) << c.status;
        EXPECT_EQ(form.Shape1.backColor(), c.one) << c.status;
        EXPECT_EQ(form.Shape2.backColor(), c.twoFirst) << c.status;
        EXPECT_EQ(form.Shape3.backColor(), c.three) << c.status;
        form.Timer1_Timer();
        EXPECT_EQ(form.Shape2.backColor(), c.twoSecond) << c.status;
    }
}

// The folders are changed in memory after the screen has opened, so the new captions can come only
// from a tick. Advancing the loop by 100 ms has to be enough for one.
TEST(SettingsHost, TheTimerRunsOnTheLoopAndWritesTheFolders) {
    Host h;
    settingsui::settings& form = h.open();
    core::settings().MediaDir = "/m";
    core::settings().PlayListDir = "/m/l";
    h.f.loop.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(form.lblMediaDir.caption(), "Current   -   /m");
    EXPECT_EQ(form.lblPlaylistDir.caption(), "Current  -  /m/l");
    EXPECT_FALSE(form.lblTime.caption().empty());
}

// Tab 4 is the appearance page and tab 7 the actions page. The old page must be gone before the
// new one loads, which the shared log shows by its order. Tab 1 has no page: the screen's own
// frames return, currentPage() is null and CurrentForm names the settings screen again.
TEST(SettingsHost, ATabChangeUnloadsThePageShownBeforeTheNextLoads) {
    Host h;
    settingsui::settings& form = h.open();
    form.TabStrip1.setSelectedItem(4);
    EXPECT_FALSE(form.frmDirs.visible());
    ASSERT_NE(form.currentPage(), nullptr);
    EXPECT_TRUE(form.currentPage()->onScreen());
    form.TabStrip1.setSelectedItem(7);
    EXPECT_EQ(h.calls.log,
              (Texts{"settingsAppearance load", "settingsAppearance unload", "settingsActions load"}));
    EXPECT_EQ(core::settings().CurrentForm, core::form::kSettingsActions);

    form.TabStrip1.setSelectedItem(1);
    EXPECT_EQ(h.calls.log.back(), "settingsActions unload");
    EXPECT_EQ(core::settings().CurrentForm, core::form::kSettings);
    EXPECT_TRUE(form.frmDirs.visible() && form.frmDatabase.visible() && form.frmExtensions.visible());
    EXPECT_EQ(form.currentPage(), nullptr);
}

// Selecting a tab whose screen cannot be created must not fail. The frames of tab 1 are hidden all
// the same, there is no current page, and the log names the screen that was wanted.
TEST(SettingsHost, ATabWithoutItsPageShowsAnEmptyAreaAndSaysSo) {
    Host h;
    settingsui::settings& form = h.open();
    form.TabStrip1.setSelectedItem(3);
    EXPECT_EQ(form.currentPage(), nullptr);
    EXPECT_FALSE(form.frmDirs.visible());
    EXPECT_NE(h.log().find("The screen settingsKeyboard is not available"), std::string::npos);
}

TEST(SettingsHost, TheUnloadMembersLetThePageGo) {
    Host h;
    settingsui::settings& form = h.open();
    form.TabStrip1.setSelectedItem(4);
    form.UnloadAppearanceForm();
    // Lets work queued by the unload run before the form registry is checked.
    h.f.loop.pumpPending();
    EXPECT_EQ(ui::forms().find(core::form::kSettingsAppearance), nullptr);
    EXPECT_EQ(core::settings().CurrentForm, core::form::kSettings);
    // If the screen still remembered the page, this change would log a second unload; the log must
    // hold exactly one.
    form.TabStrip1.setSelectedItem(7);  // nothing left to unload
    EXPECT_EQ(h.calls.log,
              (Texts{"settingsAppearance load", "settingsAppearance unload", "settingsActions load"}));
}

TEST(SettingsHost, AsTheShellTheProgramCannotBeLeftWithExitApp) {
    Host h;
    // Written before open(), since the screen compares the shell entry with the program's own path
    // while it loads. A match ticks the box, disables Exit App and fills UseAsShell.
    core::WriteINI(settingsui::systemIniFile(), "boot", "shell", settingsui::ownProgramPath());
    settingsui::settings& form = h.open();
    EXPECT_EQ(form.chkbxMakeDXdefaultShell.Value(), 1);
    EXPECT_FALSE(form.bExitApp.enabled());
    EXPECT_EQ(form.UseAsShell, settingsui::ownProgramPath());
    // Unticking the box writes at once, without Done, and puts explorer.exe back as the shell.
    form.chkbxMakeDXdefaultShell.setValue(0);
    EXPECT_EQ(core::ReadINI(settingsui::systemIniFile(), "boot", "shell", core::iniText).toString(),
              "explorer.exe");
}

}  // namespace
