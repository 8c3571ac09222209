// The GPS screen on the real front end under a virtual X server, opened
// the ways a driver opens it: the navigation icon of the main menu, the
// library's menu and the audio player's pop-up bar. With the built-in
// navigator (the simulated one of the demo, reading scripted NMEA) the
// status strip shows speed and heading and QUIT goes back where the driver
// came from; its searches, the saving of the position and the saved
// destinations answer on the screen (pictures for docs/screenshots). With
// an external navigation program (a small X client of this test) its
// window is adopted into the map area, handed back on QUIT, adopted again,
// the screen is left when the program ends, and after a visit to the
// settings Navigation starts the program again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "../../players/walk/TestMedia.h"
#include "core/app.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "library/browser/playlists.h"
#include "navigation/gps/GPSSkinLayout.h"
#include "navigation/gps/screen/frmGPS.h"
#include "platform/nav/NavitNavigator.h"
#include "platform/nav/SimNavigator.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "players/audio/playmp3.h"
#include "programscreens.h"
#include "settingsui/host/settings.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/startup.h"
#include "support/SavedEnv.h"
#include "support/SessionBus.h"

// Last: the walk brings the X11 headers.
#include "NavWalk.h"
#include "TestClients.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using librarywalk::Shown;

constexpr int kNavigationTile = 5;
constexpr int kMusicTile = 1;

// --- The child ---

void button(std::ostream& o, const std::string& name, const ui::Form& form, const ui::Control& c) {
    const ui::Rect f = form.rect();
    const ui::Rect r = c.visibleRect();
    o << "btn=" << name << "\t" << f.x + r.x << " " << f.y + r.y << " " << r.width << " " << r.height << " "
      << c.shown() << "\n";
}

// What the GPS screen shows, with the buttons that open it elsewhere and
// the route the navigator was last asked for.
void gpsState(std::ostream& o, const nav::SimNavigation* sim) {
    if (auto* menu = dynamic_cast<shell::drivolantix*>(ui::forms().find(core::form::kMainMenu))) {
        button(o, "menu.Image3", *menu, menu->Image3);
        if (menu->MenuIcon.size() > kNavigationTile) {
            button(o, "menu.Navigation", *menu, *menu->MenuIcon[kNavigationTile]);
        }
    }
    if (auto* host = dynamic_cast<settingsui::settings*>(ui::forms().find(core::form::kSettings));
        host != nullptr && host->loaded()) {
        button(o, "settings.done", *host, host->donebutton);
    }
    if (sim != nullptr) {
        const auto route = std::find_if(sim->calls.rbegin(), sim->calls.rend(), [](const std::string& c) {
            return c.starts_with("routeToAddress ");
        });
        if (route != sim->calls.rend()) {
            o << "nav.route=" << route->substr(15) << "\n";
        }
    }
    if (auto* lib = dynamic_cast<library::playlists*>(ui::forms().find(core::form::kLibrary))) {
        button(o, "Image17", *lib, lib->Image17);
    }
    if (auto* p = dynamic_cast<players::playmp3*>(ui::forms().find(core::form::kAudioPlayer))) {
        // The pop-up bar is open when it rests on the bottom bar.
        const bool open = p->frmUpperBar.visible() &&
                          p->frmUpperBar.top() + p->frmUpperBar.height() <= p->frmBottomBar.top() + 1;
        o << "p.loaded=" << p->FormIsLoadedCompletely << "\np.popup=" << open << "\n";
        button(o, "TSPopUpMenuBtn", *p, p->TSPopUpMenuBtn);
        button(o, "TSGPSbtn", *p, p->TSGPSbtn);
    }
    auto* gps = dynamic_cast<navigation::frmGPS*>(ui::forms().find(core::form::kGps));
    if (gps == nullptr || !gps->loaded()) {
        return;
    }
    o << "gps.shown=" << gps->visible() << "\ngps.inUse=" << gps->inUse() << "\ngps.win=" << gps->hWnd()
      << "\ngps.ext=" << gps->GPSHwnd
      << "\ngps.map=" << (gps->ucGPSControl ? gps->ucGPSControl->wndDestinator : 0)
      << "\ngps.heading=" << gps->lbGPSHeading.caption() << "\ngps.speed=" << gps->lbGPSSpeed.caption()
      << "\ngps.fix=" << gps->sCurrentSpeed << " " << navigation::CompassPoint(gps->sCurrentTrack)
      << "\ngps.strip=" << (gps->lbGPSSpeed.visible() ? "status" : "")
      << (gps->UCST.visible() ? "playing" : "") << "\ngps.playing=" << gps->UCST.Text()
      << "\ngps.msg=" << (gps->picMsgBar.shown() ? gps->lblMessage.caption() : "")
      << "\ngps.kb=" << (gps->KBFrame.shown() ? gps->UCKeyboard.Caption() : "")
      << "\ngps.list=" << (gps->picGPSList.shown() ? std::to_string(gps->UCListBox.ilistCount) : "") << "\n";
    button(o, "gps.back", *gps, gps->imgBrowseBack);
    if (gps->KBFrame.shown()) {
        // Worked out again only when the keyboard has moved.
        static ui::Rect keysAt;
        static std::map<int, std::pair<int, int>> middles;
        if (gps->UCKeyboard.rect() != keysAt) {
            keysAt = gps->UCKeyboard.rect();
            middles = librarywalk::keyMiddles(gps->UCKeyboard, gps->rect());
        }
        for (const auto& [k, xy] : middles) {
            o << "key=" << gps->UCKeyboard.keyCaption(k) << "\t" << xy.first << " " << xy.second << "\n";
        }
    }
    const ui::Rect f = gps->rect();
    for (const navigation::GPSSkinElement& b : gps->skin.GPSButtons) {
        const navigation::GPSRect r = navigation::ScaledButton(b, gps->skin.GPSScaleX, gps->skin.GPSScaleY);
        o << "btn=gps." << b.name << "\t" << f.x + r.left << " " << f.y + r.top << " " << r.width << " "
          << r.height << " 1\n";
    }
}

[[noreturn]] void frontEnd(const std::string& folder) {
    shell::Options options;
    options.programFolder = folder;
    // Navit, as the demo runs it where it is installed.
    const char* choice = std::getenv("DRIVOLANTIX_NAV");
    if (choice != nullptr && std::string_view(choice) == "navit") {
        options.onStarted = [](event::EventLoop& loop) {
            new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile),
                                   [](std::ostream& o) { gpsState(o, nullptr); });
        };
        const int code = shell::RunFrontEnd(options, frontend::ProgramScreens());
        std::fflush(nullptr);
        ::_exit(code);
    }
    // The demo's simulated navigator (its address and streets), with a car
    // driving east at 22.4 knots (whole knots shown in miles an hour), told
    // over and over.
    ::setenv("DRIVOLANTIX_NAV", "simulated", 1);
    const std::unique_ptr<nav::SimNavigation> sim = nav::simulatedNavigationFromEnvironment();
    ::unsetenv("DRIVOLANTIX_NAV");
    sim->script.nmea = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,090.0,230394,003.1,W\r\n";
    sim->script.batches.clear();
    sim->script.intervalMs = 100;
    nav::ScopedSystem navigation(*sim);
    options.onStarted = [&sim](event::EventLoop& loop) {
        new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile),
                               [&sim](std::ostream& o) { gpsState(o, sim.get()); });
    };
    const int code = shell::RunFrontEnd(options, frontend::ProgramScreens());
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

class GpsWalk : public navwalk::FrontEndWalk<::testing::Test> {
protected:
    Shown gpsInFront() {
        return walk_->until([](const Shown& n) {
            return n["front"] == core::form::kGps && n["gps.shown"] == "1" && n["busy"] == "0";
        });
    }
    // The screen in front once its opening has waited for the external
    // program's window, however long its own bounds let that take on a busy
    // machine.
    Shown programStarted() {
        return walk_->until(
            [](const Shown& n) { return n["front"] == core::form::kGps && n["gps.inUse"] == "0"; },
            std::chrono::seconds(60));
    }
    Shown backAt(const char* form) {
        return walk_->until([&](const Shown& n) { return n["front"] == form && n["busy"] == "0"; });
    }
    Shown message(const std::string& text) {
        return walk_->until([&](const Shown& n) { return n["gps.msg"] == text; });
    }
    // Types one word on the keyboard and presses Enter (the keyboard's OK).
    void enter(const std::string& word) {
        for (char c : word) {
            walk_->key(c == ' ' ? XK_space : c >= '0' && c <= '9' ? XK_0 + (c - '0') : XK_a + (c - 'A'));
        }
        walk_->key(XK_Return);
    }
    // SEARCH, then city, street and house number.
    void search(const Shown& s, const std::vector<std::string>& words) {
        ASSERT_TRUE(walk_->touchButton(s, "gps.SEARCH")) << s.dump();
        const char* prompts[] = {"Enter City", "Enter Street", "Enter House Number"};
        for (size_t i = 0; i < words.size(); ++i) {
            const Shown now = walk_->until([&](const Shown& n) { return n["gps.kb"] == prompts[i]; });
            ASSERT_EQ(now["gps.kb"], prompts[i]) << now.dump();
            enter(words[i]);
        }
    }
};

enum class Opener { MainMenu, Library, AudioPlayer };
struct Way {
    const char* name;
    Opener from;
    const char* strip;  // "status": speed and heading; "playing": what plays
    const char* returnsTo;
};

void PrintTo(const Way& w, std::ostream* os) {
    *os << w.name;
}

class GpsFromEveryScreen : public GpsWalk, public ::testing::WithParamInterface<Way> {};

TEST_P(GpsFromEveryScreen, ShowsTheReceiversSpeedAndHeadingAndQuitGoesBack) {
    const Way way = GetParam();
    installed.setting("GPS", "GPSModule", "1");
    if (way.from == Opener::AudioPlayer) {
        if (!testmedia::available()) {
            GTEST_SKIP() << "no ffmpeg to make a song";
        }
        const fs::path song = installed.folder.path() / "media" / "song.mp3";
        ASSERT_TRUE(testmedia::mp3(song, testmedia::Song("Song", "Artist", "Album", 1, 30, 440)));
        installed.write("dx_audio.m3u", "# Drive\r\n" + song.string() + "\r\n");
        installed.setting("audio_player", "CurrentTrack", "0");
        installed.setting("audio_player", "VolumeSerial", "-1");
    }
    start("800x480");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Shown s;
    switch (way.from) {
        case Opener::MainMenu:
            walk_->touchTile(kNavigationTile);
            break;
        case Opener::Library:
            walk_->touchTile(librarywalk::kLibraryTile);
            s = backAt(core::form::kLibrary);
            ASSERT_TRUE(walk_->touchButton(s, "Image7")) << s.dump() << context();
            s = walk_->until([](const Shown& n) { return n.menuOpen() && n["busy"] == "0"; });
            ASSERT_TRUE(walk_->touchButton(s, "Image17")) << s.dump();
            break;
        case Opener::AudioPlayer:
            walk_->touchTile(kMusicTile);
            s = walk_->until([](const Shown& n) {
                return n["front"] == core::form::kAudioPlayer && n["p.loaded"] == "1" && n["busy"] == "0";
            });
            ASSERT_TRUE(walk_->touchButton(s, "TSPopUpMenuBtn")) << s.dump() << context();
            s = walk_->until([](const Shown& n) { return n["p.popup"] == "1" && n["busy"] == "0"; });
            ASSERT_TRUE(walk_->touchButton(s, "TSGPSbtn")) << s.dump();
            break;
    }
    // The receiver's fix arrives either way; the strip shows it, or what
    // plays when the screen came from the player.
    s = walk_->until([&](const Shown& n) {
        return n["front"] == core::form::kGps && n["gps.fix"] == "25.32 E" && n["gps.strip"] == way.strip;
    });
    EXPECT_EQ(s["front"], core::form::kGps) << s.dump() << context();
    EXPECT_EQ(s["gps.fix"], "25.32 E") << s.dump();
    EXPECT_EQ(s["gps.strip"], way.strip) << s.dump();
    if (std::string(way.strip) == "status") {
        EXPECT_EQ(s["gps.heading"], "Heading: E") << s.dump();
        EXPECT_EQ(s["gps.speed"], "Speed: 25.32") << s.dump();
    } else {
        EXPECT_NE(s["gps.playing"].find("Song"), std::string::npos) << s.dump();
    }

    ASSERT_TRUE(walk_->touchButton(s, "gps.QUIT")) << s.dump();
    s = backAt(way.returnsTo);
    EXPECT_EQ(s["front"], way.returnsTo) << s.dump() << context();
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

INSTANTIATE_TEST_SUITE_P(Ways, GpsFromEveryScreen,
                         ::testing::Values(Way{"MainMenu", Opener::MainMenu, "status", core::form::kMainMenu},
                                           Way{"Library", Opener::Library, "status", core::form::kLibrary},
                                           Way{"AudioPlayer", Opener::AudioPlayer, "playing",
                                               core::form::kAudioPlayer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GpsWalk, AnExternalProgramsWindowIsAdoptedHandedBackAndLeftWhenItEnds) {
    installed.setting("GPS", "GPSModule", "2");
    installed.setting("GPS", "EXTGPSexeName", fs::read_symlink("/proc/self/exe").string());
    installed.setting("GPS", "ExtGPSexeParams", "--client plain Nav Map");
    start("800x480");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    walk_->touchTile(kNavigationTile);
    Shown s = programStarted();
    ASSERT_EQ(s["front"], core::form::kGps) << s.dump() << context();
    ASSERT_NE(s["gps.ext"], "0") << s.dump() << context();
    const Window map = std::stoul(s["gps.ext"]);
    const Window screen = std::stoul(s["gps.win"]);
    EXPECT_EQ(navwalk::titleOf(dpy_, map), "Nav Map");
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::parentOf(dpy_, map) == screen; })) << "adopted";
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::placeOf(dpy_, map, false) == "0 32 800 380"; }))
        << navwalk::placeOf(dpy_, map, false);

    ASSERT_TRUE(walk_->touchButton(s, "gps.QUIT")) << s.dump();
    s = backAt(core::form::kMainMenu);
    EXPECT_EQ(s["front"], core::form::kMainMenu) << s.dump() << context();
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::parentOf(dpy_, map) == DefaultRootWindow(dpy_); }))
        << "handed back to the desktop";

    // Opened again: the same window, adopted again, no second program.
    walk_->touchTile(kNavigationTile);
    s = walk_->until([](const Shown& n) { return n["front"] == core::form::kGps; });
    EXPECT_EQ(s["gps.ext"], std::to_string(map)) << s.dump();
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::parentOf(dpy_, map) == screen; })) << "adopted again";
    EXPECT_EQ(navwalk::windowsTitled(dpy_, "Nav Map"), 0) << "a child of ours, not a top-level window";

    // The program ends by itself: the screen is left for the menu.
    testclients::send(dpy_, map, testclients::kEnd);
    s = backAt(core::form::kMainMenu);
    EXPECT_EQ(s["front"], core::form::kMainMenu) << s.dump() << context();
    EXPECT_EQ(s["gps.ext"], "0") << s.dump();
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

// --- What the screen answers ---

// The screen shown at the end of each step, as the driver sees it: to the
// build's artifacts, and with DX_UPDATE_SCREENSHOTS set to docs/screenshots.
void keep(librarywalk::Walk& walk, const std::string& name) {
    const ui::Image screen = walk.paintedScreen();
    walk.keep(screen, DX_ARTIFACTS_DIR, name);
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        walk.keep(screen, DX_DOCS_SCREENSHOTS_DIR, name);
    }
}

class GpsAnswers : public GpsWalk, public ::testing::WithParamInterface<const char*> {};

TEST_P(GpsAnswers, SearchesSavingAndTheSavedDestinationsAnswerOnTheScreen) {
    const std::string size = GetParam();
    installed.setting("GPS", "GPSModule", "1");
    start(size);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Shown s = walk_->now();
    ASSERT_TRUE(walk_->touchButton(s, "menu.Navigation")) << s.dump();
    s = gpsInFront();
    ASSERT_EQ(s["front"], core::form::kGps) << s.dump() << context();

    // No destination saved yet: the list's key says so over the map.
    ASSERT_TRUE(walk_->touchButton(s, "gps.GPSLIST")) << s.dump();
    s = message("There are no saved GPS Locations");
    EXPECT_EQ(s["gps.msg"], "There are no saved GPS Locations") << s.dump();
    keep(*walk_, "gps-nolist-" + size + ".png");
    s = message("");

    // An address the navigator cannot find, then one it finds (the screen
    // says nothing of a route to a typed address).
    search(s, {"SPRINGFIELD", "ELM", ""});
    s = message("Could Not Locate Address");
    EXPECT_EQ(s["gps.msg"], "Could Not Locate Address") << s.dump();
    EXPECT_EQ(s["nav.route"], "SPRINGFIELD|ELM|||") << s.dump();
    keep(*walk_, "gps-notfound-" + size + ".png");
    s = message("");
    search(s, {"MUNICH", "LEOPOLDSTRASSE", "1"});
    s = walk_->until([](const Shown& n) { return n["nav.route"] == "MUNICH|LEOPOLDSTRASSE|1||"; });
    EXPECT_EQ(s["nav.route"], "MUNICH|LEOPOLDSTRASSE|1||") << s.dump();
    EXPECT_EQ(s["gps.kb"], "") << s.dump();

    // Saving the position: named after the address the navigator gives.
    ASSERT_TRUE(walk_->touchButton(s, "gps.ADDFAV")) << s.dump();
    s = walk_->until([](const Shown& n) { return !n["gps.kb"].empty(); });
    EXPECT_EQ(s["gps.kb"], "Enter a name for :12 Westendstrasse Munich Germany") << s.dump();
    keep(*walk_, "gps-name-" + size + ".png");
    // The name is typed on the screen's keys (keys of the keyboard type
    // only during an address search).
    for (const char* key : {"H", "O", "M", "E", "OK"}) {
        ASSERT_TRUE(walk_->touchKey(s, key)) << key << "\n" << s.dump();
    }
    s = message("Saving: Home - 12 Westendstrasse Munich Germany");
    EXPECT_EQ(s["gps.msg"], "Saving: Home - 12 Westendstrasse Munich Germany") << s.dump();
    EXPECT_EQ(installed.read("gps.lst"), "Home|12|Westendstrasse|Munich|Germany\r\n");
    s = message("");

    // The saved destinations, left by the back arrow of their title strip
    // without a route.
    ASSERT_TRUE(walk_->touchButton(s, "gps.GPSLIST")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["gps.list"] == "1"; });
    EXPECT_EQ(s["gps.list"], "1") << s.dump();
    keep(*walk_, "gps-list-" + size + ".png");
    ASSERT_TRUE(walk_->touchButton(s, "gps.back")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["gps.list"].empty(); });
    EXPECT_EQ(s["gps.list"], "") << s.dump();
    EXPECT_EQ(s["front"], core::form::kGps) << s.dump();
    EXPECT_EQ(s["nav.route"], "MUNICH|LEOPOLDSTRASSE|1||") << "no route chosen";

    ASSERT_TRUE(walk_->touchButton(s, "gps.QUIT")) << s.dump();
    s = backAt(core::form::kMainMenu);
    EXPECT_EQ(s["front"], core::form::kMainMenu) << s.dump() << context();
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

INSTANTIATE_TEST_SUITE_P(Sizes, GpsAnswers, ::testing::Values("800x480", "1280x720"),
                         [](const auto& info) { return std::string(info.param); });

// Pixels of a box of the screen near a colour (each channel within 24).
int pixelsNear(const ui::Image& screen, const navwalk::Box& box, ui::Color colour) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; y += 2) {
        for (int x = box.x; x < box.x + box.w; x += 2) {
            const ui::Color c = screen.pixel(x, y);
            n += std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
                         std::abs(c.blue() - colour.blue()) < 24
                     ? 1
                     : 0;
        }
    }
    return n;
}

// Navit on the demo's town (as scripts/run starts it where Navit is
// installed): its map in the screen's area only while the screen is in
// front, and an address typed on the screen's keys routed to over the
// town's streets, the route drawn.
TEST_F(GpsWalk, NavitShowsTheTownAndTheRouteToATypedAddress) {
    if (nav::findNavit().empty() || !navwalk::onPath("maptool")) {
        GTEST_SKIP() << "navit or maptool is not installed (packages navit, maptool)";
    }
    testsupport::SessionBus bus;
    if (bus.address().empty()) {
        GTEST_SKIP() << "no private session bus (dbus-daemon, package dbus)";
    }
    const fs::path town = installed.folder.path() / "navigation";
    const int32_t maker = process::start({DX_MAKE_DEMO_TOWN, {town.string()}, installed.folder.path(), {}});
    ASSERT_TRUE(process::waitUntil([maker] { return !process::isRunning(maker); }, 60s));
    ASSERT_TRUE(fs::exists(town / "town.bin"));
    testsupport::SavedEnv navit("DRIVOLANTIX_NAV", "navit");
    testsupport::SavedEnv maps("DRIVOLANTIX_NAV_MAPS", (town / "town.bin").c_str());
    testsupport::SavedEnv gps("DRIVOLANTIX_NAV_GPS", ("file:" + (town / "drive.nmea").string()).c_str());
    installed.setting("GPS", "GPSModule", "1");
    start("1280x720");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Shown s = walk_->until([](const Shown& n) { return n["gps.map"] != "" && n["gps.map"] != "0"; });
    ASSERT_NE(s["gps.map"], "0") << s.dump() << context();
    const Window map = std::stoul(s["gps.map"]);
    EXPECT_EQ(navwalk::placeOf(dpy_, map, false), "") << "no map over the main menu";

    ASSERT_TRUE(walk_->touchButton(s, "menu.Navigation")) << s.dump();
    s = gpsInFront();
    ASSERT_EQ(s["front"], core::form::kGps) << s.dump() << context();
    // The car drives round the town: the status strip follows it.
    s = walk_->until([](const Shown& n) { return n["gps.speed"] == "Speed: 21.87"; });
    EXPECT_EQ(s["gps.speed"], "Speed: 21.87") << s.dump();
    std::string place;
    EXPECT_TRUE(walk_->waitFor([&] { return !(place = navwalk::placeOf(dpy_, map, false)).empty(); }))
        << "the map is shown";
    navwalk::Box area;
    std::istringstream(place) >> area.x >> area.y >> area.w >> area.h;
    const ui::Color townLand(255, 204, 170), route(0, 0, 160);
    EXPECT_TRUE(walk_->waitFor([&] { return pixelsNear(walk_->screen(), area, townLand) > 2000; }))
        << "the town is drawn in the area";

    // The pointer comes from over the map, where the Navigation tile was:
    // the program once saw this touch where the pointer had left its window.
    search(s, {"BROOKFIELD", "MAPLE STREET", "7"});
    s = walk_->until([](const Shown& n) { return n["gps.kb"].empty() && n["busy"] == "0"; });
    EXPECT_EQ(s["gps.msg"], "") << "found and routed: " << s.dump();
    EXPECT_TRUE(walk_->waitFor([&] { return pixelsNear(walk_->screen(), area, route) > 500; }))
        << "the route is drawn";
    EXPECT_TRUE(walk_->waitFor([&] { return !navwalk::placeOf(dpy_, map, false).empty(); }));
    keep(*walk_, "gps-navit-1280x720.png");

    // Saving the position: Navit gives no address, so its coordinates name it.
    ASSERT_TRUE(walk_->touchButton(s, "gps.ADDFAV")) << s.dump();
    s = walk_->until([](const Shown& n) { return !n["gps.kb"].empty(); });
    EXPECT_TRUE(s["gps.kb"].starts_with("Enter a name for : 48.1")) << s.dump();
    EXPECT_NE(s["gps.kb"].find(" N 11.5"), std::string::npos) << s.dump();
    for (const char* key : {"H", "O", "M", "E", "OK"}) {
        ASSERT_TRUE(walk_->touchKey(s, key)) << key << "\n" << s.dump();
    }
    s = walk_->until([](const Shown& n) { return n["gps.msg"].starts_with("Saving: Home - "); });
    EXPECT_TRUE(s["gps.msg"].starts_with("Saving: Home -  48.1")) << s.dump();

    ASSERT_TRUE(walk_->touchButton(s, "gps.QUIT")) << s.dump();
    s = backAt(core::form::kMainMenu);
    EXPECT_EQ(s["front"], core::form::kMainMenu) << s.dump() << context();
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::placeOf(dpy_, map, false).empty(); }))
        << "the map goes with the screen";
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

TEST_F(GpsWalk, AfterTheSettingsNavigationStartsTheExternalProgramAgain) {
    installed.setting("GPS", "GPSModule", "2");
    installed.setting("GPS", "EXTGPSexeName", fs::read_symlink("/proc/self/exe").string());
    installed.setting("GPS", "ExtGPSexeParams", "--client plain Nav Map");
    start("800x480");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Shown s = walk_->now();
    ASSERT_TRUE(walk_->touchButton(s, "menu.Navigation")) << s.dump();
    s = programStarted();
    const std::string first = s["gps.ext"];
    ASSERT_NE(first, "0") << s.dump() << context();
    // Until it is adopted the program's own window lies over the buttons.
    EXPECT_TRUE(walk_->waitFor([&] {
        return navwalk::parentOf(dpy_, std::stoul(first)) == std::stoul(s["gps.win"]);
    })) << "adopted";
    ASSERT_TRUE(walk_->touchButton(s, "gps.QUIT")) << s.dump();
    s = backAt(core::form::kMainMenu);

    // The settings unload the screen, which asks the program to close;
    // Done loads the screen again.
    ASSERT_TRUE(walk_->touchButton(s, "menu.Image3")) << s.dump();
    s = walk_->until(
        [](const Shown& n) { return n.button("settings.done").has_value() && n["busy"] == "0"; });
    ASSERT_TRUE(walk_->touchButton(s, "settings.done")) << s.dump() << context();
    s = walk_->until([](const Shown& n) {
        return n["front"] == core::form::kMainMenu && n["busy"] == "0" && !n.button("settings.done");
    });
    ASSERT_EQ(s["front"], core::form::kMainMenu) << s.dump() << context();
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::windowsTitled(dpy_, "Nav Map") == 0; }))
        << "the program closed";

    // The first Navigation starts the program again and stays.
    ASSERT_TRUE(walk_->touchButton(s, "menu.Navigation")) << s.dump();
    s = programStarted();
    ASSERT_EQ(s["front"], core::form::kGps) << s.dump() << context();
    ASSERT_NE(s["gps.ext"], "0") << s.dump() << context();
    const Window map = std::stoul(s["gps.ext"]);
    EXPECT_EQ(navwalk::titleOf(dpy_, map), "Nav Map");
    EXPECT_TRUE(walk_->waitFor([&] { return navwalk::parentOf(dpy_, map) == std::stoul(s["gps.win"]); }))
        << "adopted";
    s = walk_->until([](const Shown& n) { return n["front"] != core::form::kGps; }, 3s);
    EXPECT_EQ(s["front"], core::form::kGps) << "the screen stays: " << s.dump();

    ASSERT_TRUE(walk_->touchButton(s, "gps.QUIT")) << s.dump();
    backAt(core::form::kMainMenu);
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        frontEnd(argv[2]);
    }
    if (const int code = testclients::runFromArguments(argc, argv); code >= 0) {
        return code;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
