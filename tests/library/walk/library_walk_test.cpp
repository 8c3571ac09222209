// The driver's walk through the library on the real front end, on a virtual
// X server, by touch: the main menu, the library's root list, the database
// browse by artist down to a song handed to the audio player, "<...>" back
// up, a search typed on the on-screen keyboard, and the applications icon.
//
// The front end runs in a child process made from this very program (run
// again with --front-end): the same start as the shipped program, with the
// library screen and, where the walk asks for one, a recording audio
// player in place of the real one. The child also writes what the library
// shows (heading, rows, where the list and the keyboard's keys sit) to a
// file, so the walk knows where to touch and what came up; every touch
// goes through the X server.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MediaTree.h"
#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "library/browser/playlists.h"
#include "platform/event/Timer.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Image.h"
#include "playerlink/protocol.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"
#include "support/ProgramFolder.h"
#include "support/ProgramRig.h"

// Last: the walk brings the X11 headers, which define macros such as None
// and Bool.
#include "LibraryWalk.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using librarywalk::kAppsTile;
using librarywalk::kLibraryTile;
using librarywalk::Shown;
using librarywalk::Walk;

constexpr const char* kPlayerFile = "walk-player.txt";

// --- The child: the front end in this process ---

// The audio player the walk hands songs to: it writes down the fields the
// library set and which of its entries was called.
class RecordingPlayer : public shell::AudioPlayerScreen {
public:
    void ReShow() override { record("ReShow"); }
    void ReDisplay() override { record("ReDisplay"); }

private:
    void record(const char* call) {
        std::ostringstream o;
        o << "call=" << call << "\nMediaType=" << MediaType << "\nPlaylistFile=" << PlaylistFile
          << "\nPlaylistTitle=" << PlaylistTitle << "\nVolumeSerial=" << VolumeSerial
          << "\nTrackNo=" << TrackNo << "\nDidSwitchPlaylist=" << DidSwitchPlaylist
          << "\nResumePlaying=" << ResumePlaying << "\n";
        testsupport::writeWhole(core::appFile(kPlayerFile), o.str());
    }
};

int frontEnd(const std::string& folder, bool withPlayer) {
    shell::Options options;
    options.programFolder = folder;
    shell::ScreenFactories screens = {
        {core::form::kLibrary, [] { return std::make_unique<library::playlists>(ui::desktop()->loop()); }},
    };
    if (withPlayer) {
        screens[core::form::kAudioPlayer] = [] { return std::make_unique<RecordingPlayer>(); };
    }
    options.onStarted = [](event::EventLoop& loop) {
        new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile));
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(screens));
    // The probe's loop has gone with the front end: end here, without
    // taking the probe down after it.
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// A program folder as an install leaves it, with two artists' songs in its
// media folder and two applications in apps.lst.
struct Installation : testsupport::InstalledFolder {
    Installation() {
        fs::create_directories(media() / "lists");
        song("Band/LP/01 - Opening.mp3", "Opening", "Band", "LP", "1");
        song("Band/LP/02 - Closing.mp3", "Closing", "Band", "LP", "2");
        song("Band/Live/Encore.mp3", "Encore", "Band", "Live", "1");
        song("Choir/Anthem.mp3", "Anthem", "Choir", "Hymns", "1");
        write("apps.lst", "Calculator|/bin/true|0|0|0\r\nNotes|/bin/true --notes|0|0|0\r\n");
        setting("main", "MediaDir", media().string());
        setting("main", "PlayListDir", (media() / "lists").string());
    }
    fs::path media() const { return folder.path() / "media"; }
    void song(const std::string& rel, const std::string& title, const std::string& artist,
              const std::string& album, const std::string& track) {
        mediatree::writeFile(media() / rel, mediatree::mp3(title, artist, "Rock", album, track));
    }
};

// The program folder, the X server, the front end and the walk of one test,
// up to the main menu with the database pass over.
class LibraryWalk : public ::testing::Test {
protected:
    void start(bool withPlayer) {
        server_.emplace("800x480x24");
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        program_.emplace(installed, server_->display(),
                         std::vector<std::string>{withPlayer ? "player" : "none"});
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.folder.path() / librarywalk::kStateFile, server_->display());
        ASSERT_TRUE(walk_->connected());
        const Shown menu = walk_->until(
            [](const Shown& s) { return s["front"] == core::form::kMainMenu && s["db"] == "4"; }, 60s);
        ASSERT_EQ(menu["front"], core::form::kMainMenu) << menu.dump() << program_->errors();
        ASSERT_EQ(menu["db"], "4") << "the database pass is over";
    }
    // Library, its root list.
    Shown openLibrary() {
        walk_->touchTile(kLibraryTile);
        return walk_->library("Browse By Directory ");
    }
    // Touches the row and waits for the list it leads to, under that heading.
    Shown go(const Shown& from, const std::string& row, const std::string& heading) {
        EXPECT_TRUE(walk_->touchRow(from, row)) << "no row \"" << row << "\" on screen\n" << from.dump();
        const Shown s =
            walk_->until([&](const Shown& now) { return now.library(heading) && now.rows != from.rows; });
        EXPECT_TRUE(s.library(heading)) << "after \"" << row << "\"\n" << s.dump();
        return s;
    }
    // Ends the program as at power-off: cleanly, with no error logged.
    void finish() {
        walk_.reset();
        EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
        const std::string log = installed.read("debug.log");
        EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
    }
    std::string log() const { return installed.read("debug.log"); }
    // Whether debug.log gets that line within a while.
    bool logged(const std::string& line) {
        walk_->until([&](const Shown&) { return log().find(line) != std::string::npos; });
        return log().find(line) != std::string::npos;
    }

    Installation installed;
    std::optional<testsupport::XvfbServer> server_;
    std::optional<testsupport::FrontEndProgram> program_;
    std::optional<Walk> walk_;
};

TEST_F(LibraryWalk, TheApplicationsIconShowsTheApplicationList) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    walk_->touchTile(kAppsTile);
    const Shown apps = walk_->library("External Applications");
    ASSERT_TRUE(apps.library("External Applications")) << apps.dump() << program_->errors();
    EXPECT_EQ(apps["mode"], "5");
    EXPECT_EQ(apps.texts(), (std::vector<std::string>{"Calculator", "Notes"}));
    // Its screen is later work: a touch on an application says so.
    ASSERT_TRUE(walk_->touchRow(apps, "Notes"));
    EXPECT_TRUE(logged("The screen ExtAppTools is not available")) << log();
    finish();
}

TEST_F(LibraryWalk, ByArtistToASongThatGoesToTheAudioPlayerAndBackUp) {
    start(true);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Shown root = openLibrary();
    ASSERT_TRUE(root.library("Browse By Directory ")) << root.dump() << program_->errors();
    EXPECT_EQ(root.texts(), (std::vector<std::string>{"Browse Database", "Build a new PlayList", "Band",
                                                      "Choir", "lists"}));
    // Folders first: into one and "<...>" back out.
    const Shown band = go(root, "Band", "Band ");
    EXPECT_EQ(band.texts(), (std::vector<std::string>{"<...>", "LP", "Live"})) << band.dump();
    root = go(band, "<...>", "Browse By Directory ");
    EXPECT_EQ(root.row("Band"), 2) << root.dump();
    const Shown menu = go(root, "Browse Database", "Browse Database ");
    EXPECT_EQ(menu.texts(),
              (std::vector<std::string>{"<...>", "---Browse by Artist---", "---Browse by Genre---",
                                        "---Browse All Playlists---", "---Browse All Music---",
                                        "---Browse All Video---", "---Browse New Music---",
                                        "---Text Search Options---"}));
    const Shown artists = go(menu, "---Browse by Artist---", "Browsing by Artist ");
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-artists-800x480.png");
    EXPECT_EQ(artists.texts(), (std::vector<std::string>{"<...>", "Band", "Choir"}));
    Shown songs = go(artists, "Band", "Artist: Band");
    EXPECT_EQ(songs.texts(), (std::vector<std::string>{"<...>", "---List Albums---", "1 - Band - Closing",
                                                       "2 - Band - Encore", "3 - Band - Opening"}))
        << songs.dump();

    // "<...>" walks back up, one list at a time, to the root list.
    const Shown artistsAgain = go(songs, "<...>", "Browsing by Artist ");
    EXPECT_EQ(artistsAgain.texts(), artists.texts());
    const Shown menuAgain = go(artistsAgain, "<...>", "Browse Database ");
    EXPECT_EQ(menuAgain.texts(), menu.texts());
    root = go(menuAgain, "<...>", "Browse By Directory ");
    EXPECT_EQ(root.row("Browse Database"), 0) << root.dump();

    // And down again to a song.
    songs = go(
        go(go(root, "Browse Database", "Browse Database "), "---Browse by Artist---", "Browsing by Artist "),
        "Band", "Artist: Band");
    ASSERT_TRUE(walk_->touchRow(songs, "2 - Band - Encore")) << songs.dump();
    ASSERT_TRUE(walk_->until([&](const Shown&) { return fs::exists(installed.folder.path() / kPlayerFile); })
                    .field.size() > 0);
    const fs::path m = installed.media();
    EXPECT_EQ(installed.read("dx_audio.m3u"),
              "# SELECT DISTINCT Artist, Title, Path FROM Media WHERE Artist='Band' ORDER BY Title\r\n" +
                  (m / "Band/LP/02 - Closing.mp3").string() + "\r\n" + (m / "Band/Live/Encore.mp3").string() +
                  "\r\n" + (m / "Band/LP/01 - Opening.mp3").string() + "\r\n");
    EXPECT_EQ(installed.read(kPlayerFile), "call=ReShow\nMediaType=3\nPlaylistFile=" +
                                               (installed.folder.path() / "dx_audio.m3u").string() +
                                               "\nPlaylistTitle=Artist: Band\nVolumeSerial=-1\nTrackNo=2\n"
                                               "DidSwitchPlaylist=1\nResumePlaying=0\n");
    finish();
}

TEST_F(LibraryWalk, AFoldersSongGoesToTheAudioPlayer) {
    start(true);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const Shown root = openLibrary();
    ASSERT_TRUE(root.library("Browse By Directory ")) << root.dump() << program_->errors();
    const Shown lp = go(go(root, "Band", "Band "), "LP", "LP ");
    ASSERT_TRUE(walk_->touchRow(lp, "2 - Band - Opening")) << lp.dump();
    walk_->until([&](const Shown&) { return fs::exists(installed.folder.path() / kPlayerFile); });
    const fs::path m = installed.media();
    // The folder's list came from the database: its query first.
    EXPECT_EQ(
        installed.read("dx_audio.m3u"),
        "# SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir='/Band/LP/' ORDER BY Artist, "
        "Title\r\n" +
            (m / "Band/LP/02 - Closing.mp3").string() + "\r\n" + (m / "Band/LP/01 - Opening.mp3").string() +
            "\r\n");
    EXPECT_EQ(installed.read(kPlayerFile), "call=ReShow\nMediaType=3\nPlaylistFile=" +
                                               (installed.folder.path() / "dx_audio.m3u").string() +
                                               "\nPlaylistTitle=LP \nVolumeSerial=-1\nTrackNo=2\n"
                                               "DidSwitchPlaylist=1\nResumePlaying=0\n");
    finish();
}

TEST_F(LibraryWalk, WithoutAnAudioPlayerTheSongIsLoggedAndTheLibraryStays) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const Shown root = openLibrary();
    ASSERT_TRUE(root.library("Browse By Directory ")) << root.dump() << program_->errors();
    const Shown choir = go(root, "Choir", "Choir ");
    ASSERT_TRUE(walk_->touchRow(choir, "1 - Choir - Anthem")) << choir.dump();
    EXPECT_TRUE(logged("The screen playmp3 is not available")) << log();
    const Shown after = walk_->until([](const Shown& s) { return s["busy"] == "0"; });
    EXPECT_TRUE(after.library("Choir ")) << "the library stays\n" << after.dump();
    EXPECT_EQ(after.rows, choir.rows);
    finish();
}

TEST_F(LibraryWalk, ASearchTypedByTouchOnTheKeyboard) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const Shown root = openLibrary();
    ASSERT_TRUE(root.library("Browse By Directory ")) << root.dump() << program_->errors();
    const Shown searches = go(go(root, "Browse Database", "Browse Database "), "---Text Search Options---",
                              "Text Search Options ");
    EXPECT_EQ(searches.texts(),
              (std::vector<std::string>{"<...>", "---Search by Title---", "---Search by Artist---",
                                        "---Search by Genre---", "---Search by Filename---"}));
    // No earlier searches: the keyboard comes up at once.
    ASSERT_TRUE(walk_->touchRow(searches, "---Search by Artist---"));
    Shown keyboard =
        walk_->until([](const Shown& s) { return s["osk"] == "1" && s["busy"] == "0" && !s.keys.empty(); });
    ASSERT_EQ(keyboard["osk"], "1") << keyboard.dump();
    EXPECT_EQ(keyboard["heading"], "Search Artist ");
    std::string typed;
    for (const char* letter : {"C", "H", "O"}) {
        ASSERT_TRUE(walk_->touchKey(keyboard, letter)) << "no key " << letter;
        typed += letter;
        keyboard = walk_->until([&](const Shown& s) { return s["typed"].size() == typed.size(); });
    }
    EXPECT_EQ(keyboard["typed"].size(), 3u) << keyboard.dump();
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-keyboard-800x480.png");
    const std::string text = keyboard["typed"];
    ASSERT_TRUE(walk_->touchKey(keyboard, "OK"));
    const Shown found = walk_->until([](const Shown& s) { return s["osk"] == "0" && s["busy"] == "0"; });
    EXPECT_EQ(found["heading"], "Search Artist  : " + text) << found.dump();
    EXPECT_EQ(found.texts(), (std::vector<std::string>{"<...>", "1 - Choir - Anthem"})) << found.dump();
    EXPECT_EQ(installed.read("searches_0.lst"), text + "\r\n");
    finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2], std::strcmp(argv[3], "player") == 0);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
