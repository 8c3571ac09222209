// The driver builds a play list on the real front end, on a virtual X
// server, by touch: "Build a new PlayList", three songs of the database's
// artist view, the save button, the name "Road" typed on the on-screen
// keyboard. The list is shown under "<Edit This List>", edited and saved
// again under its own name. Then the menu slides up, home leads to the main
// menu, Escape leaves the library, and the menu's resume button starts the
// last audio queue in the real audio player (the player program with
// silent output).
//
// The front end runs in a child process made from this very program (run
// again with --front-end), with the screens the shipped program brings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MediaTree.h"
#include "TestMedia.h"
#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "library/browser/playlists.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/ui/MessageBox.h"
#include "playerlink/protocol.h"
#include "players/audio/playmp3.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"
#include "support/ProgramFolder.h"
#include "support/ProgramRig.h"

// Last: the walk brings the X11 headers, which define macros such as None
// and Bool.
#include <X11/keysym.h>
#include "LibraryWalk.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using librarywalk::kLibraryTile;
using librarywalk::Shown;

// --- The songs, made once for the run ---

struct Songs {
    fs::path dir;
    bool made = false;
    // Morning, Highway, Diner, in the order of the saved audio queue.
    std::vector<std::string> names;
};

const Songs& songs() {
    static Songs s;
    static bool tried = false;
    if (tried) {
        return s;
    }
    tried = true;
    static testsupport::TempDir dir;
    s.dir = dir.path();
    s.made = testmedia::available();
    int track = 1;
    for (const char* title : {"Morning", "Highway", "Diner"}) {
        const std::string name = std::to_string(track) + " " + title + ".mp3";
        s.made = s.made && testmedia::mp3(s.dir / name, {title, "Band", "LP", track, 20, 300 + 60 * track});
        s.names.push_back(name);
        ++track;
    }
    return s;
}

// --- The child: the front end in this process ---

// The program's message boxes, drawn on the screen as ever; the one up is
// noted for the probe.
class NotedBoxes final : public ui::MessageBoxService {
public:
    explicit NotedBoxes(ui::MessageBoxService& drawn) : drawn_(drawn) {}
    int show(const std::string& prompt, int style, const std::string& title) override {
        up = prompt;
        const int answer = drawn_.show(prompt, style, title);
        up.clear();
        return answer;
    }
    std::string up;

private:
    ui::MessageBoxService& drawn_;
};

// The message box up and the audio player's fields the walk looks at.
void extraFields(std::ostream& o, const NotedBoxes& boxes) {
    o << "msgbox=" << boxes.up << "\n";
    auto* p = dynamic_cast<players::playmp3*>(ui::forms().find(core::form::kAudioPlayer));
    if (p == nullptr) {
        return;
    }
    o << "p.loaded=" << p->FormIsLoadedCompletely << "\np.media=" << p->MediaType << "\np.sel=" << p->ilistSel
      << "\np.file=" << p->UCListBox.GetFileNameListusercontrol(p->ilistSel)
      << "\np.title=" << p->lbPlayListTitle.caption() << "\n";
}

int frontEnd(const std::string& folder) {
    shell::Options options;
    options.programFolder = folder;
    options.onStarted = [](event::EventLoop& loop) {
        // Left standing, as the probe is: the front end's own box goes
        // first and takes this one out with it.
        auto* boxes = new NotedBoxes(ui::messageBoxes());
        new ui::ScopedMessageBoxService(*boxes);
        new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile),
                               [boxes](std::ostream& o) { extraFields(o, *boxes); });
    };
    const shell::ScreenFactories screens = {
        {core::form::kLibrary, [] { return std::make_unique<library::playlists>(ui::desktop()->loop()); }},
        {core::form::kAudioPlayer, [] { return std::make_unique<players::playmp3>(ui::desktop()->loop()); }},
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(screens));
    // The probe's loop has gone with the front end: end here, without
    // taking the probe down after it.
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// A program folder as an install leaves it: the songs in media/Band, the
// play-list folder media/lists, and an audio queue of the three songs saved
// at its second one, as the player leaves it.
struct Installation : testsupport::InstalledFolder {
    Installation() {
        fs::create_directories(lists());
        fs::create_directories(media() / "Band");
        std::string queue = "# Trip\r\n";
        for (const std::string& name : songs().names) {
            fs::copy_file(songs().dir / name, song(name));
            queue += song(name) + "\r\n";
        }
        setting("main", "MediaDir", media().string());
        setting("main", "PlayListDir", lists().string());
        setting("audio_player", "CurrentTrack", "1");
        setting("audio_player", "CurrentPosition", "0");
        setting("audio_player", "CurrentPlaylist", "Trip");
        setting("audio_player", "VolumeSerial", "-1");
        write("dx_audio.m3u", queue);
    }
    fs::path media() const { return folder.path() / "media"; }
    fs::path lists() const { return media() / "lists"; }
    std::string song(const std::string& name) const { return (media() / "Band" / name).string(); }
};

// The player program, asked directly.
struct Engine {
    static int32_t ask(int32_t request) {
        const ipc::WindowHandle h = ipc::findWindow(dxamp::kWindowClass);
        if (!h) {
            return -1;
        }
        return ipc::sendMessageTimeout(h, ipc::kWmUser, 0, request, 2s).value_or(-1);
    }
    static int32_t state() { return ask(dxamp::kGetPlayState); }
    static int32_t entry() { return ask(dxamp::kGetListPosition); }
};

bool editing(const Shown& s) {
    return s["front"] == core::form::kLibrary && s["busy"] == "0" && s["mode"] == "4";
}

// A saved list shown after the save, with that word of the save.
bool listShown(const Shown& s, const std::string& status) {
    return s.library("Browse By Directory ") && s["osk"] == "0" && s["mode"] == "1" &&
           s["status"] == status && s.row("<Edit This List>") == 1;
}

bool keyboardUp(const Shown& s) {
    return s["osk"] == "1" && s["busy"] == "0" && !s.keys.empty();
}

class RoadWalk : public ::testing::Test {
protected:
    void start() {
        if (!songs().made) {
            GTEST_SKIP() << "ffmpeg could not make the songs";
        }
        server_.emplace("800x480x24");
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        program_.emplace(installed, server_->display());
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.folder.path() / librarywalk::kStateFile, server_->display());
        ASSERT_TRUE(walk_->connected());
        const Shown menu = walk_->until(
            [](const Shown& s) { return s["front"] == core::form::kMainMenu && s["db"] == "4"; }, 60s);
        ASSERT_EQ(menu["front"], core::form::kMainMenu) << menu.dump() << program_->errors() << log();
        ASSERT_EQ(menu["db"], "4") << "the database pass is over";
    }
    // Touches a row of the browse list while a list is built and waits for
    // the list it leads to.
    Shown go(const Shown& from, const std::string& row, const std::string& heading) {
        EXPECT_TRUE(walk_->touchRow(from, row)) << "no row \"" << row << "\" on screen\n" << from.dump();
        const Shown s = walk_->until([&](const Shown& n) {
            return editing(n) && n.rows != from.rows && n["heading"].find(heading) != std::string::npos;
        });
        EXPECT_NE(s["heading"].find(heading), std::string::npos) << "after \"" << row << "\"\n" << s.dump();
        return s;
    }
    // Holds one of the browse list's arrows (its upper or lower right
    // corner) until the list has moved on by a page.
    Shown page(const Shown& from, bool down) {
        const librarywalk::ListPlace& l = from.list;
        walk_->press(l.x + l.w - l.w / 30, down ? l.y + l.h - l.h / 10 : l.y + l.h / 10);
        const Shown s = walk_->until([&](const Shown& n) { return n.list.start != from.list.start; });
        walk_->release();
        EXPECT_NE(s.list.start, from.list.start) << s.dump();
        return walk_->until([](const Shown& n) { return editing(n); });
    }
    // Pages the browse list until the row is on screen.
    Shown pageTo(Shown s, const std::string& row) {
        for (int i = 0; i < 10 && s.list.visibleRows > 0 && s.row(row) >= 0; ++i) {
            if (s.row(row) < s.list.start) {
                s = page(s, false);
            } else if (s.row(row) >= s.list.start + s.list.visibleRows) {
                s = page(s, true);
            } else {
                break;
            }
        }
        return s;
    }
    // Types the text key by key, the shift key first for a capital.
    void type(const std::string& text) {
        std::string typed = walk_->now()["typed"];
        for (const char c : text) {
            Shown s = walk_->now();
            if (std::isupper(static_cast<unsigned char>(c))) {
                ASSERT_TRUE(walk_->touchKey(s, "Shift")) << s.dump();
                s = walk_->until([](const Shown& n) { return n.hasKey("SHIFT"); });
            }
            const std::string caption(1, char(std::toupper(static_cast<unsigned char>(c))));
            ASSERT_TRUE(walk_->touchKey(s, caption)) << "no key " << caption;
            typed += c;
            s = walk_->until([&](const Shown& n) { return n["typed"] == typed; });
            ASSERT_EQ(s["typed"], typed) << s.dump();
        }
    }
    // Touches the menu button and waits until the menu rests above the bar.
    Shown openMenu(const Shown& from) {
        EXPECT_TRUE(walk_->touchButton(from, "Image7")) << from.dump();
        return walk_->until([](const Shown& n) { return n.menuOpen() && n["busy"] == "0"; });
    }
    // The library in front after a touch of its tile.
    Shown openLibrary() {
        walk_->touchTile(kLibraryTile);
        return walk_->until([](const Shown& n) {
            return n["front"] == core::form::kLibrary && n["busy"] == "0" && !n.rows.empty();
        });
    }
    // From the library's root: a new list of one song of the Band folder,
    // the save button, "Road" typed and OK.
    void saveNewRoad(const Shown& root, const std::string& song) {
        ASSERT_TRUE(walk_->touchRow(root, "Build a new PlayList")) << root.dump();
        Shown s = walk_->until([](const Shown& n) { return editing(n) && n.row("Band") >= 0; });
        ASSERT_TRUE(editing(s)) << context();
        s = pageTo(go(s, "Band", "Band "), song);
        ASSERT_TRUE(walk_->touchRow(s, song)) << s.dump();
        s = walk_->until([](const Shown& n) { return editing(n) && n.rows2.size() == 1; });
        ASSERT_TRUE(walk_->touchButton(s, "imjSave")) << s.dump();
        ASSERT_TRUE(keyboardUp(walk_->until(keyboardUp))) << context();
        type("Road");
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(walk_->touchKey(walk_->now(), "OK"));
    }
    // Ends the program as at power-off: cleanly, with no error logged.
    void finish() {
        walk_.reset();
        EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
        EXPECT_EQ(log().find("Drivolantix Error"), std::string::npos) << log();
    }
    std::string log() const { return installed.read(installed.folder.path() / "debug.log"); }
    std::string context() const { return walk_->now().dump() + log(); }
    fs::path road() const { return installed.lists() / "Road.m3u"; }
    // Rows of tags.mdb for Road.m3u, as the save registers it: its path
    // under the media folder, a play list.
    int32_t roadRows() const {
        return mediatree::count(installed.folder.path() / "tags.mdb",
                                "SELECT Path FROM Media WHERE Path='/lists/Road.m3u' AND MediaType=3");
    }

    Installation installed;
    std::optional<testsupport::XvfbServer> server_;
    std::optional<testsupport::FrontEndProgram> program_;
    std::optional<librarywalk::Walk> walk_;
};

TEST_F(RoadWalk, BuildsRoadByTouchUpdatesItAndResumesTheAudioQueueFromTheMenu) {
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const std::string morning = installed.song(songs().names[0]), highway = installed.song(songs().names[1]),
                      diner = installed.song(songs().names[2]);

    // "Build a new PlayList": the editor, with the library's root above.
    walk_->touchTile(kLibraryTile);
    Shown s = walk_->library("Browse By Directory ");
    ASSERT_TRUE(s.library("Browse By Directory ")) << context() << program_->errors();
    ASSERT_TRUE(walk_->touchRow(s, "Build a new PlayList")) << s.dump();
    s = walk_->until([](const Shown& n) { return editing(n) && n.row("Browse Database") >= 0; });
    ASSERT_TRUE(editing(s)) << context();
    EXPECT_TRUE(s.rows2.empty()) << s.dump();

    // Three songs of the artist view, in an order of the driver's own.
    s = go(go(go(s, "Browse Database", "Browse Database "), "---Browse by Artist---", "Browsing by artist "),
           "Band", "Artist: Band");
    const std::vector<std::string> picks = {"3 - Band - Morning", "1 - Band - Diner", "2 - Band - Highway"};
    for (size_t i = 0; i < picks.size(); ++i) {
        // The upper list shows three rows: the arrows page it.
        s = pageTo(s, picks[i]);
        ASSERT_TRUE(walk_->touchRow(s, picks[i])) << "no row " << picks[i] << "\n" << s.dump();
        s = walk_->until([&](const Shown& n) { return editing(n) && n.rows2.size() == i + 1; });
        ASSERT_EQ(s.rows2.size(), i + 1) << context();
    }
    EXPECT_EQ(s.texts2(),
              (std::vector<std::string>{"1 - Band - Morning", "2 - Band - Diner", "3 - Band - Highway"}));

    // The save button: the keyboard, where the driver types the name.
    ASSERT_TRUE(walk_->touchButton(s, "imjSave")) << s.dump();
    s = walk_->until(keyboardUp);
    ASSERT_TRUE(keyboardUp(s)) << context();
    EXPECT_EQ(s["typed"], "") << "a new list has no name yet";
    type("Road");
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(walk_->touchKey(walk_->now(), "OK"));
    s = walk_->until(
        [](const Shown& n) { return listShown(n, "PlaylistSaved: Road") && n.rows.size() == 5; });
    ASSERT_TRUE(s.library("Browse By Directory ")) << context();
    EXPECT_EQ(s["status"], "PlaylistSaved: Road");
    EXPECT_EQ(s["mode"], "1");
    EXPECT_EQ(s.texts(), (std::vector<std::string>{"<...>", "<Edit This List>", "1 - Band - Morning",
                                                   "2 - Band - Diner", "3 - Band - Highway"}))
        << s.dump();
    EXPECT_EQ(s.rows[size_t(s.row("<Edit This List>"))], "<Edit This List>\tEDIT:" + road().string());
    EXPECT_EQ(installed.read(road()), morning + "\r\n" + diner + "\r\n" + highway + "\r\n");
    EXPECT_EQ(roadRows(), 1);

    // "<Edit This List>": the list in the editor's lower half.
    ASSERT_TRUE(walk_->touchRow(s, "<Edit This List>"));
    s = walk_->until([](const Shown& n) { return editing(n) && n.rows2.size() == 3; });
    ASSERT_TRUE(editing(s)) << context();
    EXPECT_EQ(s.texts2(),
              (std::vector<std::string>{"1 - Band - Morning", "2 - Band - Diner", "3 - Band - Highway"}));
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-road-editor-800x480.png");
    // A touch in the lower list takes Diner out; saved as Road, unasked.
    ASSERT_TRUE(walk_->touchRow2(s, "2 - Band - Diner")) << s.dump();
    s = walk_->until([](const Shown& n) { return editing(n) && n.rows2.size() == 2; });
    EXPECT_EQ(s.texts2(), (std::vector<std::string>{"1 - Band - Morning", "2 - Band - Highway"})) << s.dump();
    ASSERT_TRUE(walk_->touchButton(s, "imjSave")) << s.dump();
    s = walk_->until(keyboardUp);
    ASSERT_TRUE(keyboardUp(s)) << context();
    EXPECT_EQ(s["typed"], "Road") << "the list's own name is offered";
    ASSERT_TRUE(walk_->touchKey(s, "OK"));
    s = walk_->until(
        [](const Shown& n) { return listShown(n, "PlaylistHas Been Updated ") && n.rows.size() == 4; });
    ASSERT_TRUE(s.library("Browse By Directory ")) << context();
    EXPECT_EQ(s["status"], "PlaylistHas Been Updated ");
    EXPECT_EQ(s.texts(), (std::vector<std::string>{"<...>", "<Edit This List>", "1 - Band - Morning",
                                                   "2 - Band - Highway"}))
        << s.dump();
    EXPECT_EQ(installed.read(road()), morning + "\r\n" + highway + "\r\n");
    EXPECT_EQ(roadRows(), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(installed.lists()), fs::directory_iterator()), 1)
        << "no file but the list is left";

    // The menu slides up out of the bar; home leads to the main menu.
    s = openMenu(s);
    ASSERT_TRUE(s.menuOpen()) << context();
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-road-menu-800x480.png");
    ASSERT_TRUE(walk_->touchButton(s, "imgHome")) << s.dump();
    s = walk_->mainMenu();
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();

    // Escape leaves the library for the main menu it came from.
    s = openLibrary();
    ASSERT_EQ(s["front"], core::form::kLibrary) << context();
    walk_->key(XK_Escape);
    s = walk_->mainMenu();
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();

    // The resume button: the saved queue at its second song, playing.
    s = openLibrary();
    ASSERT_EQ(s["front"], core::form::kLibrary) << context();
    s = openMenu(s);
    ASSERT_TRUE(s.menuOpen()) << context();
    ASSERT_TRUE(walk_->touchButton(s, "Image19")) << s.dump();
    s = walk_->until(
        [](const Shown& n) {
            return n["front"] == core::form::kAudioPlayer && n["busy"] == "0" && n["p.loaded"] == "1";
        },
        30s);
    ASSERT_EQ(s["front"], core::form::kAudioPlayer) << context() << program_->errors();
    EXPECT_EQ(s["p.media"], "3");
    EXPECT_EQ(s["p.sel"], "1");
    EXPECT_EQ(s["p.file"], highway);
    EXPECT_EQ(s["p.title"], "Trip");
    EXPECT_TRUE(walk_->waitFor([] {
        return Engine::state() == dxamp::kStatePlaying && Engine::entry() == 1;
    })) << Engine::state()
        << " " << Engine::entry();
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-road-resumed-800x480.png");
    finish();
}

// A new list under the name of one in the play-list folder: a Yes/No box
// asks first; the driver's "N" keeps the old list, "Y" replaces it.
TEST_F(RoadWalk, ANewListUnderAnExistingNameAsksBeforeReplacingIt) {
    const std::string diner = installed.song(songs().names[2]), highway = installed.song(songs().names[1]);
    std::ofstream(road(), std::ios::binary) << diner << "\r\n";
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    constexpr const char* kAsked = "A play list named Road exists. Replace it?";
    walk_->touchTile(kLibraryTile);
    Shown s = walk_->library("Browse By Directory ");
    ASSERT_TRUE(s.library("Browse By Directory ")) << context() << program_->errors();

    saveNewRoad(s, "2 - Band - Highway");
    if (HasFatalFailure()) {
        return;
    }
    s = walk_->until([&](const Shown& n) { return n["msgbox"] == kAsked; });
    ASSERT_EQ(s["msgbox"], kAsked) << context();
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-road-replace-800x480.png");
    walk_->key(XK_n);
    s = walk_->until([](const Shown& n) {
        return n.library("Browse By Directory ") && n["osk"] == "0" && n["mode"] == "1" &&
               n.row("Build a new PlayList") >= 0 && n["msgbox"].empty();
    });
    ASSERT_TRUE(s.library("Browse By Directory ")) << context();
    EXPECT_EQ(s["status"], "PlaylistNot Saved ");
    EXPECT_EQ(s.row("<Edit This List>"), -1) << "back at the root, as the cancel goes\n" << s.dump();
    EXPECT_EQ(installed.read(road()), diner + "\r\n");

    saveNewRoad(s, "2 - Band - Highway");
    if (HasFatalFailure()) {
        return;
    }
    s = walk_->until([&](const Shown& n) { return n["msgbox"] == kAsked; });
    ASSERT_EQ(s["msgbox"], kAsked) << context();
    walk_->key(XK_y);
    s = walk_->until(
        [](const Shown& n) { return listShown(n, "PlaylistSaved: Road") && n.rows.size() == 3; });
    ASSERT_TRUE(s.library("Browse By Directory ")) << context();
    EXPECT_EQ(s["status"], "PlaylistSaved: Road");
    EXPECT_EQ(s.texts(), (std::vector<std::string>{"<...>", "<Edit This List>", "1 - Band - Highway"}));
    EXPECT_EQ(installed.read(road()), highway + "\r\n");
    EXPECT_EQ(roadRows(), 1);
    finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
