// The driver's walk through the audio player on the real front end, on a
// virtual X server, with the real player program (null audio) and songs
// made at test time: the Music icon resumes a saved queue (every screen
// seen while the player opens looked at), the transport, volume, mute,
// shuffle and favourite buttons, the swap to the library and back, the way
// back to the main menu, a list played in the library, a queue of CD
// tracks on a simulated drive that leaves when the disc goes, and the
// visualisation on screens of both sizes.
//
// The front end runs in a child process made from this very program (run
// again with --front-end), with the screens the shipped program brings.
// The child also writes what the player and the library show (fields,
// rows, where the buttons sit) to a file, so the walk knows where to touch
// and what came up; every touch and key goes through the X server, and
// the player program is asked directly what it plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PlayerProbe.h"
#include "TestMedia.h"
#include "XvfbServer.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/drives/SimDrives.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/ui/Image.h"
#include "playerlink/protocol.h"
#include "shell/startup/shellforms.h"
#include "support/CdImage.h"
#include "support/ProgramRig.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using walkprobe::Shown;

// --- The media, made once for the whole run ---

struct Media {
    fs::path root;
    bool made = false;
    // The saved queue's songs, in its order; the fifth is long and has a cover.
    std::vector<fs::path> road;
};

const std::vector<testmedia::Song> kRoad = {
    {"Morning", "Band", "Road", 1, 20, 330},    {"Highway", "Band", "Road", 2, 20, 370},
    {"Diner", "Band", "Road", 3, 20, 410},      {"Overpass", "Band", "Road", 4, 20, 450},
    {"Long Road", "Band", "Road", 5, 150, 490}, {"Evening", "Band", "Road", 6, 20, 530},
};

Media& media() {
    static Media m;
    static bool tried = false;
    if (tried) {
        return m;
    }
    tried = true;
    if (!testmedia::available()) {
        return m;
    }
    static testsupport::TempDir dir;
    m.root = dir.path() / "media";
    fs::create_directories(m.root / "lists");
    const fs::path cover = dir.path() / "cover.jpg";
    bool ok = testmedia::cover(cover);
    for (const auto& s : kRoad) {
        testmedia::Song song = s;
        if (song.track == 5) {
            song.cover = cover;
        }
        const fs::path file = m.root / "Road" / (std::to_string(song.track) + " " + song.title + ".mp3");
        ok = ok && testmedia::mp3(file, song);
        m.road.push_back(file);
    }
    m.made = ok;
    return m;
}

// --- The child: the front end in this process ---

int frontEnd(const std::string& folder) {
    shell::Options options;
    options.programFolder = folder;
    options.onStarted = [](event::EventLoop& loop) { new walkprobe::Probe(loop); };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(walkprobe::shippedScreens()));
    // The probe's loop has gone with the front end: end here, without
    // taking the probe down after it.
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// A program folder as an install leaves it, its media folder the songs
// made for the run.
struct Installation : testsupport::InstalledFolder {
    Installation() {
        setting("main", "MediaDir", media().root.string());
        setting("main", "PlayListDir", (media().root / "lists").string());
    }
    std::string ini(const std::string& name, const std::string& section, const std::string& key) const {
        return core::ReadINI(file(name), section, key, 0).toString();
    }
};

// The player program, asked directly.
struct Engine {
    static std::optional<int32_t> ask(int32_t request, int32_t data = 0) {
        const ipc::WindowHandle h = ipc::findWindow(dxamp::kWindowClass);
        if (!h) {
            return std::nullopt;
        }
        return ipc::sendMessageTimeout(h, ipc::kWmUser, data, request, 2s);
    }
    static int32_t state() { return ask(dxamp::kGetPlayState).value_or(-1); }
    static int32_t entry() { return ask(dxamp::kGetListPosition).value_or(-1); }
    static int32_t positionMs() { return ask(dxamp::kGetOutputTime, 0).value_or(-1); }
};

// What shows while the player opens: the screen being left, the black
// curtain with its loading picture, the player; never a blank pale screen
// (at night a white flash in the driver's face).
struct Entry {
    static double pale(const ui::Image& screen) {
        int pale = 0, all = 0;
        for (int y = 0; y < screen.height(); y += 8) {
            for (int x = 0; x < screen.width(); x += 8) {
                const ui::Color c = screen.pixel(x, y);
                const int low = std::min({c.red(), c.green(), c.blue()});
                const int high = std::max({c.red(), c.green(), c.blue()});
                pale += low >= 160 && high - low <= 32 ? 1 : 0;
                ++all;
            }
        }
        return all == 0 ? 0.0 : double(pale) / all;
    }
    void see(const ui::Image& screen) {
        ++seen;
        const double p = pale(screen);
        if (p >= worst) {
            worst = p;
            worstScreen = screen;
        }
    }
    int seen = 0;
    double worst = 0;
    ui::Image worstScreen;
};

class Walk : public testsupport::ScreenDriver {
public:
    Walk(const Installation& at, const std::string& display, int width, int height)
        : ScreenDriver(display), at_(at), width_(width), height_(height) {}

    Shown now() const { return walkprobe::read(at_.folder.path() / walkprobe::kStateFile); }
    // Reads what is shown until `done` holds or the time is up; the last reading.
    Shown until(const std::function<bool(const Shown&)>& done, std::chrono::seconds bound = 20s) const {
        return walkprobe::readUntil(at_.folder.path() / walkprobe::kStateFile, done, bound);
    }
    bool waitFor(const std::function<bool()>& done, std::chrono::seconds bound = 20s) const {
        return testsupport::waitUntil(done, bound);
    }
    // The player in front, entry over.
    Shown player(const std::function<bool(const Shown&)>& also = [](const Shown&) { return true; }) const {
        return until([&](const Shown& s) { return s.playerReady() && also(s); }, 30s);
    }
    Shown mainMenu() const {
        return until([](const Shown& s) { return s["front"] == core::form::kMainMenu && s["busy"] == "0"; },
                     30s);
    }

    using ScreenDriver::touch;
    // The main menu icon at these fractions of the screen (the skin's own).
    void touchIcon(double left, double top, double width, double height) {
        touch(int((left + width / 2) * width_), int((top + height / 2) * height_));
    }
    void touchMusic() { touchIcon(0.025, 0.1, 0.3125, 0.825); }
    void touchLibrary() { touchIcon(0.3375, 0.1, 0.2125, 0.4125); }
    // Touches (or presses) the middle of a button the probe placed; false
    // when it is not shown.
    bool touchButton(const Shown& s, const std::string& name, bool hold = false) {
        return touch(s.button(name), hold);
    }
    // Touches the list row with that file text; false when it is not on screen.
    bool touchRow(const Shown& s, const std::string& firstText) {
        const int row = s.row(firstText);
        if (row < s.start || row >= s.start + s.visibleRows || s.rowHeight <= 0) {
            return false;
        }
        touch(s.listX + s.listW / 3, s.listY + (row - s.start) * s.rowHeight + s.rowHeight / 2);
        return true;
    }
    // The viewable top-level windows, bottom to top.
    struct TopWindow {
        Window id = 0;
        long pid = 0;  // _NET_WM_PID; 0 when not set
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<TopWindow> topWindows() const {
        std::vector<TopWindow> out;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display(), DefaultRootWindow(display()), &root, &parent, &children, &count) == 0) {
            return out;
        }
        const Atom pidAtom = XInternAtom(display(), "_NET_WM_PID", False);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display(), children[i], &a) == 0 || a.map_state != IsViewable) {
                continue;
            }
            TopWindow w{children[i], 0, a.x, a.y, a.width, a.height};
            Atom type = 0;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display(), children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &n, &after, &data) == Success &&
                data != nullptr && n == 1 && format == 32) {
                w.pid = *reinterpret_cast<long*>(data);
            }
            if (data != nullptr) {
                XFree(data);
            }
            out.push_back(w);
        }
        XFree(children);
        return out;
    }
    // How many colours a row of the screen shows.
    size_t coloursOnRow(int y) const {
        const int w = DisplayWidth(display(), DefaultScreen(display()));
        std::set<unsigned long> colours;
        if (XImage* image = XGetImage(display(), DefaultRootWindow(display()), 0, y, unsigned(w), 1,
                                      AllPlanes, ZPixmap)) {
            for (int x = 0; x < w; ++x) {
                colours.insert(XGetPixel(image, x, 0) & 0xFFFFFF);
            }
            XDestroyImage(image);
        }
        return colours.size();
    }
    // Keeps the whole screen in the artifacts (or in `dir`).
    void keepScreen(const std::string& name, const fs::path& dir = DX_ARTIFACTS_DIR) const {
        ScreenDriver::keepScreen(dir, name);
    }
    static void keep(const ui::Image& image, const std::string& name,
                     const fs::path& dir = DX_ARTIFACTS_DIR) {
        ScreenDriver::keep(image, dir, name);
    }
    // The player in front after a touch, with every screen seen on the way
    // judged: the one showing the most of a blank pale screen is kept.
    Shown enterPlayer(Entry& entry, const std::function<bool(const Shown&)>& also) const {
        return until(
            [&](const Shown& s) {
                entry.see(screen());
                return s.playerReady() && also(s);
            },
            30s);
    }
    // Opens the pop-up bar and waits until it rests on the bottom bar.
    Shown openPopUp() {
        const Shown s = now();
        if (!s.popUpOpen()) {
            EXPECT_TRUE(touchButton(s, "TSPopUpMenuBtn")) << s.dump();
        }
        return until([](const Shown& n) { return n.popUpOpen() && n["busy"] == "0"; });
    }

private:
    const Installation& at_;
    int width_, height_;
};

// One X server for the whole run; a program folder, a front end and a
// walk for each test, up to the main menu with the database pass over.
class PlayerWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new testsupport::XvfbServer("800x480x24"); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void start() { start(*server_, 800, 480); }
    void start(const testsupport::XvfbServer& server, int width, int height) {
        if (!server.running()) {
            GTEST_SKIP() << "no virtual X server: " << server.why();
        }
        if (!media().made) {
            GTEST_SKIP() << "ffmpeg could not make the songs";
        }
        program_.emplace(installed, server.display());
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed, server.display(), width, height);
        ASSERT_TRUE(walk_->connected());
        const Shown menu = walk_->until(
            [](const Shown& s) { return s["front"] == core::form::kMainMenu && s["db"] == "4"; }, 60s);
        ASSERT_EQ(menu["front"], core::form::kMainMenu)
            << menu.dump() << program_->errors() << installed.read("debug.log");
        ASSERT_EQ(menu["db"], "4") << "the database pass is over";
    }
    // A saved queue of the six songs under a title line, to resume at its
    // fifth row (index 4) at 95 s.
    void saveRoadQueue() {
        std::string queue = "# Road Trip\r\n";
        for (const auto& f : media().road) {
            queue += f.string() + "\r\n";
        }
        installed.write("dx_audio.m3u", queue);
        installed.setting("audio_player", "CurrentTrack", "4");
        installed.setting("audio_player", "CurrentPosition", "95");
        installed.setting("audio_player", "CurrentPlaylist", "Road_Trip");
        installed.setting("audio_player", "VolumeSerial", "-1");
    }
    // Ends the program as at power-off: cleanly, with no error logged.
    void finish() {
        walk_.reset();
        EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
        const std::string log = installed.read("debug.log");
        EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
    }
    std::string context() const { return walk_->now().dump() + installed.read("debug.log"); }

    static testsupport::XvfbServer* server_;
    Installation installed;
    std::optional<testsupport::FrontEndProgram> program_;
    std::optional<Walk> walk_;
};

testsupport::XvfbServer* PlayerWalk::server_ = nullptr;

TEST_F(PlayerWalk, TheMusicIconResumesTheSavedQueueAndTheDriverPlaysThroughIt) {
    saveRoadQueue();
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const std::vector<fs::path>& road = media().road;

    // The Music icon: the fifth row of the titled queue, at 95 s. The menu
    // gives way to the black curtain, never to a pale blank screen.
    walk_->touchMusic();
    Entry entry;
    Shown s =
        walk_->enterPlayer(entry, [](const Shown& n) { return n["p.pos"] != "-1" && n["p.pos"] != ""; });
    ASSERT_TRUE(s.playerReady()) << context() << program_->errors();
    Walk::keep(entry.worstScreen, "walk-player-entry-800x480.png");
    EXPECT_LT(entry.worst, 0.2) << "of " << entry.seen << " screens, see walk-player-entry-800x480.png";
    EXPECT_EQ(s["p.media"], "3");
    EXPECT_EQ(s["p.sel"], "4");
    EXPECT_EQ(s["p.track"], "5");
    EXPECT_EQ(s["p.title"], "Road Trip");
    EXPECT_EQ(s.prows.size(), 6u) << s.dump();
    EXPECT_EQ(s["p.current"], "4");
    EXPECT_EQ(s["p.file"], road[4].string());
    EXPECT_EQ(Engine::state(), dxamp::kStatePlaying);
    EXPECT_EQ(Engine::entry(), 4);
    EXPECT_GE(Engine::positionMs(), 95000);
    EXPECT_LT(Engine::positionMs(), 120000);
    EXPECT_GE(std::atoi(s["p.pos"].c_str()), 95) << s.dump();
    EXPECT_NE(s["p.scroll"].find("Long Road"), std::string::npos) << s.dump();
    walk_->keepScreen("walk-player-800x480.png");

    // Next and previous: short touches of fast forward and rewind.
    ASSERT_TRUE(walk_->touchButton(s, "TSFastForwardBtn")) << s.dump();
    s = walk_->player([](const Shown& n) { return n["p.sel"] == "5"; });
    EXPECT_EQ(s["p.sel"], "5") << context();
    EXPECT_EQ(s["p.track"], "6");
    EXPECT_TRUE(walk_->waitFor([] { return Engine::entry() == 5; })) << Engine::entry();
    ASSERT_TRUE(walk_->touchButton(s, "TSRewindBtn"));
    s = walk_->player([](const Shown& n) { return n["p.sel"] == "4"; });
    EXPECT_EQ(s["p.sel"], "4") << context();
    EXPECT_TRUE(walk_->waitFor([] { return Engine::entry() == 4; })) << Engine::entry();
    EXPECT_NE(walk_
                  ->until([](const Shown& n) {
                      return n["p.scroll"].find("Long Road") != std::string::npos;
                  })["p.scroll"]
                  .find("Long Road"),
              std::string::npos);

    // Pause and play on.
    ASSERT_TRUE(walk_->touchButton(s, "TSPauseBtn"));
    s = walk_->player([](const Shown& n) { return n["p.pause"] == "1"; });
    EXPECT_EQ(s["p.pause"], "1") << context();
    EXPECT_TRUE(walk_->waitFor([] { return Engine::state() == dxamp::kStatePaused; })) << Engine::state();
    ASSERT_TRUE(walk_->touchButton(s, "TSPauseBtn"));
    s = walk_->player([](const Shown& n) { return n["p.pause"] == "0"; });
    EXPECT_EQ(s["p.pause"], "0") << context();
    EXPECT_TRUE(walk_->waitFor([] { return Engine::state() == dxamp::kStatePlaying; })) << Engine::state();

    // Fast forward: fast forward held skips ahead in the track, without
    // going to the next one when let go.
    const int32_t before = Engine::positionMs();
    ASSERT_TRUE(walk_->touchButton(s, "TSFastForwardBtn", true));
    const bool skipped = walk_->waitFor([&] { return Engine::positionMs() >= before + 15000; }, 10s);
    walk_->release();
    EXPECT_TRUE(skipped) << before << " -> " << Engine::positionMs();
    s = walk_->player([](const Shown& n) { return n["p.held"] == "0"; });
    EXPECT_EQ(Engine::entry(), 4);
    EXPECT_EQ(s["p.sel"], "4");
    EXPECT_TRUE(
        walk_->until([&](const Shown& n) { return std::atoi(n["p.pos"].c_str()) * 1000 >= before + 15000; })
            .playerReady());

    // Volume: held up raises the master level and shows it, held down lowers it.
    const int32_t level0 = std::atoi(s["p.level"].c_str());
    ASSERT_TRUE(walk_->touchButton(s, "TSVolUpBtn", true));
    s = walk_->until([&](const Shown& n) { return std::atoi(n["p.level"].c_str()) >= level0 + 10000; });
    walk_->release();
    const int32_t raised =
        std::atoi(walk_->until([](const Shown& n) { return n["p.held"] == "0"; })["p.level"].c_str());
    EXPECT_GE(raised, level0 + 10000) << context();
    s = walk_->now();
    EXPECT_EQ(s["p.volShown"], "1");
    EXPECT_NE(s["p.vol"].find("Volume : "), std::string::npos) << s.dump();
    walk_->keepScreen("walk-player-volume-800x480.png");
    ASSERT_TRUE(walk_->touchButton(s, "TSVolDownBtn", true));
    s = walk_->until([&](const Shown& n) { return std::atoi(n["p.level"].c_str()) < raised; });
    walk_->release();
    const int32_t lowered =
        std::atoi(walk_->until([](const Shown& n) { return n["p.held"] == "0"; })["p.level"].c_str());
    EXPECT_LT(lowered, raised) << context();
    EXPECT_GT(lowered, 0);

    // Mute: the mute key ramps the level down and mutes; again, back up.
    walk_->key(XK_m);
    s = walk_->until([](const Shown& n) { return n["p.muted"] == "1" && n["p.fading"] == "0"; });
    EXPECT_EQ(s["p.muted"], "1") << context();
    EXPECT_EQ(s["p.vol"], "      Volume : Muted");
    EXPECT_EQ(s["p.mute"], "1");
    walk_->key(XK_m);
    s = walk_->until([](const Shown& n) { return n["p.muted"] == "0" && n["p.fading"] == "0"; });
    EXPECT_EQ(s["p.muted"], "0") << context();
    EXPECT_EQ(s["p.mute"], "0");
    EXPECT_GE(std::atoi(s["p.level"].c_str()), lowered);

    // Shuffle from the pop-up bar: the player program's shuffle, the
    // indicator and winamp.ini follow.
    s = walk_->openPopUp();
    ASSERT_TRUE(s.popUpOpen()) << context();
    ASSERT_TRUE(walk_->touchButton(s, "TSshuffleBtn")) << s.dump();
    s = walk_->player([](const Shown& n) { return n["p.shuffle"] == "1" && n["p.upper"] == "0"; });
    EXPECT_EQ(s["p.shuffle"], "1") << context();
    EXPECT_EQ(s["p.shuffleShown"], "1");
    walk_->keepScreen("walk-player-shuffle-800x480.png");
    EXPECT_EQ(installed.ini("winamp.ini", "winamp", "shuffle"), "1") << installed.read("winamp.ini");

    // A favourite: the selected row's file goes into favorites.m3u.
    s = walk_->openPopUp();
    ASSERT_TRUE(walk_->touchButton(s, "TSAddFavBtn")) << s.dump();
    EXPECT_TRUE(walk_->waitFor([&] { return installed.read("favorites.m3u") == road[4].string() + "\r\n"; }))
        << installed.read("favorites.m3u");
    s = walk_->player([](const Shown& n) { return n["p.upper"] == "0"; });

    // Swap to the library: playing goes on; the library's quit key comes back.
    s = walk_->openPopUp();
    ASSERT_TRUE(walk_->touchButton(s, "TSswmpBtn")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["front"] == core::form::kLibrary && n["busy"] == "0"; });
    ASSERT_EQ(s["front"], core::form::kLibrary) << context();
    EXPECT_EQ(Engine::state(), dxamp::kStatePlaying);
    EXPECT_EQ(Engine::entry(), 4);
    EXPECT_EQ(installed.ini("settings.ini", "audio_player", "CurrentTrack"), "4");
    walk_->key(XK_Escape);
    s = walk_->player();
    ASSERT_TRUE(s.playerReady()) << context();
    EXPECT_EQ(s["p.sel"], "4");
    EXPECT_EQ(Engine::state(), dxamp::kStatePlaying);
    EXPECT_EQ(Engine::entry(), 4);

    // Back to the main menu: the player program stops, the place is kept.
    s = walk_->openPopUp();
    ASSERT_TRUE(walk_->touchButton(s, "TSdoQuitBtn")) << s.dump();
    s = walk_->mainMenu();
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();
    EXPECT_EQ(s["p.media"], "0");
    EXPECT_TRUE(walk_->waitFor([] { return Engine::state() != dxamp::kStatePlaying; }));
    EXPECT_EQ(installed.ini("settings.ini", "audio_player", "CurrentTrack"), "4");
    EXPECT_EQ(installed.ini("settings.ini", "audio_player", "CurrentPlaylist"), "Road_Trip");
    finish();
}

TEST_F(PlayerWalk, AListPlayedInTheLibraryEntersThePlayer) {
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    walk_->touchLibrary();
    Shown s = walk_->until([](const Shown& n) { return n.library("Browse By Directory "); });
    ASSERT_TRUE(s.library("Browse By Directory ")) << context() << program_->errors();
    ASSERT_TRUE(walk_->touchRow(s, "Road")) << s.dump();
    // The folder's songs by artist and title: Diner, Evening, Highway, ...
    s = walk_->until([](const Shown& n) { return n.library("Road ") && n.row("3 - Band - Highway") >= 0; });
    ASSERT_TRUE(s.library("Road ")) << context();
    ASSERT_TRUE(walk_->touchRow(s, "3 - Band - Highway")) << s.dump();
    Entry entry;
    s = walk_->enterPlayer(entry, [](const Shown& n) { return n["p.sel"] == "2"; });
    ASSERT_TRUE(s.playerReady()) << context();
    Walk::keep(entry.worstScreen, "walk-player-from-library-800x480.png");
    EXPECT_LT(entry.worst, 0.2) << "of " << entry.seen
                                << " screens, see walk-player-from-library-800x480.png";
    EXPECT_EQ(s["p.media"], "3");
    EXPECT_EQ(s["p.sel"], "2");
    EXPECT_EQ(s["p.title"], "Road ");
    EXPECT_EQ(s["p.file"], media().road[1].string());
    EXPECT_TRUE(walk_->waitFor([] {
        return Engine::state() == dxamp::kStatePlaying && Engine::entry() == 2;
    })) << Engine::state()
        << " " << Engine::entry();
    EXPECT_NE(walk_
                  ->until([](const Shown& n) {
                      return n["p.scroll"].find("Highway") != std::string::npos;
                  })["p.scroll"]
                  .find("Highway"),
              std::string::npos);
    finish();
}

TEST_F(PlayerWalk, ACdQueuePlaysFromTheSimulatedDriveUntilTheDiscGoes) {
    // A disc of three 5 s tracks in the drive, for the front end and dxamp alike.
    fs::create_directories(installed.folder.path() / "disc");
    const testsupport::CdImage disc = testsupport::writeCdImage(installed.folder.path() / "disc", {5, 5, 5});
    const std::string drives = "/media/cdrom0=" + disc.cue.string();
    ::setenv(drives::kSimulatedDrivesVariable, drives.c_str(), 1);
    struct Unset {
        ~Unset() { ::unsetenv(drives::kSimulatedDrivesVariable); }
    } unset;
    const auto serial = drives::simulatedDrives(drives)->volumeSerial("/media/cdrom0/");
    ASSERT_TRUE(serial.has_value());
    // The disc's queue, saved as the library leaves it, with the disc's serial.
    installed.write(
        "dx_audio.m3u",
        "/media/cdrom0/Track01.cda\r\n/media/cdrom0/Track02.cda\r\n/media/cdrom0/Track03.cda\r\n");
    installed.setting("main", "CDDriveLetter", "/media/cdrom0/");
    installed.setting("audio_player", "CurrentTrack", "0");
    installed.setting("audio_player", "CurrentPosition", "0");
    installed.setting("audio_player", "CurrentPlaylist", "Audio_CD");
    installed.setting("audio_player", "VolumeSerial", std::to_string(int32_t(*serial)));
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }

    walk_->touchMusic();
    Shown s = walk_->player();
    ASSERT_TRUE(s.playerReady()) << context() << program_->errors();
    EXPECT_EQ(s["p.media"], "3");
    EXPECT_EQ(s["p.title"], "Audio CD");
    ASSERT_EQ(s.prows.size(), 3u) << s.dump();
    EXPECT_EQ(s.prows[0].substr(0, s.prows[0].find('\t')), "1 - CD Audio Track #1");
    EXPECT_EQ(s["p.sel"], "0");
    EXPECT_TRUE(walk_->waitFor([] { return Engine::state() == dxamp::kStatePlaying; })) << Engine::state();
    walk_->keepScreen("walk-player-cd-800x480.png");
    // The first track's position advances...
    EXPECT_TRUE(walk_->waitFor([] { return Engine::entry() == 0 && Engine::positionMs() >= 1500; }, 10s))
        << Engine::entry() << " " << Engine::positionMs();
    s = walk_->until([](const Shown& n) { return std::atoi(n["p.pos"].c_str()) >= 2; });
    EXPECT_GE(std::atoi(s["p.pos"].c_str()), 2) << context();
    // ... and at its end the second plays and the list follows.
    s = walk_->until([](const Shown& n) { return n["p.sel"] == "1"; });
    EXPECT_EQ(s["p.sel"], "1") << context();
    EXPECT_EQ(s["p.current"], "1");
    EXPECT_EQ(Engine::entry(), 1);
    EXPECT_EQ(Engine::state(), dxamp::kStatePlaying);

    // The disc is taken out: the player leaves for the main menu.
    fs::rename(disc.cue, disc.cue.string() + ".out");
    s = walk_->mainMenu();
    EXPECT_EQ(s["front"], core::form::kMainMenu) << context();
    EXPECT_EQ(s["p.media"], "0");
    finish();
}

// The visualisation from the pop-up bar, on a screen of each size: the
// player program's window fills the screen over the player, a tap ends
// it, the window is gone by the time the player is back in front, and
// the same player program plays on where it was; the player's buttons
// act after it.
class PlayerVisWalk : public PlayerWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        std::sscanf(GetParam(), "%dx%d", &width_, &height_);
        screen_.emplace(std::string(GetParam()) + "x24");
    }
    // The program and the walk's connection go before their display.
    void TearDown() override {
        walk_.reset();
        program_.reset();
    }
    void keep(const std::string& name) {
        walk_->keepScreen(name);
        const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
        if (update != nullptr && *update != '\0') {
            walk_->keepScreen(name, DX_DOCS_SCREENSHOTS_DIR);
        }
    }
    // The player program's viewable windows.
    std::vector<Walk::TopWindow> playerWindows(long pid) const {
        std::vector<Walk::TopWindow> out;
        for (const auto& w : walk_->topWindows()) {
            if (w.pid == pid) {
                out.push_back(w);
            }
        }
        return out;
    }

    std::optional<testsupport::XvfbServer> screen_;
    int width_ = 0, height_ = 0;
};

TEST_P(PlayerVisWalk, ATapEndsTheVisualisationAndTheSamePlayerPlaysOn) {
    saveRoadQueue();
    start(*screen_, width_, height_);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    walk_->touchMusic();
    Shown s = walk_->player([](const Shown& n) { return n["p.pos"] != "-1" && n["p.pos"] != ""; });
    ASSERT_TRUE(s.playerReady()) << context() << program_->errors();
    ASSERT_TRUE(walk_->waitFor([] { return Engine::state() == dxamp::kStatePlaying; }));
    const long dxampPid = ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass));
    ASSERT_GT(dxampPid, 0);

    // One touch of the pop-up's button shows it, full screen and on top.
    s = walk_->openPopUp();
    ASSERT_TRUE(walk_->touchButton(s, "TSVisBtn")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["p.vis"] == "1" && n["busy"] == "0"; });
    ASSERT_EQ(s["p.vis"], "1") << context() << program_->errors();
    EXPECT_EQ(s["p.upper"], "0");
    const std::vector<int> screen = {0, 0, width_, height_};
    Walk::TopWindow top;
    EXPECT_TRUE(walk_->waitFor([&] {
        const auto shown = walk_->topWindows();
        top = shown.empty() ? Walk::TopWindow{} : shown.back();
        return top.pid == dxampPid && std::vector<int>({top.x, top.y, top.w, top.h}) == screen;
    })) << "on top: process "
        << top.pid << " (the player program is " << dxampPid << ") at " << top.x << "," << top.y << " "
        << top.w << "x" << top.h;
    // Its drawing is up once the middle row holds more than the background.
    EXPECT_TRUE(walk_->waitFor([&] { return walk_->coloursOnRow(height_ / 2) > 1; }));
    keep(std::string("player-vis-") + GetParam() + ".png");
    const int32_t entry = Engine::entry();
    const int32_t at = Engine::positionMs();

    // A tap anywhere ends it; by the time the player is in front again its window is gone.
    walk_->touch(width_ / 2, height_ / 2);
    s = walk_->until([](const Shown& n) { return n["p.visOn"] == "0" && n["busy"] == "0"; });
    ASSERT_EQ(s["p.visOn"], "0") << context() << program_->errors();
    EXPECT_EQ(s["p.vis"], "0");
    EXPECT_TRUE(playerWindows(dxampPid).empty()) << "the visualisation's window has gone";
    EXPECT_EQ(ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass)), dxampPid)
        << "the same player program";
    EXPECT_EQ(Engine::state(), dxamp::kStatePlaying);
    EXPECT_EQ(Engine::entry(), entry);
    EXPECT_GE(Engine::positionMs(), at);
    s = walk_->player();
    EXPECT_EQ(s["p.pause"], "0");
    keep(std::string("player-after-vis-") + GetParam() + ".png");

    // The player's buttons act: next.
    ASSERT_TRUE(walk_->touchButton(s, "TSFastForwardBtn")) << s.dump();
    EXPECT_TRUE(walk_->waitFor([&] { return Engine::entry() == entry + 1; })) << Engine::entry();
    s = walk_->player([&](const Shown& n) { return n["p.sel"] == std::to_string(entry + 1); });
    EXPECT_EQ(s["p.sel"], std::to_string(entry + 1)) << context();
    EXPECT_EQ(Engine::state(), dxamp::kStatePlaying);
    EXPECT_EQ(ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass)), dxampPid);
    EXPECT_EQ(installed.read("debug.log").find("Winamp was restarted"), std::string::npos)
        << installed.read("debug.log");
    finish();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerVisWalk, ::testing::Values("800x480", "1280x720"));

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
