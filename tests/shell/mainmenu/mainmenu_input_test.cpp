// The main menu's selection and input on the shipped skin, and what its
// icons hand over to the other screens.
#include <gtest/gtest.h>

#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "layout/skinfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/MenuFunctions.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using testsupport::Calls;
using testsupport::MenuFixture;
using Texts = std::vector<std::string>;

// The tiles of the shipped skin at 800 x 480, in icon order.
constexpr ui::Rect kTiles[] = {{20, 48, 250, 396},  {270, 48, 170, 198},  {440, 48, 170, 198},
                               {610, 48, 170, 198}, {270, 246, 170, 198}, {440, 246, 170, 198},
                               {610, 246, 170, 198}};

// The menu shown as ReShow shows it, after its first activation.
struct Menu {
    // The arguments for forms use calls, and the menu reference is looked up in forms, so the
    // order of the members below matters. Without screens the set has the shell's own forms only.
    explicit Menu(bool withScreens = true)
        : forms(f.loop, shell::withShellForms(withScreens ? fakeScreens(calls) : shell::ScreenFactories{})) {
        layout::LoadSkin();
        menu.Load();
        core::settings().AppReady = true;
        // These screens exist before the menu hands over, which the accessors in Dispatch rely on.
        // Settings is left out on purpose: the corner test tells whether the menu opened it by
        // whether the form can be found.
        for (const char* name :
             {core::form::kLibrary, core::form::kAudioPlayer, core::form::kVideoPlayer, core::form::kGps}) {
            forms.create(name);
        }
        menu.ReShow();
        // Runs what showing the menu has queued, so that a test starts from a settled state.
        f.loop.pumpPending();
    }

    // The selected picture's accent ring is lit on the tile, as the menu
    // draws it, also under a screen that has taken over since.
    bool lit(int icon) {
        // Painting into an image of its own makes the result independent of what the desktop
        // shows. The probe lies 6 pixels inside the left edge at half height, at (26, 246) for
        // icon 1, and counts as lit when blue is above 150 and green above 100.
        ui::Image drawn(menu.width(), menu.height());
        ui::Canvas canvas(drawn);
        menu.paint(canvas);
        const ui::Rect& t = kTiles[icon - 1];
        const ui::Color c = drawn.pixel(t.x + 6, t.y + t.height / 2);
        return c.blue() > 150 && c.green() > 100;
    }
    int litTiles() {
        int count = 0;
        for (int k = 1; k <= 7; ++k) {
            count += lit(k) ? 1 : 0;
        }
        return count;
    }
    void key(int code, int shift = 0) { f.desktop.keyDown(code, shift); }
    void touch(ui::Point p) {
        f.desktop.mouseDown(p, ui::vbLeftButton, 0);
        f.desktop.mouseUp(p, ui::vbLeftButton, 0);
    }
    // Reads the file and not the settings in memory, so it shows what the menu has really saved.
    std::string setting(const char* key) {
        return core::ReadINI(f.folder.file("settings.ini"), "main", key, core::iniText).toString();
    }

    // Members are destroyed in reverse order: the forms go first, while the log their fakes refer
    // to and the event loop and desktop still exist.
    MenuFixture f;
    Calls calls;
    shell::FormSet forms;
    shell::drivolantix& menu = shell::menuForm(forms);
};

TEST(MainMenuInput, ArrowKeysAndTheWheelFollowTheNeighbours) {
    Menu m;
    ASSERT_EQ(m.menu.CurrentSelectID, 1) << "the skin's itemindex";
    EXPECT_TRUE(m.lit(1));
    EXPECT_EQ(m.litTiles(), 1);
    // A key of 0 marks a wheel step.
    struct Step {
        int key;
        int wheel;
        int selected;
    };
    // Each step starts from the selection the one before left: right twice goes from 1 over 2 to
    // 3, down to 6, left to 5, up to 2. For the wheel only the sign counts: -120 goes one icon
    // down from 2 to 5, 3 goes one up again, and 0 stays. Where there is no neighbour the
    // selection does not move.
    const Step steps[] = {
        {ui::vk::Right, 0, 2},
        {ui::vk::Right, 0, 3},
        {ui::vk::Down, 0, 6},
        {ui::vk::Left, 0, 5},
        {ui::vk::Up, 0, 2},
        {ui::vk::Up, 0, 2} /* no neighbour */,
        {ui::vk::Left, 0, 1},
        {ui::vk::Left, 0, 1},
        {0, -1, 1} /* none below the big tile */,
        {ui::vk::Right, 0, 2},
        {0, -120, 5},
        {0, 3, 2},
        {0, 0, 2},
    };
    for (const Step& s : steps) {
        if (s.key != 0) {
            m.key(s.key);
        } else {
            m.f.desktop.mouseWheel(s.wheel);
        }
        m.f.loop.pumpPending();
        EXPECT_EQ(m.menu.CurrentSelectID, s.selected) << "key " << s.key << " wheel " << s.wheel;
        EXPECT_TRUE(m.lit(s.selected)) << s.selected;
        EXPECT_EQ(m.litTiles(), 1);
    }
    // Running into an edge without a neighbour must not raise a message either.
    EXPECT_TRUE(m.f.folder.messageBox().shown().empty());
}

TEST(MainMenuInput, ATouchSelectsTheIconAndRunsItsFunction) {
    Menu m;
    const ui::Rect video = kTiles[2];
    // The middle of tile 3, at (525, 147).
    m.touch({video.x + video.width / 2, video.y + video.height / 2});
    EXPECT_EQ(m.menu.CurrentSelectID, 3);
    EXPECT_TRUE(m.lit(3));
    EXPECT_EQ(m.menu.choose, shell::menufunction::kVideoPlayer);
    // No video queue: the library takes over, the menu's state saved first.
    EXPECT_EQ(m.calls.log, Texts{"playlists.ReShow"});
    // Read from the file, so the selection was written and not just changed in memory.
    EXPECT_EQ(m.setting("CurrentSelectID"), "3");
    EXPECT_FALSE(m.menu.Timer1.enabled()) << "the clock stops while another screen is in front";
}

TEST(MainMenuInput, AnIconWhoseScreenDoesNotExistYetLogsAndStays) {
    Menu m(false);
    // The selection moves first, then Return runs that icon's function, which asks for the
    // library. As no factory provides it, the menu logs this and remains the current form with its
    // clock running.
    m.key(ui::vk::Right);
    m.key(ui::vk::Return);
    EXPECT_EQ(m.menu.CurrentSelectID, 2);
    EXPECT_NE(m.f.folder.read("debug.log").find("The screen playlists is not available"), std::string::npos);
    EXPECT_TRUE(m.menu.Timer1.enabled());
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
}

TEST(MainMenuInput, NumbersTheSkinDoesNotHaveFallBackToTheFirstIcon) {
    MenuFixture f;
    // The skin has two icons, so neither the saved 12 nor the right neighbour 9 below names one.
    f.folder.write("settings.ini", "[main]\r\nCurrentSelectID=12\r\n");
    // One icon whose right neighbour does not exist.
    f.folder.write(
        "skins/Few.skn",
        "[IconNames]\nNames=One Two\n[DMFS]\nitemindex=2\n"
        "[One]\nicontop=0.1\niconleft=0.1\niconheight=0.3\niconwidth=0.3\nfunction=2\nof_right=9\n"
        "[Two]\nicontop=0.1\niconleft=0.5\niconheight=0.3\niconwidth=0.3\nfunction=3\nof_left=1\n");
    core::settings().ActiveSkin = "Few.skn";
    shell::FormSet forms(f.loop, shell::withShellForms());
    shell::drivolantix& menu = shell::menuForm(forms);
    menu.Load();
    core::settings().AppReady = true;
    menu.ReShow();
    // The saved 12 wins over the skin's itemindex of 2 and is then rejected, so the result is the
    // first icon and not the skin's choice.
    EXPECT_EQ(menu.CurrentSelectID, 1) << "the saved 12";
    f.desktop.keyDown(ui::vk::Right, 0);
    // The key does take the neighbour 9, which falls back to 1, so the selection seems not to have
    // moved.
    EXPECT_EQ(menu.CurrentSelectID, 1) << "the neighbour 9";
    EXPECT_TRUE(menu.onScreen());
    EXPECT_TRUE(f.folder.messageBox().shown().empty()) << "no fatal report";
}

TEST(MainMenuInput, AltF4QuitsAndEscapeBringsTheMouseBack) {
    Menu m;
    // The cursor and the setting are both put into the hidden state first, so that Escape has to
    // change both.
    m.f.desktop.setCursorVisible(false);
    core::settings().hidemouse = true;
    m.key(ui::vk::Escape);
    EXPECT_TRUE(m.f.desktop.cursorVisible());
    EXPECT_FALSE(core::settings().hidemouse);
    EXPECT_EQ(m.setting("hidemouse"), "false");
    EXPECT_TRUE(m.menu.loaded());

    // Function keys have consecutive codes, so F1 + 3 is F4.
    m.key(ui::vk::F1 + 3);
    EXPECT_TRUE(m.menu.loaded()) << "F4 alone is not mapped";
    m.key(ui::vk::F1 + 3, ui::vbAltMask);
    EXPECT_FALSE(m.menu.loaded());
    // Quitting stores 0, whereas handing over to another screen stores the selected icon.
    EXPECT_EQ(m.setting("CurrentSelectID"), "0");
}

TEST(MainMenuInput, TheCleanMenusCornersQuitOpenTheSettingsAndDim) {
    struct Case {
        ui::Point at;
        const char* what;
    };
    // The points are the outermost pixels of three corners of the 800 x 480 screen. The last one,
    // at y 20, lies above the tiles, which begin at 48, and must do nothing.
    const Case cases[] = {
        {{799, 0}, "quit"}, {{0, 479}, core::form::kSettings}, {{799, 479}, "dim"}, {{400, 20}, "nothing"}};
    for (const Case& c : cases) {
        // A new menu for each case, because quitting unloads it and dimming would carry over into
        // the next.
        Menu m;
        core::settings().CleanMenu = true;
        // With these pictures hidden, a corner has to be recognised by the position of the touch.
        m.menu.Image1.setVisible(false);
        m.menu.Image2.setVisible(false);
        m.menu.Image3.setVisible(false);
        m.touch(c.at);
        const std::string what = c.what;
        EXPECT_EQ(m.menu.loaded(), what != "quit") << what;
        EXPECT_EQ(ui::forms().find(core::form::kSettings) != nullptr, what == core::form::kSettings) << what;
        EXPECT_EQ(shell::startForm(m.forms).DimStatus(), what == "dim") << what;
        // The settings are global and the fixture does not reset this one, so it is put back for
        // the tests that follow.
        core::settings().CleanMenu = false;
    }
}

// --- What the icons hand over ---

struct Dispatch : Menu {
    // Runs the function with the icon that has it selected.
    void run(int function) {
        // Giving icon 1 the wanted number lets a test run any function, even one the skin has on
        // no icon. The log is cleared before the run, so afterwards it holds the calls of this run
        // alone.
        menu.MenuIcon[1]->LoadedFunction = std::to_string(function);
        menu.CurrentSelectID = 1;
        calls.log.clear();
        menu.runok(false);
    }
    // Dereferences without a check, so the screen must already have been created, as the
    // constructor of Menu does.
    shell::AudioPlayerScreen& audio() {
        return *shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    }
    shell::VideoPlayerScreen& video() {
        return *shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer);
    }
    shell::LibraryScreen& library() { return *shell::formNamed<shell::LibraryScreen>(core::form::kLibrary); }
    // The menu reads these values from the file when a function runs, so a write between two runs
    // affects the second.
    void write(const char* section, const char* key, const std::string& value) {
        core::WriteINI(f.folder.file("settings.ini"), section, key, value);
    }
};

TEST(MainMenuDispatch, AudioResumesOnlyWithItsDisc) {
    struct Case {
        int32_t savedSerial;
        bool disc;        // a disc in the drive
        uint32_t serial;  // the disc's serial
        bool resumes;
    };
    // A saved serial of -1 or 0 stands for no disc, and the queue resumes whatever the drive
    // holds. With 1234 the drive must hold the disc with that serial; another disc (99) or an
    // empty drive leads to the library.
    const Case cases[] = {{-1, false, 0, true},
                          {0, false, 0, true},
                          {1234, true, 1234, true},
                          {1234, true, 99, false},
                          {1234, false, 0, false}};
    for (const Case& c : cases) {
        Dispatch d;
        core::settings().MediaDir = d.f.folder.path().string();
        core::settings().CDDriveLetter = "/media/cdrom0/";
        d.f.machine.drives.add("/media/cdrom0/", drives::DriveType::Optical, c.serial, c.disc);
        // The queue must have content, or the menu would go to the library whatever the serial
        // says.
        d.f.folder.write("dx_audio.m3u", "/music/a.mp3\n");
        d.write("audio_player", "currenttrack", "4");
        d.write("audio_player", "volumeserial", std::to_string(c.savedSerial));
        d.write("audio_player", "CurrentPosition", "93");
        d.write("audio_player", "currentplaylist", "Road trip");
        d.run(1);
        ASSERT_EQ(d.calls.log, Texts{c.resumes ? "playmp3.ReShow" : "playlists.ReShow"}) << c.savedSerial;
        if (c.resumes) {
            shell::AudioPlayerScreen& a = d.audio();
            EXPECT_TRUE(a.ResumePlaying);
            EXPECT_EQ(a.CurrentPosition, 93);
            EXPECT_EQ(a.MediaType, shell::mediatype::kPlayerProgram);
            EXPECT_EQ(a.VolumeSerial, c.savedSerial);
            EXPECT_TRUE(a.DidSwitchPlaylist);
            EXPECT_EQ(a.PlaylistTitle, "Road trip");
            // The track is stored one lower than the screen counts: the 4 written above arrives as
            // 5.
            EXPECT_EQ(a.TrackNo, 5);
            EXPECT_EQ(a.PlaylistFile, d.f.folder.file("dx_audio.m3u"));
        } else {
            // The fallback also points the library at the media folder.
            EXPECT_EQ(d.library().Mode, shell::librarymode::kMediaBrowser);
            EXPECT_EQ(core::settings().CurrentBrowseDir, core::settings().MediaDir);
        }
    }
}

TEST(MainMenuDispatch, AnEmptyOrMissingQueueAndNoneFoldersFallBack) {
    Dispatch d;
    core::settings().MediaDir = "/music";
    d.run(1);
    EXPECT_EQ(d.calls.log, Texts{"playlists.ReShow"}) << "no queue";
    d.f.folder.write("dx_audio.m3u", "");
    d.run(1);
    EXPECT_EQ(d.calls.log, Texts{"playlists.ReShow"}) << "empty queue";
    // Without a queue the menu would turn to the library, but the folder name none closes that way
    // too, so no screen is called.
    core::settings().PlayListDir = "none";
    d.run(1);
    EXPECT_TRUE(d.calls.log.empty()) << "a library folder of none leaves the menu where it is";
}

TEST(MainMenuDispatch, VideoResumesTheQueueOrTheDvd) {
    Dispatch d;
    // No dx_video.m3u is written in this test, so the DVD flag alone is what makes the menu
    // resume. Without it a missing queue leads to the library, as the touch test shows.
    d.write("video_player", "PlayDVD", "true");
    d.write("video_player", "volumeserial", "-1");
    d.write("video_player", "CurrentPosition", "600");
    d.run(3);
    ASSERT_EQ(d.calls.log, Texts{"playmovie.ReShow"});
    EXPECT_TRUE(d.video().PlayDVD);
    // Like the audio track, the list position is one higher than the stored number.
    EXPECT_EQ(d.video().Listpos, 1) << "SelectedMovie 0";
    EXPECT_EQ(d.video().CurrentPosition, 600);
    EXPECT_TRUE(d.video().ResumePlaying);
    EXPECT_EQ(d.video().PlaylistFilename, d.f.folder.file("dx_video.m3u"));

    // A serial of 0 is no disc either; one of a disc not in the drive falls back.
    d.write("video_player", "volumeserial", "0");
    d.run(3);
    EXPECT_EQ(d.calls.log, Texts{"playmovie.ReShow"});
    EXPECT_EQ(d.video().VolumeSerial, 0);
    // The test adds no drive, so a disc with serial 1234 cannot be found.
    d.write("video_player", "volumeserial", "1234");
    d.run(3);
    EXPECT_EQ(d.calls.log, Texts{"playlists.ReShow"});
}

// The library lists the programs of a list in any letter case: the menu opens it too.
TEST(MainMenuDispatch, TheProgramListIsFoundInAnyLetterCase) {
    // Each name gets a program folder of its own, so the second cannot be found through the first.
    for (const char* name : {"Apps.lst", "APPS.LST"}) {
        Dispatch d;
        d.f.folder.write(name, "x\n");
        d.run(4);
        EXPECT_EQ(d.calls.log, Texts{"playlists.ReShow"}) << name;
        // No message in the clock bar means the list was found, not that the menu complained and
        // opened the library anyway.
        EXPECT_FALSE(d.menu.ClockMessageShown) << name;
    }
}

TEST(MainMenuDispatch, AppsRadioAndGpsByTheirSettings) {
    Dispatch d;
    core::Settings& s = core::settings();
    // There is no apps.lst yet, so the menu explains itself in the clock bar and calls no screen.
    // Once the file exists the same function opens the library.
    d.run(4);
    EXPECT_TRUE(d.calls.log.empty());
    EXPECT_EQ(d.menu.ClockBar.caption(), "You must first configure external app support.");
    EXPECT_TRUE(d.menu.ClockMessageShown);
    d.f.folder.write("apps.lst", "x\n");
    d.run(4);
    EXPECT_EQ(d.calls.log, Texts{"playlists.ReShow"});
    EXPECT_EQ(d.library().Mode, shell::librarymode::kExternalPrograms);

    d.run(5);
    EXPECT_EQ(d.menu.ClockBar.caption(), "You must first configure your radio.");
    s.DlinkEnabled = true;
    // 107.9 is accepted. A frequency out of range is not moved to the nearer end: 108 becomes 87.7
    // just as 87.6 and an empty entry do.
    for (const auto& [stored, tuned] : std::vector<std::pair<std::string, double>>{
             {"107.9", 107.9}, {"108", 87.7}, {"87.6", 87.7}, {"", 87.7}}) {
        d.write("dlink_tuner", "currentfreq", stored);
        d.run(5);
        EXPECT_EQ(d.calls.log, Texts{"playmp3.ReShow"});
        EXPECT_EQ(d.audio().Freq, tuned) << stored;
        // The corrected frequency is also written back, so after a stored 108 the file says 87.7,
        // while a valid entry keeps its text.
        EXPECT_EQ(core::ReadINI(d.f.folder.file("settings.ini"), "dlink_tuner", "currentfreq", core::iniText)
                      .toString(),
                  tuned == 87.7 ? "87.7" : stored);
        EXPECT_EQ(d.audio().MediaType, shell::mediatype::kFmRadio);
        EXPECT_EQ(d.audio().PlaylistTitle, "D-Link FM Radio");
        EXPECT_EQ(d.audio().PlaylistFile, d.f.folder.file("presets.lst"));
    }
    // The D-Link radio stays enabled from above, so from here firstradiotype decides between the
    // two.
    s.XMEnabled = true;
    d.write("main", "firstradiotype", "2");
    d.run(5);
    EXPECT_TRUE(d.calls.log.empty()) << "both radios and type 2: nothing";
    d.write("main", "firstradiotype", "1");
    // A preset list of blanks counts as none, so the playlist file stays empty and no switch of
    // playlist is reported.
    d.write("xmpcr_tuner", "PresetList", "   ");
    d.run(5);
    EXPECT_EQ(d.calls.log, Texts{"playmp3.ReShow"});
    EXPECT_EQ(d.audio().MediaType, shell::mediatype::kXmRadio);
    EXPECT_EQ(d.audio().PlaylistTitle, "XM Satellite Radio");
    EXPECT_EQ(d.audio().PlaylistFile, "");
    EXPECT_FALSE(d.audio().DidSwitchPlaylist);

    d.run(6);
    EXPECT_EQ(d.menu.ClockBar.caption(), "You have no GPS module configured");
    s.GPSModule = 1;
    d.run(6);
    // The order matters: the GPS screen is shown in mode 0 first and its status drawn afterwards.
    EXPECT_EQ(d.calls.log, (Texts{"frmGPS.ReShow 0", "frmGPS.ReDrawStatus"}));

    d.run(8);
    EXPECT_TRUE(d.calls.log.empty()) << "an unknown function only flashes";
    // This calls runok directly, because run would fill in a function again.
    d.menu.MenuIcon[1]->LoadedFunction.clear();
    d.menu.runok(false);
    // The message box keeps its record for the whole test, so a single entry also shows that none
    // of the runs above raised one.
    ASSERT_EQ(d.f.folder.messageBox().shown().size(), 1u);
    EXPECT_EQ(d.f.folder.messageBox().shown()[0].prompt,
              "Someone didn't set the function for this button when they created this skin!");
}

TEST(MainMenuDispatch, PowerActsByTheShutDownMode) {
    {
        Dispatch d;
        core::settings().ShutDownMode = 1;
        // The 4 is in the file only, as run selects icon 1 in memory. Finding 4 afterwards shows
        // that hibernating leaves the saved selection alone.
        d.write("main", "CurrentSelectID", "4");
        d.run(7);
        EXPECT_EQ(d.f.machine.power.actions, Texts{"hibernate forced"});
        EXPECT_EQ(d.setting("CurrentSelectID"), "4");
        EXPECT_TRUE(d.menu.loaded()) << "the menu stays";
    }
    {
        Dispatch d;
        core::settings().ShutDownMode = 0;
        d.run(7);
        EXPECT_EQ(d.f.machine.power.actions, Texts{"poweroff forced"});
        // Powering off is a quit: the selection is stored as 0, as with Alt+F4, and the menu and
        // all other forms are unloaded.
        EXPECT_EQ(d.setting("CurrentSelectID"), "0");
        EXPECT_FALSE(d.menu.loaded());
        EXPECT_FALSE(ui::forms().anyLoaded()) << "the program ends";
    }
}

}  // namespace
