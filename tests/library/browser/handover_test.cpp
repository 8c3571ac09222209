// A tapped file goes to its player: the queue written from the list, the
// player's fields, and the order of the calls; and the cases where nothing
// may be handed over.
#include <gtest/gtest.h>

#include <atomic>

#include "LibraryFixture.h"
#include "RecordingPlayers.h"
#include "core/winamp.h"
#include "platform/ipc/Protocol.h"
#include "platform/ipc/fake_window.h"
#include "playerlink/protocol.h"
#include "shell/startup/astart.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;
using testsupport::RecordingAudioPlayer;
using testsupport::RecordingVideoPlayer;
using Calls = std::vector<std::string>;

// Selects the row carrying this tag and confirms it with runok, as a tap would. The ASSERT ends
// this helper alone, not the calling test, so a missing row shows up as the named tag first and as
// failed expectations of the caller after it.
void activate(LibraryFixture& l, const std::string& tag) {
    const int32_t row = l.lib->UCListBox.MatchItem(tag);
    ASSERT_GE(row, 0) << tag;
    l.lib->UCListBox.SelectItem(row);
    l.lib->runok();
}

// Reads the section that false selects, the one a played song is saved in. It is read back from
// storage, so it shows what was really written and not what the form still holds in memory.
std::string storedHistory() {
    return library::ReadBrowseHistory(false);
}

// Both recorders write into one shared list, so the order of calls across the two players can be
// compared. The list must stay declared before them: members are built in order, and each recorder
// is given a reference to it.
struct Players {
    Calls calls;
    RecordingAudioPlayer audio{calls};
    RecordingVideoPlayer video{calls};
};

// A folder of a.mp3, b.avi, c.mp3, d.ogg, opened from the root.
struct MixedFolder {
    explicit MixedFolder(LibraryFixture& l) : dir((l.media() / "Mixed").string()) {
        // Sets which of the four files count as audio: a, c and d do, b.avi does not. The expected
        // queues depend on this split.
        core::settings().AudioExt = {"MP3", "OGG"};
        for (const char* name : {"a.mp3", "b.avi", "c.mp3", "d.ogg"}) {
            l.song(std::string("Mixed/") + name);
        }
        // A subfolder gives the list a row that is no file, which the queue must leave out.
        fs::create_directories(l.media() / "Mixed" / "Sub");
        l.f.folder.write("Mixed.m3u", "x\r\n");
        // Opened after the files and folders are made, because the next step needs a row for Mixed
        // in the root list.
        l.open();
        activate(l, "PATH:" + dir);
    }
    // Joins with a plain slash so that the result equals the path in the row's tag; the tests use
    // it both to find rows and to spell out queue lines.
    std::string file(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

// Runs three hand-overs on one library: a song, a video, and a song after coming from the audio
// player. The later parts rely on files left by the first.
TEST(LibraryHandOver, AFileGoesToItsPlayerWithTheQueueOfItsKind) {
    LibraryFixture l;
    Players p;
    core::Settings& s = core::settings();
    MixedFolder m(l);
    // A play list row among the files stays out of the queue.
    l.lib->UCListBox.AddItem("List", "", "FILE:" + l.f.folder.file("Mixed.m3u"));
    l.lib->UCListBox.LoadList();
    const std::string audioQueue = l.f.folder.file("dx_audio.m3u");
    const std::string videoQueue = l.f.folder.file("dx_video.m3u");

    activate(l, "FILE:" + m.file("c.mp3"));
    // The queue keeps the order of the list and ends each line with CR LF, the last one too. The
    // video, the subfolder and the play list are left out, although they are rows of the same
    // list.
    EXPECT_EQ(l.f.folder.read("dx_audio.m3u"),
              m.file("a.mp3") + "\r\n" + m.file("c.mp3") + "\r\n" + m.file("d.ogg") + "\r\n");
    EXPECT_FALSE(fs::exists(videoQueue));
    // Both players are told to quit before the chosen one is shown, the video player first, even
    // though neither was playing.
    EXPECT_EQ(p.calls, (Calls{"playmovie.doquit", "playmp3.doquit", "playmp3.ReShow"}));
    EXPECT_EQ(p.audio.MediaType, 3);
    EXPECT_EQ(p.audio.PlaylistFile, audioQueue);
    EXPECT_EQ(l.lib->QueueFile, audioQueue);
    // The title is the folder's name followed by a space; a disc's label, in the disc test below,
    // comes without one.
    EXPECT_EQ(p.audio.PlaylistTitle, "Mixed ");
    // Files from a folder go out with -1 in place of a disc's serial number.
    EXPECT_EQ(p.audio.VolumeSerial, -1);
    // Counted from 1 within the queue, not within the list: c.mp3 is the third file of the folder,
    // but with b.avi left out it is the second line.
    EXPECT_EQ(p.audio.TrackNo, 2);
    EXPECT_TRUE(p.audio.DidSwitchPlaylist);
    EXPECT_FALSE(p.audio.ResumePlaying) << "not the library's to set";
    // The history is saved before the player takes over.
    const std::string history = library::AppendBrowseHistory(
        library::AppendBrowseHistory("", "PATH:" + m.dir), "FILE:" + m.file("c.mp3"));
    // The recorder keeps the history it found at the moment of ReShow, so this proves the order of
    // saving and showing, which a look at the stored value afterwards could not.
    EXPECT_EQ(p.audio.historyAtShow, history);
    EXPECT_EQ(p.audio.busyAtShow, true) << "busy until the player has shown";
    EXPECT_FALSE(s.IsBusy);
    EXPECT_FALSE(l.lib->Timer2.enabled());

    // A video: its own queue, the audio queue left alone, no history saved.
    l.f.folder.write("settings.ini", "");
    p.calls.clear();
    l.open();
    activate(l, "PATH:" + m.dir);
    activate(l, "FILE:" + m.file("b.avi"));
    EXPECT_EQ(l.f.folder.read("dx_video.m3u"), m.file("b.avi") + "\r\n");
    // Still the three lines of the first hand-over, not emptied or rewritten.
    EXPECT_EQ(l.f.folder.read("dx_audio.m3u"),
              m.file("a.mp3") + "\r\n" + m.file("c.mp3") + "\r\n" + m.file("d.ogg") + "\r\n");
    EXPECT_EQ(p.calls, (Calls{"playmovie.doquit", "playmp3.doquit", "playmovie.ReShow"}));
    EXPECT_EQ(p.video.PlaylistFilename, videoQueue);
    // The video is the third row's neighbour in the list but the sole line of its queue, so the
    // position is 1.
    EXPECT_EQ(p.video.Listpos, 1);
    EXPECT_FALSE(p.video.ResumePlaying);
    EXPECT_EQ(p.video.VolumeSerial, -1);
    EXPECT_FALSE(p.video.PlayDVD);
    EXPECT_EQ(storedHistory(), "");
    EXPECT_FALSE(s.IsBusy);

    // Entered from the audio player: the player restarts on the new queue.
    p.calls.clear();
    // Set before opening, together with the mode 2 passed to open; the one visible difference in
    // the calls is ReDisplay in place of ReShow.
    s.SwappedFrom = 1;
    l.open(2);
    activate(l, "PATH:" + m.dir);
    activate(l, "FILE:" + m.file("d.ogg"));
    EXPECT_EQ(p.calls, (Calls{"playmovie.doquit", "playmp3.doquit", "playmp3.ReDisplay"}));
    // a, c, d gives 3; counting b.avi as well would give 4.
    EXPECT_EQ(p.audio.TrackNo, 3);
}

// The rows are put in by hand and the test makes none of the files, so the queue has to come from
// the rows and CurrentSQL alone.
TEST(LibraryHandOver, ADatabaseListHeadsTheAudioQueueWithItsQuery) {
    LibraryFixture l;
    Players p;
    const std::string m = l.media().string();
    l.open();
    struct Case {
        std::string selected;
        // Empty marks the video case, which is checked against the video queue instead.
        std::string queue;
        int16_t start;
    } cases[] = {
        {"FILE:" + m + "/x/2.mp3", "# SELECT Path FROM Media\r\n" + m + "/x/1.mp3\r\n" + m + "/x/2.mp3\r\n",
         2},
        {"FILE:" + m + "/x/v.avi", "", 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the same four rows, whatever the hand-over before it left in the
        // list.
        l.lib->UCListBox.ClearAllArrays();
        l.lib->UCListBox.AddItem("<...>", "", "SQL:BrowseAll");
        l.lib->UCListBox.AddItem("One", "", "FILE:" + m + "/x/1.mp3");
        // Stands between the two songs on purpose: Two is the fourth row, yet the second song of
        // the queue.
        l.lib->UCListBox.AddItem("Video", "", "FILE:" + m + "/x/v.avi");
        l.lib->UCListBox.AddItem("Two", "", "FILE:" + m + "/x/2.mp3");
        l.lib->UCListBox.LoadList();
        // Set by hand because no query filled this list. It becomes the first line of the audio
        // queue, behind "# ".
        l.lib->CurrentSQL = "SELECT Path FROM Media";
        activate(l, c.selected);
        if (c.queue.empty()) {
            EXPECT_EQ(l.f.folder.read("dx_video.m3u"), m + "/x/v.avi\r\n") << "no query line for a video";
            EXPECT_EQ(p.video.Listpos, c.start);
        } else {
            EXPECT_EQ(l.f.folder.read("dx_audio.m3u"), c.queue);
            // 2.mp3 is on the third line of the file but is track 2.
            EXPECT_EQ(p.audio.TrackNo, c.start) << "the query line is not counted";
        }
    }
}

// One drive is taken through four states: an audio disc, the disc gone, a DVD, and the DVD gone.
TEST(LibraryHandOver, DiscsGoWithTheirSerialAndLabelAndNotOnceTheyAreGone) {
    LibraryFixture l;
    Players p;
    core::Settings& s = core::settings();
    const fs::path cd = l.f.folder.path() / "cdrom";
    // The drive is registered under its path with a closing slash. CDDriveLetter and the later
    // find calls must spell it the same way to mean this drive.
    l.f.machine.drives.add(cd.string() + "/", drives::DriveType::Optical, 0x1234).label = "PARTY";
    s.CDDriveLetter = cd.string() + "/";
    // CDA has to be listed as audio here, or the tracks would be no songs for the queue.
    s.AudioExt = {"MP3", "CDA"};
    mediatree::writeFile(cd / "Track01.cda", "x");
    mediatree::writeFile(cd / "Track02.cda", "x");
    l.lib->Mode = 1;
    l.browse(s.CDDriveLetter);
    activate(l, "FILE:" + cd.string() + "/Track02.cda");
    EXPECT_EQ(l.f.folder.read("dx_audio.m3u"),
              cd.string() + "/Track01.cda\r\n" + cd.string() + "/Track02.cda\r\n");
    EXPECT_EQ(p.audio.PlaylistTitle, "PARTY");
    EXPECT_EQ(p.audio.VolumeSerial, 0x1234);
    EXPECT_EQ(p.audio.TrackNo, 2);

    // Taken out after the list was shown: the resume list stays, no player
    // starts, and the root list is shown.
    p.calls.clear();
    // A text no hand-over would write, so that any rewriting of the queue shows.
    l.f.folder.write("dx_audio.m3u", "resume\r\n");
    l.browse(s.CDDriveLetter);
    // The disc goes after browse has filled the list, so the row for Track01 can still be tapped.
    // Both the drive and the CDReady flag are changed.
    l.f.machine.drives.find(cd.string() + "/")->ready = false;
    s.CDReady = false;
    activate(l, "FILE:" + cd.string() + "/Track01.cda");
    EXPECT_EQ(l.f.folder.read("dx_audio.m3u"), "resume\r\n");
    EXPECT_TRUE(p.calls.empty());
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_EQ(l.lib->Mode, 1);
    EXPECT_FALSE(l.lib->BrowsingCD);
    EXPECT_FALSE(s.IsBusy);

    // A DVD: no queue, the disc's serial.
    l.f.machine.drives.find(cd.string() + "/")->ready = true;
    // This folder makes the disc a DVD, although the two tracks are still on it.
    fs::create_directories(cd / "VIDEO_TS");
    l.browse(s.CDDriveLetter);
    activate(l, "FILE:DVDVIDEO");
    EXPECT_EQ(p.calls, (Calls{"playmovie.doquit", "playmp3.doquit", "playmovie.ReShow"}));
    EXPECT_TRUE(p.video.PlayDVD);
    EXPECT_EQ(p.video.VolumeSerial, 0x1234);
    EXPECT_EQ(p.video.PlaylistFilename, "");
    EXPECT_FALSE(fs::exists(l.f.folder.file("dx_video.m3u")));

    p.calls.clear();
    l.browse(s.CDDriveLetter);
    // Here the flag alone is cleared and the drive stays ready; that is enough to stop the
    // hand-over.
    s.CDReady = false;
    activate(l, "FILE:DVDVIDEO");
    EXPECT_TRUE(p.calls.empty());
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
}

// The recorders are created halfway through, since the first case needs a library with no audio
// player to hand over to.
TEST(LibraryHandOver, NothingIsHandedOverThatCannotBe) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    MixedFolder m(l);
    l.f.folder.write("dx_audio.m3u", "old\r\n");

    // No audio player: logged, and the library stays where it is.
    const auto rowsBefore = l.rows();
    activate(l, "FILE:" + m.file("a.mp3"));
    EXPECT_NE(l.log().find("The screen playmp3 is not available"), std::string::npos);
    EXPECT_EQ(s.CurrentBrowseDir, m.dir);
    EXPECT_EQ(l.rows(), rowsBefore);
    EXPECT_FALSE(s.IsBusy);
    EXPECT_FALSE(l.lib->lbLoading.visible());
    // The missing player is noticed before the queue is touched, so the old list survives.
    EXPECT_EQ(l.f.folder.read("dx_audio.m3u"), "old\r\n");

    Players p;
    // A file of no media type: it would go out with an earlier queue.
    l.lib->UCListBox.AddItem("Notes", "", "FILE:" + m.dir + "/notes.txt");
    l.lib->UCListBox.LoadList();
    activate(l, "FILE:" + m.dir + "/notes.txt");
    EXPECT_TRUE(p.calls.empty());
    EXPECT_NE(l.log().find("A file of no media type is not played: " + m.dir + "/notes.txt"),
              std::string::npos);
    EXPECT_EQ(l.f.folder.read("dx_audio.m3u"), "old\r\n");
    EXPECT_FALSE(s.IsBusy);

    // A queue that cannot be written: logged, the root list, no report.
    fs::remove(l.f.folder.file("dx_audio.m3u"));
    // A folder of the queue's name makes writing fail. Something inside it keeps a plain remove
    // from clearing the way.
    fs::create_directories(l.f.folder.path() / "dx_audio.m3u" / "in the way");
    activate(l, "FILE:" + m.file("a.mp3"));
    EXPECT_TRUE(p.calls.empty());
    EXPECT_NE(l.log().find("Error in PlayList.Runok  Error:"), std::string::npos) << l.log();
    // The failure goes to the log alone; no message box comes up.
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty());
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_EQ(l.lib->Mode, 1);
    EXPECT_EQ(l.rows().front(), "Build a new PlayList => EDIT:");
    EXPECT_FALSE(s.IsBusy);
}

// The video player and the player program cannot both have the sound: the
// program is stopped when it plays, and whenever the library came from a player.
TEST(LibraryHandOver, AVideoStopsThePlayerProgram) {
    testsupport::TempDir runtime;
    // Set before the window and the player link are made, so that both meet in this test's own
    // folder.
    testsupport::ScopedEnv env("DRIVOLANTIX_RUNTIME_DIR", runtime.path().string());
    LibraryFixture l;
    Players p;
    core::Settings& s = core::settings();
    MixedFolder m(l);
    std::atomic<int32_t> playState = 0;
    // Answers the play state question with the current value of playState and everything else with
    // 0. Each case can thus change the state without a new window.
    testsupport::FakeWindow window([&](const ipc::Message& msg) {
        return msg.msg == ipc::kWmUser && msg.lParam == dxamp::kGetPlayState ? playState.load() : 0;
    });
    // A reference to the start form's own pointer, so the object made here is the one held by the
    // form.
    std::unique_ptr<core::cWinamp>& winamp = shell::startForm(*l.forms).clsWinamp;
    winamp = std::make_unique<core::cWinamp>(l.f.loop);
    // The link must have found the window first; otherwise no stop message could arrive and the
    // cases expecting none would pass for nothing.
    ASSERT_TRUE(winamp->WinAMP_FindWindow());
    // True if a stop command is among the messages since the last clearMessages.
    const auto stopped = [&] {
        for (const ipc::Message& msg : window.messages()) {
            if (msg.msg == ipc::kWmCommand && msg.wParam == dxamp::kStop) {
                return true;
            }
        }
        return false;
    };
    struct Case {
        int32_t playState;
        int16_t swappedFrom;
        // From a state of 1 the program is stopped, from 0 or 3 it is not; but when the library
        // came from a player, it is stopped even at 0.
        bool stops;
    } cases[] = {{1, 0, true}, {0, 0, false}, {3, 0, false}, {0, 2, true}};
    for (const Case& c : cases) {
        playState = c.playState;
        s.SwappedFrom = c.swappedFrom;
        l.open(c.swappedFrom == 0 ? 1 : 2);
        activate(l, "PATH:" + m.dir);
        // Cleared after the folder is entered, so that what opening and browsing sent does not
        // count for the video.
        window.clearMessages();
        activate(l, "FILE:" + m.file("b.avi"));
        EXPECT_EQ(stopped(), c.stops) << "state " << c.playState << ", from " << c.swappedFrom;
    }
    // A song leaves stopping the program to the audio player.
    playState = 1;
    s.SwappedFrom = 0;
    l.open();
    activate(l, "PATH:" + m.dir);
    window.clearMessages();
    activate(l, "FILE:" + m.file("a.mp3"));
    EXPECT_FALSE(stopped());
    // The form owning this object lives in the fixture, which outlasts the window. Letting it go
    // here ends the link while window and loop still exist.
    winamp.reset();
}

}  // namespace
