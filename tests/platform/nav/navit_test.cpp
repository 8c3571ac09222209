#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../ui/XvfbServer.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/X11Windows.h"
#include "platform/io/UnixSocket.h"
#include "platform/nav/NavitConfig.h"
#include "platform/nav/NavitNavigator.h"
#include "platform/process/Process.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"
#include "support/SavedEnv.h"
#include "support/SessionBus.h"

namespace {

using namespace std::chrono_literals;

// The program on PATH; empty when there is none.
std::filesystem::path onPath(const std::string& name) {
    std::istringstream dirs(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (::access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) {
            return std::filesystem::path(dir) / name;
        }
    }
    return {};
}

}  // namespace

TEST(NavitConfig, BindingOnVehicleOnASharedSourceAndTheMaps) {
    const std::string gpsd = nav::navitConfig(nav::parseNmeaSource("gpsd://gps.local:3000"));
    EXPECT_NE(gpsd.find("libbinding_dbus.so\" active=\"yes\""), std::string::npos);
    EXPECT_NE(gpsd.find("source=\"gpsd://gps.local:3000\""), std::string::npos);
    EXPECT_EQ(gpsd.find("<map "), std::string::npos);
    EXPECT_EQ(gpsd.find("<xi:include href=\"/"), std::string::npos);
    // Without the road types in its profile Navit routes nowhere.
    EXPECT_NE(gpsd.find("<roadprofile item_types=\"street_0,street_1_city,"), std::string::npos);

    // A recorded drive feeds Navit's car too; a serial port is ours alone.
    const std::string drive =
        nav::navitConfig(nav::parseNmeaSource("file:/demo/drive.nmea"), "/demo/town.bin");
    EXPECT_NE(drive.find("source=\"file:/demo/drive.nmea\""), std::string::npos);
    EXPECT_NE(drive.find("<map type=\"binfile\" enabled=\"yes\" data=\"/demo/town.bin\"/>"),
              std::string::npos);

    testsupport::TempDir dir;
    const std::string serial = nav::navitConfig(nav::parseNmeaSource("/dev/ttyUSB0"), dir.path());
    EXPECT_EQ(serial.find("<vehicle "), std::string::npos);
    EXPECT_NE(serial.find("<xi:include href=\"" + (dir.path() / "*.xml").string() + "\"/>"),
              std::string::npos);
    EXPECT_EQ(serial.find("<map "), std::string::npos) << "no maps in the folder";
    std::ofstream(dir.path() / "town.bin") << "map";
    EXPECT_NE(nav::navitConfig(nav::parseNmeaSource(""), dir.path())
                  .find("data=\"" + (dir.path() / "*.bin").string() + "\""),
              std::string::npos);

    const auto file = nav::writeNavitConfig(dir.path(), nav::parseNmeaSource(""));
    EXPECT_EQ(file, dir.path() / "navit.xml");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(NavitNavigator, APositionsAddressIsItsCoordinates) {
    const std::tuple<double, double, const char*> cases[] = {
        {48.1204, 11.52175, "48.12040 N 11.52175 E"},
        {-33.86882, 151.2093, "33.86882 S 151.20930 E"},
        {40.7128, -74.006, "40.71280 N 74.00600 W"},
        {0, 0, "0.00000 N 0.00000 E"},
    };
    for (const auto& [lat, lon, text] : cases) {
        EXPECT_EQ(nav::coordinatesText(lat, lon), text);
        // Saved so, and routed to again from the saved text.
        const auto back = nav::coordinatesIn(text);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(back->first, lat, 1e-5) << text;
        EXPECT_NEAR(back->second, lon, 1e-5) << text;
    }
    for (const char* street :
         {"Oak Street", "48.1 N", "48.1 N 11.5 E and more", "91.0 N 11.5 E", "48.1 X 11.5 E"}) {
        EXPECT_FALSE(nav::coordinatesIn(street)) << street;
    }
    // Where Navit's own search put the demo town's place.
    const nav::NavitCoord town = nav::navitCoordOf(48.1210, 11.5194);
    EXPECT_EQ(town.projection, 1);
    EXPECT_NEAR(town.x, 1280898, 20);
    EXPECT_NEAR(town.y, 6120152, 20);
}

// Without XDG_RUNTIME_DIR, or with one others can write to, Navit's folder
// once had a name anyone could plant beforehand in the shared temp folder,
// with a link to a file of ours for the configuration to be written over.
// It is now made fresh in our private runtime folder and goes with the
// navigator.
TEST(NavitNavigator, NavitsFolderIsAFreshOneOfOursAlone) {
    for (const bool xdg : {false, true}) {
        SCOPED_TRACE(xdg ? "XDG_RUNTIME_DIR open to all" : "no XDG_RUNTIME_DIR");
        testsupport::TempDir dir;
        const auto shared = dir.path() / "shared";
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        testsupport::SavedEnv tmpdir("TMPDIR", shared.c_str());
        testsupport::SavedEnv runtime("XDG_RUNTIME_DIR", xdg ? shared.c_str() : nullptr);
        testsupport::SavedEnv own("DRIVOLANTIX_RUNTIME_DIR", nullptr);
        const auto victim = dir.path() / "victim";
        std::ofstream(victim) << "mine";
        const auto planted = shared / ("drivolantix-navit-" + std::to_string(::getpid()));
        std::filesystem::create_directory(planted);
        std::filesystem::create_symlink(victim, planted / "navit.xml");

        auto options = nav::NavitSystem().options();
        options.program = dir.path() / "navit";
        std::ofstream(options.program) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(options.program, std::filesystem::perms::owner_all);
        const auto navitFolders = [] {
            std::vector<std::filesystem::path> found;
            for (const auto& e : std::filesystem::directory_iterator(io::runtimeFolder())) {
                if (e.path().filename().string().starts_with("navit-")) {
                    found.push_back(e.path());
                }
            }
            return found;
        };
        {
            event::EventLoop loop;
            nav::NavitNavigator navigator(loop, options);
            EXPECT_THROW(navigator.start(0), runtime::Error);  // no bus, or the stand-in ends at once

            const auto made = navitFolders();
            ASSERT_EQ(made.size(), 1u);
            struct stat st {};
            ASSERT_EQ(::lstat(made[0].c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_uid, ::getuid());
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            ASSERT_EQ(::lstat((made[0] / "navit.xml").c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
        }
        EXPECT_TRUE(navitFolders().empty()) << "left behind";
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
        EXPECT_TRUE(std::filesystem::is_symlink(planted / "navit.xml"));
    }
    // A file already there is never written through.
    testsupport::TempDir dir;
    std::filesystem::create_symlink(dir.path() / "victim", dir.path() / "navit.xml");
    EXPECT_THROW(nav::writeNavitConfig(dir.path(), nav::parseNmeaSource("")), runtime::Error);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "victim"));
}

TEST(NavitSystem, TheVersionNavitGivesOfItself) {
    const std::pair<const char*, const char*> cases[] = {
        {"navit 0.5.6+git:xdevxgitxnotxfound-\n", "0.5.6"},
        {"navit 0.5.6", "0.5.6"},
        {"navit\n0.5.6\n", ""},          // the first line only
        {"config file n is set\n", ""},  // not its version line
        {"", ""},
    };
    for (const auto& [output, version] : cases) {
        EXPECT_EQ(nav::navitVersionIn(output), version) << output;
    }
}

TEST(NavitSystem, InstalledOnlyWithTheProgram) {
    testsupport::TempDir dir;
    nav::NavitOptions none;
    none.program = dir.path() / "navit";
    nav::NavitSystem missing(none);
    EXPECT_FALSE(missing.installation().installed);
    event::EventLoop loop;
    try {
        missing.create(loop);
        ADD_FAILURE() << "created without navit";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::err::kCannotCreateObject);
    }

    // A program that says its version as navit does: the check's "2.0"
    // comes with the navigator's own name and version.
    nav::NavitOptions stand;
    stand.program = dir.path() / "navit-stand-in";
    {
        std::ofstream script(stand.program);
        script << "#!/bin/sh\necho 'navit 9.8.7+git:local-'\necho 'second line 5.5'\n";
    }
    std::filesystem::permissions(stand.program, std::filesystem::perms::owner_all);
    EXPECT_EQ(nav::NavitSystem(stand).installation().version,
              "2.0 (Navit 9.8.7 at " + stand.program.string() + ")");

    if (nav::findNavit().empty()) {
        GTEST_SKIP() << "navit is not installed (package navit)";
    }
    nav::NavitSystem found;
    const auto installed = found.installation();
    EXPECT_TRUE(installed.installed);
    EXPECT_NE(installed.version.find('2'), std::string::npos) << installed.version;
    EXPECT_TRUE(installed.version.starts_with("2.0 (Navit 0.")) << installed.version;
    EXPECT_EQ(found.windowTitle(), "Navit");
}

// Navit on a private display and a private session bus, with our own
// connection to that display (closed before the display goes); skipped
// where any of them cannot be had.
struct NavitSmoke : ::testing::Test {
    void SetUp() override {
        program = nav::findNavit();
        if (program.empty()) {
            GTEST_SKIP() << "navit is not installed (package navit)";
        }
        if (!x.running()) {
            GTEST_SKIP() << x.why();
        }
        if (bus.address().empty()) {
            GTEST_SKIP() << "no private session bus (dbus-daemon, package dbus)";
        }
        display.emplace("DISPLAY", x.display().c_str());
        x11.emplace();
        windowSystem.emplace(*x11);
    }
    void TearDown() override {
        windowSystem.reset();
        x11.reset();
        display.reset();
    }

    std::filesystem::path program;
    testsupport::XvfbServer x{"800x600x24"};
    testsupport::SessionBus bus;
    std::optional<testsupport::SavedEnv> display;
    std::optional<extwin::X11Windows> x11;
    std::optional<extwin::ScopedSystem> windowSystem;
};

TEST_F(NavitSmoke, StartsOnItsOwnDisplayAndBusAndAnswers) {

    testsupport::TempDir dir;
    nav::NavitOptions options;
    options.program = program;
    options.runtimeFolder = dir.path();
    options.source = nav::parseNmeaSource("gpsd://127.0.0.1:1");  // no receiver
    event::EventLoop loop;
    nav::NavitSystem navit(options);
    auto navigator = navit.create(loop);
    ASSERT_EQ(navigator->start(4), 0);
    auto* host = dynamic_cast<nav::NavitNavigator*>(navigator.get());
    ASSERT_TRUE(host->process());
    const int32_t pid = host->process()->pid;

    // Its map window is a top-level window of its own, by its title.
    auto& windows = extwin::system();
    extwin::Handle window = 0;
    for (extwin::Handle h : windows.topLevelWindows()) {
        if (auto info = windows.info(h);
            info && info->processId == pid && info->title == navit.windowTitle()) {
            window = h;
        }
    }
    EXPECT_NE(window, 0);

    // Operations go over the bus; Navit has no reverse geocoding, so an
    // address is the coordinates.
    EXPECT_EQ(navigator->readViewState(), 0);
    navigator->writeViewState(1);
    EXPECT_EQ(navigator->readViewState(), 1);
    EXPECT_EQ(navigator->routeToAddress("Nowhere", "Elm St", "", "", ""), nav::result::kNotRoutable);
    EXPECT_NO_THROW(navigator->cancelRoute());
    EXPECT_EQ(navigator->reverseGeocode(11.5, 48.1).street, "48.10000 N 11.50000 E");

    navigator->shutDown();
    EXPECT_FALSE(process::identityOf(pid));
    EXPECT_THROW(navigator->readViewState(), runtime::Error);
}

// The demo's town (dx_make_demo_town): Navit loads the map, finds a town,
// street and house number of it in a map without a country, routes there
// over its streets, and its car follows the recorded drive.
TEST_F(NavitSmoke, RoutesToAnAddressOfItsMapWithTheCarOnTheDrive) {
    if (onPath("maptool").empty()) {
        GTEST_SKIP() << "maptool is not installed (package maptool)";
    }

    testsupport::TempDir dir;
    const int32_t maker = process::start({DX_MAKE_DEMO_TOWN, {dir.path().string()}, dir.path(), {}});
    ASSERT_TRUE(process::waitUntil([maker] { return !process::isRunning(maker); }, 60s));
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "town.bin"));
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "drive.nmea"));

    nav::NavitOptions options;
    options.program = program;
    options.runtimeFolder = dir.path();
    options.maps = dir.path() / "town.bin";
    options.source = nav::parseNmeaSource("file:" + (dir.path() / "drive.nmea").string());
    event::EventLoop loop;
    nav::NavitNavigator navit(loop, options);
    ASSERT_EQ(navit.start(4), 0);

    // The car on the drive, inside the town, moving.
    const auto inTown = [](nav::Position p) {
        return p.first > 11.514 && p.first < 11.525 && p.second > 48.117 && p.second < 48.125;
    };
    nav::Position first;
    ASSERT_TRUE(process::waitUntil(
        [&] {
            try {
                first = navit.currentPosition();
                return inTown(first);
            } catch (const runtime::Error&) {
                return false;
            }
        },
        10s, [&] { loop.pumpPending(); }))
        << first.first << " " << first.second;
    EXPECT_TRUE(process::waitUntil([&] { return !(navit.currentPosition() == first); }, 10s,
                                   [&] { loop.pumpPending(); }))
        << "the car drives on";

    struct Case {
        const char* city;
        const char* street;
        const char* number;
        int32_t result;
    };
    const Case cases[] = {
        {"Brookfield", "Oak Street", "7", nav::result::kOk},
        {"BROOKFIELD", "MAPLE STREET", "", nav::result::kOk},  // as the screen's keys type it
        {"Brookfield", "Baker Street", "", nav::result::kNotRoutable},
        {"Springfield", "Oak Street", "7", nav::result::kNotRoutable},
        {"", "48.12250 N 11.51720 E", "", nav::result::kOk},  // a saved position without an address
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + "|" + c.street + "|" + c.number);
        EXPECT_EQ(navit.routeToAddress(c.city, c.street, c.number, "", ""), c.result);
        if (c.result == nav::result::kOk) {
            // Made over the map's streets (17 or 33), not just a destination.
            int32_t status = 0;
            EXPECT_TRUE(
                process::waitUntil([&] { return (status = navit.routeStatus()) == 17 || status == 33; }, 10s,
                                   [&] { loop.pumpPending(); }))
                << status;
            navit.cancelRoute();
        }
    }
    navit.shutDown();
}
