// The bar and its menu: the slides, the held volume buttons, the pause
// picture, the disc door, home, GPS, the radio and resume buttons, and the
// shutdown notice.
#include <gtest/gtest.h>

#include <chrono>

#include "LibraryFixture.h"
#include "RecordingPlayers.h"
#include "core/ini.h"
#include "core/volume.h"
#include "platform/ui/Form.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::LibraryFixture;
using Calls = std::vector<std::string>;

// The audio player, also noting what the radio and resume buttons ask.
struct AudioPlayer : testsupport::RecordingAudioPlayer {
    // Hands the same list to the base and keeps it for the overrides here, so calls recorded by
    // either stand in one sequence and their order can be checked.
    explicit AudioPlayer(Calls& calls) : RecordingAudioPlayer(calls), calls_(calls) {}
    // The argument becomes part of the entry, as in "playmp3.SaveAudioData(0)", so a wrong media
    // type fails the comparison.
    void SaveAudioData(int32_t mediaType) override {
        calls_.push_back("playmp3.SaveAudioData(" + std::to_string(mediaType) + ")");
    }
    void TurnOffRadio() override { calls_.push_back("playmp3.TurnOffRadio"); }
    void DoPause() override { calls_.push_back("playmp3.DoPause"); }
    // Kept as state and not recorded, so the expected call lists need no entry for it.
    void setShuffleLabelVisible(bool visible) override { shuffleLabel = visible; }
    bool shuffleLabel = true;

private:
    // Not owned: the list has to outlive the player.
    Calls& calls_;
};

// Both players write to one list, which shows the order of calls across them. calls is declared
// first because the players take a reference to it when they are built. No test hands the players
// to the screen; building them is enough for its taps to reach them.
struct Players {
    Calls calls;
    AudioPlayer audio{calls};
    testsupport::RecordingVideoPlayer video{calls};
};

// The touch layout, so the bars are placed.
struct Touch : LibraryFixture {
    Touch() : LibraryFixture({800, 480}, true) { open(); }
    void click(ui::ImageControl& button) { button.Click(); }
    // Press and release are apart so that a test can let the loop run while the button is held.
    void down(ui::ImageControl& button) {
        int b = 1, sh = 0;
        float x = 0, y = 0;
        button.MouseDown(b, sh, x, y);
    }
    void up(ui::ImageControl& button) {
        int b = 1, sh = 0;
        float x = 0, y = 0;
        button.MouseUp(b, sh, x, y);
    }
    // True while both timers run, so a false result may mean that just one has stopped; where that
    // matters the timers are checked singly.
    bool timersRun() const { return lib->Timer2.enabled() && lib->Timer4.enabled(); }
};

// Image7 both opens and closes the menu Frame3, which slides up from the top edge of the bar
// Frame2 and back to it.
TEST(LibraryButtons, TheMenuSlidesUpToTheBarAndBackAndAMenuButtonClosesItFirst) {
    Touch t;
    library::playlists& lib = *t.lib;
    const ui::Rect bar = lib.Frame2.rect();
    // The bounds below are fractions of the bar's height and mean nothing for a bar that was not
    // placed.
    ASSERT_GT(bar.height, 0);
    t.click(lib.Image7);
    EXPECT_TRUE(lib.Frame3.visible());
    EXPECT_LE(lib.Frame3.top() + lib.Frame3.height(), bar.y) << "its bottom at or above the bar";
    // The menu rises in steps of a tenth of the bar's height. For a bar at 400 that is 50 high,
    // its bottom must lie above 394 and at most at 400; the extra 1 leaves room for rounding.
    EXPECT_GT(lib.Frame3.top() + lib.Frame3.height(), bar.y - bar.height / 10 - 1)
        << "stopped at the first such step";
    // The closed menu is hidden and also put back at the bar's top, from where the next slide
    // starts.
    t.click(lib.Image7);
    EXPECT_FALSE(lib.Frame3.visible());
    EXPECT_EQ(lib.Frame3.top(), bar.y);

    // GPS: the menu closes, then the start-up form is asked for the screen.
    core::settings().GPSModule = 1;
    // Opened again first, so that the tap on Image17 has a menu to close.
    t.click(lib.Image7);
    t.click(lib.Image17);
    EXPECT_FALSE(lib.Frame3.visible());
    EXPECT_EQ(lib.Frame3.top(), bar.y);
    EXPECT_NE(t.log().find("There is no GPS screen to show"), std::string::npos);
}

TEST(LibraryButtons, HeldVolumeButtonsStepOnTheTicksAndVolumeDownWaitsForAFill) {
    Touch t;
    core::Settings& s = core::settings();
    core::cVolume volume;
    // One tick moves the level by this much, which makes the number of ticks readable from the
    // level.
    s.VolumeStep = 1000;
    // With an argument VolumeLevel sets the level; without one it reads it.
    volume.VolumeLevel(20000);
    // Pressed and released between two ticks: nothing.
    t.down(t.lib->Image10);
    t.up(t.lib->Image10);
    // Long enough for one tick, so a press that outlived its release would show as 19000.
    t.f.loop.advance(100ms);
    EXPECT_EQ(volume.VolumeLevel(), 20000);
    t.down(t.lib->Image10);
    // Five ticks of 100 ms take five steps of 1000: 20000 down to 15000.
    t.f.loop.advance(500ms);
    t.up(t.lib->Image10);
    EXPECT_EQ(volume.VolumeLevel(), 15000);
    EXPECT_EQ(t.lib->heldTouch.HeldButton, 0);

    // Stands for a list being filled.
    s.IsBusy = true;
    t.down(t.lib->Image10);
    EXPECT_EQ(t.lib->heldTouch.HeldButton, 0) << "volume down waits for the fill";
    t.down(t.lib->Image9);
    EXPECT_EQ(t.lib->heldTouch.HeldButton, 1) << "volume up does not";
    // The press of volume up was already taken, so its ticks count from here: three in 300 ms,
    // 15000 up to 18000.
    s.IsBusy = false;
    t.f.loop.advance(300ms);
    t.up(t.lib->Image9);
    EXPECT_EQ(volume.VolumeLevel(), 18000);
}

TEST(LibraryButtons, ThePausePictureShowsThePlayerTheTapActedOn) {
    Touch t;
    Players p;
    library::playlists& lib = *t.lib;
    // Without both bitmaps loaded the comparison below could not tell the two pictures apart.
    ASSERT_TRUE(lib.PlayPic.hasBitmap());
    ASSERT_TRUE(lib.PausePic.hasBitmap());
    // Compares the addresses of the images, not their pixels: the button must show the very image
    // that PlayPic or PausePic holds.
    const auto shows = [&](const ui::Picture& picture) {
        return &lib.Image6.picture().image() == &picture.image();
    };

    // Playing files: the audio player pauses, and the button says play;
    // the video player's state does not override it.
    p.audio.currentMode = shell::mediatype::kPlayerProgram;
    // Taken from this flag the button would show PausePic, so PlayPic after the first tap proves
    // that the audio player decides.
    p.video.Paused = false;
    t.click(lib.Image6);
    EXPECT_EQ(p.calls, (Calls{"playmp3.DoPause"}));
    // DoPause only records here, so it is the button's own handler that turns the pause flag over.
    EXPECT_TRUE(p.audio.pause);
    EXPECT_TRUE(shows(lib.PlayPic));
    t.click(lib.Image6);
    EXPECT_FALSE(p.audio.pause);
    EXPECT_TRUE(shows(lib.PausePic));

    // Otherwise the video player's Paused.
    p.calls.clear();
    p.audio.currentMode = shell::mediatype::kFmRadio;
    p.video.Paused = true;
    t.click(lib.Image6);
    // In radio mode the tap does not reach the audio player; the picture follows Paused alone.
    EXPECT_TRUE(p.calls.empty());
    EXPECT_TRUE(shows(lib.PlayPic));
    p.video.Paused = false;
    t.click(lib.Image6);
    EXPECT_TRUE(shows(lib.PausePic));
}

TEST(LibraryButtons, TheDoorOpensOnlyOnADiscThatIsReadyAndTheMediaFolderShows) {
    Touch t;
    core::Settings& s = core::settings();
    drives::SimDrives& drives = t.f.machine.drives;
    drives.add("/media/cdrom0", drives::DriveType::Optical, 7);
    // The setting ends in a slash while the drive was added without one; both must name the same
    // drive.
    s.CDDriveLetter = "/media/cdrom0/";
    t.song("a.mp3");
    // The drive that is not ready comes first, because ejected keeps growing: 0 entries after the
    // first pass, 1 after the second. Reversed, the count would already be 1 when 0 is expected.
    for (const bool ready : {false, true}) {
        s.CDReady = ready;
        fs::create_directories(t.media() / "Sub");
        // Starts below the media folder, so that the return to it can be seen on both passes, with
        // or without an eject.
        s.CurrentBrowseDir = (t.media() / "Sub").string();
        t.click(t.lib->Image16);
        EXPECT_EQ(drives.ejected.size(), ready ? 1u : 0u);
        EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
        EXPECT_GE(t.lib->UCListBox.MatchItem("FILE:" + (t.media() / "a.mp3").string()), 0);
    }
    EXPECT_FALSE(drives.isReady("/media/cdrom0/"));
}

TEST(LibraryButtons, HomeStopsThePlayersAndTheScreensTimers) {
    Touch t;
    Players p;
    core::Settings& s = core::settings();
    s.SwappedFrom = 1;
    // Checked beforehand, as timers that never ran would pass the checks after the tap.
    ASSERT_TRUE(t.timersRun());
    t.click(t.lib->imgHome);
    // The video player is stopped before the audio player.
    EXPECT_EQ(p.calls, (Calls{"playmovie.doquit", "playmp3.doquit"}));
    EXPECT_EQ(s.SwappedFrom, 0);
    EXPECT_FALSE(t.lib->Timer2.enabled());
    EXPECT_FALSE(t.lib->Timer4.enabled());
    EXPECT_FALSE(t.lib->Frame3.visible());
    EXPECT_EQ(t.lib->Frame3.top(), t.lib->Frame2.top());
}

TEST(LibraryButtons, TheRadioButtonChoosesByTheEnabledReceiversOnEveryPath) {
    struct Case {
        // 1 is the library opened from the main menu, 2 from the player; with 2 the tap first
        // saves the player's data.
        int16_t mode;
        int32_t playing;  // the player's MediaType before the tap
        bool xm, dlink;
        // Matters when both receivers are enabled: 1 then gives XM. With D-Link alone, 0 and 1
        // give the same result.
        int16_t firstType;
        // The type after the tap: 1 for D-Link, 2 for XM. With no receiver enabled it stays at
        // playing, 0 or 3 in the table, and the title stays empty.
        int32_t mediaType;
        const char* title;
        Calls calls;
    } cases[] = {
        // From the main menu's library: FirstRadioType alone used to decide.
        {1, 0, false, true, 0, 1, "D-Link FM Radio", {"playmp3.ReShow"}},
        {1, 0, false, true, 1, 1, "D-Link FM Radio", {"playmp3.ReShow"}},
        {1, 0, true, false, 0, 2, "XM Satellite Radio", {"playmp3.ReShow"}},
        {1, 0, false, false, 0, 0, "", {"playmp3.ReShow"}},
        {1, 0, true, true, 1, 2, "XM Satellite Radio", {"playmp3.ReShow"}},
        // From the player playing files.
        {2, 3, true, false, 0, 2, "XM Satellite Radio", {"playmp3.SaveAudioData(0)", "playmp3.ReShow"}},
        {2, 3, false, false, 0, 3, "", {"playmp3.SaveAudioData(0)", "playmp3.ReShow"}},
    };
    // A new screen and new players for each case, since the tap leaves the screen and stops its
    // timers.
    for (const Case& c : cases) {
        Touch t;
        Players p;
        core::Settings& s = core::settings();
        s.XMEnabled = c.xm;
        s.DlinkEnabled = c.dlink;
        s.FirstRadioType = c.firstType;
        t.lib->Mode = c.mode;
        p.audio.MediaType = c.playing;
        // Switched on, like the label by default, so that the tap can be seen turning both off.
        p.audio.bShuffle = true;
        t.click(t.lib->Image15);
        const std::string what = "mode " + std::to_string(c.mode) + " xm " + std::to_string(c.xm) +
                                 " dlink " + std::to_string(c.dlink) + " first " +
                                 std::to_string(c.firstType);
        EXPECT_EQ(p.calls, c.calls) << what;
        EXPECT_EQ(p.audio.MediaType, c.mediaType) << what;
        EXPECT_EQ(p.audio.PlaylistTitle, c.title) << what;
        // Just the D-Link radio takes its stations from a file, the presets in the program folder.
        if (c.mediaType == 1) {
            EXPECT_EQ(p.audio.PlaylistFile, t.f.folder.file("presets.lst"));
        }
        EXPECT_FALSE(p.audio.bShuffle);
        EXPECT_FALSE(p.audio.shuffleLabel);
        EXPECT_FALSE(t.timersRun()) << what << ": the screen is left";
    }

    // The player plays a radio: back to it, not started again.
    Touch t;
    Players p;
    t.lib->Mode = shell::librarymode::kFromPlayer;
    p.audio.MediaType = shell::mediatype::kXmRadio;
    // Set beforehand to show that going back to a playing radio clears it; the call is ReDisplay,
    // where starting a radio calls ReShow.
    p.audio.DidSwitchPlaylist = true;
    t.click(t.lib->Image15);
    EXPECT_EQ(p.calls, (Calls{"playmp3.SaveAudioData(0)", "playmp3.ReDisplay"}));
    EXPECT_FALSE(p.audio.DidSwitchPlaylist);
    EXPECT_FALSE(t.timersRun());
}

// Each case spoils one thing and keeps the others usable: no queue file, an empty one, a media
// folder that does not exist, and a saved track of -1.
TEST(LibraryButtons, ResumeChecksTheQueueBeforeItLeavesAnything) {
    const char* nothing = "You must first play an audio file before resuming.";
    struct Case {
        const char* queue;  // nullptr: no file
        const char* mediaDir;
        const char* currentTrack;
    } cases[] = {
        {nullptr, nullptr, "4"},
        {"", nullptr, "4"},
        {"/m/a.mp3\r\n", "none", "4"},
        {"/m/a.mp3\r\n", nullptr, "-1"},
    };
    for (const Case& c : cases) {
        Touch t;
        Players p;
        core::Settings& s = core::settings();
        if (c.queue != nullptr) {
            t.f.folder.write("dx_audio.m3u", c.queue);
        }
        // Changed after the screen has opened, so it is the resume button that meets the bad
        // folder. nullptr keeps the fixture's own.
        if (c.mediaDir != nullptr) {
            s.MediaDir = c.mediaDir;
        }
        core::WriteINI(core::settingsFile(), "audio_player", "currenttrack", c.currentTrack);
        // This and the radio below are what a resume would change; after the refusal both must be
        // untouched.
        s.SwappedFrom = 2;
        p.audio.MediaType = shell::mediatype::kFmRadio;
        t.click(t.lib->Image19);
        EXPECT_EQ(t.lib->ClockBar.caption(), nothing);
        EXPECT_TRUE(p.calls.empty()) << "the radio plays on, the video stays";
        EXPECT_TRUE(t.timersRun());
        EXPECT_EQ(s.SwappedFrom, 2);
    }
}

TEST(LibraryButtons, ResumeStartsTheQueueAtTheSavedTrackOrReturnsToThePlayer) {
    {
        Touch t;
        Players p;
        core::Settings& s = core::settings();
        t.f.folder.write("dx_audio.m3u", "/m/a.mp3\r\n");
        const std::string ini = core::settingsFile();
        // The saved track counts from 0 and TrackNo from 1, so 4 comes back as 5.
        core::WriteINI(ini, "audio_player", "currenttrack", "4");
        // A saved serial of 0 reaches the player as -1, while the 7 of the next block is passed on
        // as it is.
        core::WriteINI(ini, "audio_player", "volumeserial", "0");
        core::WriteINI(ini, "audio_player", "CurrentPosition", "81");
        s.currentplaylist = "Road";
        s.SwappedFrom = 0;
        p.audio.MediaType = shell::mediatype::kFmRadio;
        t.click(t.lib->Image19);
        // The radio is silenced before the player comes up; the next block, without a radio, has
        // no such call.
        EXPECT_EQ(p.calls, (Calls{"playmp3.TurnOffRadio", "playmp3.ReShow"}));
        EXPECT_EQ(p.audio.TrackNo, 5);
        EXPECT_EQ(p.audio.VolumeSerial, -1);
        EXPECT_EQ(p.audio.CurrentPosition, 81);
        EXPECT_EQ(p.audio.MediaType, 3);
        EXPECT_TRUE(p.audio.ResumePlaying);
        EXPECT_TRUE(p.audio.DidSwitchPlaylist);
        EXPECT_EQ(p.audio.PlaylistTitle, "Road");
        EXPECT_EQ(p.audio.PlaylistFile, t.f.folder.file("dx_audio.m3u"));
        EXPECT_FALSE(t.timersRun());
    }
    {
        // Another disc in the drive: said on the clock line, resumed all the same.
        Touch t;
        Players p;
        core::Settings& s = core::settings();
        // The disc's serial, 0x99 or 153, differs from the 7 saved below, which brings up the
        // mismatch text.
        t.f.machine.drives.add("/media/cdrom0", drives::DriveType::Optical, 0x99);
        s.CDDriveLetter = "/media/cdrom0/";
        t.f.folder.write("dx_audio.m3u", "/media/cdrom0/a.mp3\r\n");
        // Track 0 is the first of the queue and can be resumed; -1 is the value that is refused.
        core::WriteINI(core::settingsFile(), "audio_player", "currenttrack", "0");
        core::WriteINI(core::settingsFile(), "audio_player", "volumeserial", "7");
        t.click(t.lib->Image19);
        EXPECT_EQ(t.lib->ClockBar.caption(), "ROM Mismatch detected. Insert correct CD.");
        EXPECT_EQ(p.calls, (Calls{"playmp3.ReShow"}));
        EXPECT_EQ(p.audio.VolumeSerial, 7);
        EXPECT_TRUE(s.CDReady);
    }
    {
        // Entered from the player playing files: it only comes back.
        Touch t;
        Players p;
        t.f.folder.write("dx_audio.m3u", "/m/a.mp3\r\n");
        core::settings().SwappedFrom = 1;
        p.audio.MediaType = shell::mediatype::kPlayerProgram;
        p.audio.DidSwitchPlaylist = true;
        t.click(t.lib->Image19);
        // No TurnOffRadio and no ResumePlaying: the music is still playing, so the queue is not
        // started a second time.
        EXPECT_EQ(p.calls, (Calls{"playmp3.ReShow"}));
        EXPECT_FALSE(p.audio.DidSwitchPlaylist);
        EXPECT_FALSE(p.audio.ResumePlaying);
    }
}

TEST(LibraryButtons, AShutdownUnloadsWithOneLogLineAndForgetsThePlayer) {
    LibraryFixture l;
    l.open();
    core::settings().SwappedFrom = 2;
    // vbAppWindows is the unload reason for a session that is ending; true means that the form let
    // itself be unloaded.
    EXPECT_TRUE(l.lib->Unload(ui::vbAppWindows));
    const std::string log = l.log();
    const std::string line = "playlistsform unloaded by administrative request - os shutdown";
    ASSERT_NE(log.find(line), std::string::npos);
    // The first and the last match are at the same place, so the line was written exactly once.
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_EQ(core::settings().SwappedFrom, 0);
}

}  // namespace
