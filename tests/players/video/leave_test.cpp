// Leaving the video player: the resume state it writes, doquit letting the
// screen go for the next hand-over to make afresh, Swap to the library with
// the movie playing on, Windows ending, and the main menu's resume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MovieFixture.h"
#include "platform/drives/SimDrives.h"
#include "platform/ui/FormRegistry.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

using testsupport::movie::MovieFixture;
using Calls = std::vector<std::string>;

// The [video_player] section of settings.ini as written, line by line.
Calls videoSection(const MovieFixture& m) {
    // Reads the file as text instead of asking for keys, so that the order and spelling of the
    // lines can be checked as well.
    const std::string text = m.f.folder.read("settings.ini");
    Calls lines;
    bool inside = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a line end sets start to the text's size, which ends the loop after
        // that line is handled.
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            // Any other section header switches collecting off again, so keys of later sections
            // stay out.
            inside = line == "[video_player]";
        } else if (inside && !line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The number saved is the 2 that was handed over, counted from 1, not the index 1 that Play leaves
// in Listpos. The position is written with its fraction, and the player's last call is the stop.
TEST(PlaymovieLeave, DoquitSavesTheKeysInOrderAndGoesToTheMenu) {
    MovieFixture m;
    m.start();
    m.setMaster(30000);
    const std::string a = m.file("A.avi"), b = m.file("B.avi");
    m.writeList({a, b});
    m.handOver(2);
    m.video->at(83.4526);
    m.movie->doquit();
    EXPECT_EQ(videoSection(m), (Calls{"Volume=30000", "SelectedMovie=2", "PlayDVD=False", "VolumeSerial=-1",
                                      "CurrentPosition=83.4526"}));
    EXPECT_EQ(m.video->calls.back(), "stop");
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
    EXPECT_TRUE(shell::menuForm(*m.forms).onScreen());
    // The form can still be asked here because the loop has not been pumped since doquit.
    EXPECT_FALSE(m.movie->loaded());
    EXPECT_FALSE(m.movie->Timer1.enabled());
    EXPECT_FALSE(m.movie->PlayDVD);
    EXPECT_FALSE(m.movie->ResumePlaying);
}

// A DVD left by doquit stays resumable, and every save stores the same
// movie number: the one handed over.
TEST(PlaymovieLeave, ADvdIsSavedAsADvdWithTheNumberItWasGiven) {
    MovieFixture m;
    m.start();
    // A position from an earlier file. The DVD's saves must leave it alone, so 77 has to be there
    // still at the end.
    m.store("video_player", "CurrentPosition", "77");
    m.movie = m.current();
    // Set on the screen before the hand-over, so that the 3 is what all the saves below have to
    // repeat.
    m.movie->Listpos = 3;
    m.handOverDvd(-1);
    m.movie->Swap();
    // The state is saved a second time: a save that altered the number, say by adding 1 each time,
    // would show up here.
    m.movie->Swap();
    EXPECT_EQ(m.setting("video_player", "SelectedMovie"), "3");
    m.movie->doquit();
    EXPECT_EQ(m.setting("video_player", "PlayDVD"), "True");
    EXPECT_EQ(m.setting("video_player", "SelectedMovie"), "3");
    EXPECT_EQ(m.setting("video_player", "CurrentPosition"), "77") << "a DVD keeps the file's position";
    EXPECT_NE(std::find(m.dvd->calls.begin(), m.dvd->calls.end(), "stop"), m.dvd->calls.end());
}

TEST(PlaymovieLeave, DoquitLetsTheScreenGoAndTheNextHandOverMakesItAfresh) {
    MovieFixture m;
    m.start();
    // Counts the screens made: start() makes the first, and the hand-over after doquit must make a
    // second one.
    EXPECT_EQ(m.made, 1);
    EXPECT_FALSE(m.movie->InfoBarRect.empty()) << "laid out when made";
    m.writeList({m.file("A.avi"), m.file("B.avi")});
    m.handOver(2);
    m.movie->doquit();
    // The name is free at once, before the loop has run. A hand-over that followed directly would
    // not find the old screen.
    EXPECT_EQ(shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer), nullptr);
    m.f.loop.pumpPending();

    m.handOver(1);
    EXPECT_EQ(m.made, 2);
    EXPECT_FALSE(m.movie->InfoBarRect.empty()) << "laid out again";
    EXPECT_EQ(m.movie->MovieFileName, (m.media() / "A.avi").string());
    EXPECT_TRUE(m.movie->onScreen());
    EXPECT_FALSE(m.movie->Quitting);
    // The registry must hold the new screen, not a leftover of the old one.
    EXPECT_EQ(ui::forms().find(core::form::kVideoPlayer), m.movie);
}

// Left from a slide or a fade of its own (the loop runs meanwhile): the
// screen outlives that handler, and nothing of it runs after.
TEST(PlaymovieLeave, DoquitFromInsideAFadeKeepsTheScreenUntilTheFadeHasReturned) {
    MovieFixture m;
    m.start();
    m.writeList({m.file("A.avi")});
    m.handOver(1);
    m.setMaster(20000);
    // Kept as a plain pointer for the key sent from the timer. It is good only until the loop is
    // pumped after the fade.
    players::playmovie* screen = m.movie;
    // Fires while domute is running its fade, because the fade runs the loop. Key 27 then calls
    // doquit from within a method of the same screen, which would return into a destroyed object
    // if the screen went at once.
    event::Timer quit(m.f.loop, [&] {
        int key = 27, shift = 0;
        screen->Form_KeyDown(key, shift);
    });
    quit.setInterval(120);
    quit.setEnabled(true);
    screen->domute();
    // Switched off before the loop is pumped again; otherwise the timer could send its key to a
    // screen that no longer exists.
    quit.setEnabled(false);
    EXPECT_EQ(core::settings().CurrentForm, core::form::kMainMenu);
    m.f.loop.pumpPending();
    EXPECT_EQ(shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer), nullptr);
}

TEST(PlaymovieLeave, SwapLeavesTheMoviePlayingAndDoquitThenKeepsTheLibrary) {
    MovieFixture m;
    m.start();
    core::Settings& s = core::settings();
    m.writeList({m.file("A.avi")});
    m.handOver(1);
    m.video->at(12);
    m.movie->Swap();
    EXPECT_EQ(m.library().reShows, 1);
    EXPECT_EQ(m.library().Mode, shell::librarymode::kFromPlayer);
    // An entry leaves 0 here; the 2 is set by the swap.
    EXPECT_EQ(s.SwappedFrom, 2);
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_FALSE(m.movie->Timer1.enabled());
    EXPECT_EQ(m.video->playState(), media::VideoPlayer::Playing);
    // The swap saves the state just as leaving does, so the place in the film is stored although
    // it plays on.
    EXPECT_EQ(m.setting("video_player", "PlayDVD"), "False");
    EXPECT_EQ(m.setting("video_player", "CurrentPosition"), "12");
    // The timer must stay off while the film plays behind the library, so time is let pass to see
    // that nothing starts it again.
    m.ticks(3);
    EXPECT_FALSE(m.movie->Timer1.enabled());

    m.movie->doquit();
    // Without a swap doquit goes to the main menu. Here the library already has the screen, so it
    // stays and the menu is not brought up.
    EXPECT_EQ(s.CurrentForm, core::form::kLibrary);
    EXPECT_TRUE(m.library().onScreen());
    EXPECT_FALSE(shell::menuForm(*m.forms).onScreen());
}

TEST(PlaymovieLeave, OnlyWindowsEndingWritesTheStateAndTheLogLine) {
    for (const int reason : {0, 1, 2, 3, 5}) {
        MovieFixture m;
        m.start();
        m.writeList({m.file("A.avi")});
        m.handOver(1);
        // Removes whatever the start and the entry have written, so a value found afterwards can
        // come from Form_QueryUnload alone. For the other reasons the setting then reads as empty.
        std::remove(m.f.folder.file("settings.ini").c_str());
        m.movie->Form_QueryUnload(reason);
        const bool ending = reason == 2;
        EXPECT_EQ(m.setting("video_player", "SelectedMovie"), ending ? "1" : "") << reason;
        EXPECT_EQ(m.log().find("playmovieform unloaded by administrative request - os shutdown") !=
                      std::string::npos,
                  ending)
            << reason;
    }
}

// The main menu's video icon: the saved list and place, a disc only with
// that disc in the drive; a serial of 0 is no disc.
TEST(PlaymovieLeave, TheMenusVideoIconResumesTheSavedMovie) {
    struct Case {
        const char* serial;
        bool discReady;
        bool resumes;
    };
    // -1 and 0 both mean a film that is not on a disc, so they resume with the drive not ready.
    // 1234 is the serial of the simulated disc: it resumes when the disc can be read, and
    // otherwise the library opens instead.
    for (const Case c : {Case{"-1", false, true}, Case{"0", false, true}, Case{"1234", true, true},
                         Case{"1234", false, false}}) {
        SCOPED_TRACE(c.serial);
        MovieFixture m;
        core::Settings& s = core::settings();
        s.CDDriveLetter = "/media/cdrom0/";
        m.f.machine.drives.add("/media/cdrom0/", drives::DriveType::Optical, 1234, c.discReady);
        m.start();
        m.writeList({m.file("A.avi"), m.file("B.avi")});
        m.store("video_player", "SelectedMovie", "2");
        m.store("video_player", "CurrentPosition", "45");
        m.store("video_player", "volumeserial", c.serial);
        m.store("video_player", "PlayDVD", "False");
        shell::drivolantix& menu = shell::menuForm(*m.forms);
        menu.ReShow();
        // The icon at index 1 gets the video function and is then selected by the same index, so
        // runok acts on it.
        menu.MenuIcon[1]->LoadedFunction = "3";
        menu.CurrentSelectID = 1;
        menu.runok(false);
        if (!c.resumes) {
            EXPECT_EQ(m.library().reShows, 1);
            // Nothing may be opened before the disc has been checked, so the player's record must
            // be empty.
            EXPECT_TRUE(m.video->calls.empty());
            continue;
        }
        // The menu did the hand-over here, not the fixture, so the screen has to be fetched before
        // its state is read.
        m.movie = m.current();
        EXPECT_EQ(s.CurrentForm, core::form::kVideoPlayer);
        // Movie 2 of the list is B, and the saved 45 seconds are sought before playing starts.
        EXPECT_EQ(m.video->calls, (Calls{"open " + (m.media() / "B.avi").string(), "seek 45", "play"}));
        EXPECT_EQ(m.movie->VolumeSerial, std::stoi(c.serial));
    }
}

}  // namespace
