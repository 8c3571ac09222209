// The real front end getting over what a car does to it: a tags.mdb left
// damaged by a power cut, a database server or an audio player killed, the
// settings check ending the start, the system's shutdown while a box waits
// for a driver who is not there. Afterwards no program of ours is left
// behind, a zombie or an orphan.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "InstalledProgram.h"
#include "MediaTree.h"
#include "XvfbServer.h"
#include "platform/ado/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Palette.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::FrontEnd;
using testsupport::Installation;

bool gone(int32_t pid) {
    return !fs::exists("/proc/" + std::to_string(pid));
}

// The processes whose parent is `parent` and whose name is `name`.
std::vector<int32_t> childrenOf(int32_t parent, const std::string& name) {
    std::vector<int32_t> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line) || line.find('(') == std::string::npos) {
            continue;
        }
        const std::string comm = line.substr(line.find('(') + 1, line.rfind(')') - line.find('(') - 1);
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        char state = 0;
        int32_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && comm == name) {
            out.push_back(std::stoi(pid));
        }
    }
    return out;
}

int32_t rows(const fs::path& db) {
    try {
        return mediatree::count(db, "SELECT RecID FROM Media");
    } catch (const runtime::Error&) {
        return -1;  // between the swap's delete and its copy
    }
}

bool has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// A media folder of `n` tagged files, and a tags.mdb as a power cut leaves
// it: a filled one cut after its first page.
void prepare(const Installation& at, int n) {
    for (int i = 1; i <= n; ++i) {
        mediatree::writeFile(at.folder.path() / "media" / "Band" / ("track" + std::to_string(i) + ".mp3"),
                             mediatree::mp3("Song " + std::to_string(i), "Band", "Rock"));
    }
    const fs::path good = at.folder.path() / "good.mdb";
    mediadb::CreateMediaDatabase(good);
    {
        ado::Connection c;
        c.Open(mediatree::connection(good));
        for (int i = 0; i < 300; ++i) {
            c.Execute("INSERT INTO Media(Path, Title) VALUES(?, 'A title long enough to fill pages')",
                      {"/Old/" + std::to_string(i) + ".mp3"});
        }
    }
    std::ifstream in(good, std::ios::binary);
    std::string page(4096, '\0');
    in.read(page.data(), 4096);
    std::ofstream(at.folder.path() / "tags.mdb", std::ios::binary) << page;
}

std::optional<fs::path> setAside(const Installation& at) {
    for (const auto& entry : fs::directory_iterator(at.folder.path())) {
        if (entry.path().filename().string().rfind("tags.mdb.damaged-", 0) == 0) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// A damaged database, and its first pass losing the server half-way: the
// front end comes up without a fatal box, and the pass that follows brings
// the library back with a new server.
TEST(Recovery, ADamagedDatabaseComesBackAfterThePassEvenWhenTheServerDiesInTheFirstOne) {
    Installation installed;
    constexpr int kFiles = 200;
    prepare(installed, kFiles);
    FrontEnd program(installed, "", {"--headless"});
    ASSERT_TRUE(program.started());

    // The first pass has swapped the file and waits for the front end's
    // answer; the front end held still, the server is killed there.
    ASSERT_TRUE(process::waitUntil([&] { return has(installed.log(), "db checkpoint"); }, 60s))
        << installed.log() << program.errors();
    ASSERT_EQ(::kill(program.pid(), SIGSTOP), 0);
    const std::vector<int32_t> servers = childrenOf(program.pid(), "vaskorune");
    ASSERT_EQ(servers.size(), 1u);
    ASSERT_EQ(::kill(servers[0], SIGKILL), 0);
    ASSERT_EQ(::kill(program.pid(), SIGCONT), 0);

    EXPECT_TRUE(process::waitUntil(
        [&] { return has(installed.log(), "the database server ended during a pass"); }, 20s))
        << installed.log();
    EXPECT_TRUE(process::waitUntil([&] { return gone(servers[0]); }, 20s)) << "no zombie left";
    const fs::path db = installed.folder.path() / "tags.mdb";
    EXPECT_TRUE(process::waitUntil(
        [&] {
            const std::string log = installed.log();
            const size_t next = log.find("db foreground update initiated");
            return next != std::string::npos && log.find("db pass complete", next) != std::string::npos &&
                   rows(db) == kFiles;
        },
        60s))
        << installed.log();

    const std::string log = installed.log();
    EXPECT_TRUE(has(log, "tags.mdb is damaged (database disk image is malformed")) << log;
    EXPECT_TRUE(setAside(installed).has_value()) << "kept for a look later";
    EXPECT_FALSE(has(log, "Drivolantix Error")) << log;
    EXPECT_FALSE(has(program.errors(), "[message box]")) << program.errors();
    EXPECT_FALSE(program.waitExit(0ms)) << "it runs on";
    EXPECT_EQ(program.terminate(20s), std::optional<int>(0)) << program.errors();
}

// Each killed player is restarted by the supervisor, and collected.
TEST(Recovery, KilledPlayersAreRestartedAndNoneStaysAZombie) {
    Installation installed;
    FrontEnd program(installed, "", {"--headless"});
    ASSERT_TRUE(program.started());
    auto player = [] {
        const ipc::WindowHandle w = ipc::findWindow(dxamp::kWindowClass);
        return w != 0 ? ipc::windowProcessId(w) : 0;
    };
    ASSERT_TRUE(process::waitUntil([&] { return player() != 0; }, 30s)) << program.errors();
    for (int i = 0; i < 4; ++i) {
        const int32_t killed = player();
        ASSERT_EQ(::kill(killed, SIGKILL), 0);
        // The fourth restart waits a few seconds: three came within a minute.
        ASSERT_TRUE(process::waitUntil([&] { return player() != 0 && player() != killed; }, 30s))
            << i << installed.log();
        EXPECT_TRUE(process::waitUntil([&] { return gone(killed); }, 10s))
            << "kill " << i << " left a zombie";
    }
    EXPECT_EQ(program.terminate(20s), std::optional<int>(0)) << program.errors();
    EXPECT_TRUE(process::waitUntil([] { return ipc::findWindow(dxamp::kWindowClass) == 0; }, 10s));
}

// The settings check refuses the settings and ends the start at once: the
// player started before it goes too, its lock with it.
TEST(Recovery, TheSettingsCheckEndingTheStartLeavesNoPlayerBehind) {
    Installation installed;
    fs::create_directories(installed.folder.path() / "elsewhere");
    installed.set("main", "PlayListDir", (installed.folder.path() / "elsewhere").string());
    FrontEnd program(installed, "", {"--headless"});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.waitExit(30s), std::optional<int>(0)) << program.errors();
    EXPECT_TRUE(has(program.errors(), "You must use a playlists directory WITHIN your Media Directory."))
        << program.errors();
    EXPECT_EQ(ipc::findWindow(dxamp::kWindowClass), 0) << "no player left running";
}

// Pixels of the message box's title bar on the screen.
// A drawn box's title bar, in the default skin's selection colour.
constexpr unsigned long kTitleBar = ui::look::kDefaultPalette.selection.argb & 0xFFFFFF;

int boxTitlePixels(Display* dpy) {
    const Window root = DefaultRootWindow(dpy);
    XImage* image = XGetImage(dpy, root, 0, 0, 800, 480, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    int n = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 800; ++x) {
            n += (XGetPixel(image, x, y) & 0xFFFFFF) == kTitleBar ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return n;
}

// The system shuts down (the service manager's SIGTERM) while a box of the
// start waits for an answer: the program ends at once, in order, and takes
// its player with it.
TEST(Recovery, SIGTERMEndsTheProgramWhileABoxWaitsForAnAnswer) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    Installation installed;
    installed.set("main", "CurrentSkin", "Gone.skn");
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    FrontEnd program(installed, server.display());
    ASSERT_TRUE(program.started());
    // "Missing .skn file." is up, the player already started.
    ASSERT_TRUE(process::waitUntil(
        [&] { return boxTitlePixels(dpy) > 2000 && ipc::findWindow(dxamp::kWindowClass) != 0; }, 60s))
        << program.errors();
    XCloseDisplay(dpy);

    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitExit(10s), std::optional<int>(0)) << "still up under the box";
    EXPECT_TRUE(has(installed.log(), "shutdown initiated by administrative request - os shutdown"))
        << installed.log();
    EXPECT_EQ(ipc::findWindow(dxamp::kWindowClass), 0) << "no player left running";
}

}  // namespace
