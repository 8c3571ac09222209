#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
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

extern char** environ;

namespace {

// A private session bus: dbus-daemon, ended with the object.
class SessionBus {
public:
    SessionBus() {
        const char* daemon = "/usr/bin/dbus-daemon";
        if (::access(daemon, X_OK) != 0) {
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> args = {"dbus-daemon", "--session", "--nofork",
                                         "--print-address=" + std::to_string(fds[1])};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, daemon, nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && ::poll(&p, 1, 10000) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            address_ += c;
        }
        ::close(fds[0]);
    }
    ~SessionBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace

TEST(NavitConfig, BindingOnAndVehicleOnlyWhenGpsdIsShared) {
    const std::string gpsd = nav::navitConfig(nav::parseNmeaSource("gpsd://gps.local:3000"));
    EXPECT_NE(gpsd.find("libbinding_dbus.so\" active=\"yes\""), std::string::npos);
    EXPECT_NE(gpsd.find("source=\"gpsd://gps.local:3000\""), std::string::npos);

    EXPECT_EQ(gpsd.find("<xi:include href=\"/srv/maps/*.xml\"/>"), std::string::npos);

    const std::string serial = nav::navitConfig(nav::parseNmeaSource("/dev/ttyUSB0"), "/srv/maps");
    EXPECT_EQ(serial.find("<vehicle "), std::string::npos);
    EXPECT_NE(serial.find("<xi:include href=\"/srv/maps/*.xml\"/>"), std::string::npos);

    testsupport::TempDir dir;
    const auto file = nav::writeNavitConfig(dir.path(), nav::parseNmeaSource(""));
    EXPECT_EQ(file, dir.path() / "navit.xml");
    EXPECT_TRUE(std::filesystem::exists(file));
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

TEST(NavitSmoke, StartsOnItsOwnDisplayAndBusAndAnswers) {
    const auto program = nav::findNavit();
    if (program.empty()) {
        GTEST_SKIP() << "navit is not installed (package navit)";
    }
    testsupport::XvfbServer x("800x600x24");
    if (!x.running()) {
        GTEST_SKIP() << x.why();
    }
    SessionBus bus;
    if (bus.address().empty()) {
        GTEST_SKIP() << "no private session bus (dbus-daemon, package dbus)";
    }
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    // Our own connection to the private display, closed before the display goes.
    extwin::X11Windows x11;
    extwin::ScopedSystem windowSystem(x11);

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

    // Operations with a counterpart go over the bus; one without fails.
    EXPECT_EQ(navigator->readViewState(), 0);
    navigator->writeViewState(1);
    EXPECT_EQ(navigator->readViewState(), 1);
    EXPECT_EQ(navigator->routeToAddress("Nowhere", "Elm St", "", "", ""), nav::result::kNotRoutable);
    EXPECT_NO_THROW(navigator->cancelRoute());
    try {
        navigator->reverseGeocode(11.5, 48.1);
        ADD_FAILURE() << "reverse geocoding answered";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), nav::err::kNotSupported);
    }

    navigator->shutDown();
    EXPECT_FALSE(process::identityOf(pid));
    EXPECT_THROW(navigator->readViewState(), runtime::Error);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
