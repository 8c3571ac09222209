#pragma once

// The harness of the video walks: a program folder as scripts/run lays it
// out, the front end run as a child on a virtual X server with the real
// libmpv (null audio), clips and a DVD made with ffmpeg and dvdauthor, and
// the library walk's probe and touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "playerlink/protocol.h"
#include "shell/startup/bundledfiles.h"
#include "support/FrontEndChild.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

// Last: the walk brings the X11 headers, which define macros such as None
// and Bool.
#include <X11/keysym.h>
#include "LibraryWalk.h"

namespace videowalk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using librarywalk::Shown;

// The main menu's Video icon, the third tile of the shipped skin.
inline constexpr int kVideoTile = 3;

// The clips of the run: a list of three, the middle one long enough to
// wander in, the others short so that their ends come soon.
struct Clips {
    fs::path root;  // the media folder
    std::vector<fs::path> movies;
    bool made = false;
};

inline Clips& clips() {
    static Clips c;
    static bool tried = false;
    if (tried) {
        return c;
    }
    tried = true;
    if (!testsupport::haveFfmpeg()) {
        return c;
    }
    static testsupport::TempDir dir;
    c.root = dir.path() / "media";
    fs::create_directories(c.root / "Movies");
    fs::create_directories(c.root / "lists");
    bool ok = true;
    for (const auto& [name, seconds] : std::vector<std::pair<const char*, double>>{
             {"1 Dawn.avi", 2.0}, {"2 Highway.avi", 60.0}, {"3 Dusk.avi", 2.0}}) {
        c.movies.push_back(c.root / "Movies" / name);
        ok = ok && testsupport::writeVideoClip(c.movies.back(), seconds, 320, 240, 25);
    }
    c.made = ok;
    return c;
}

// A program folder as scripts/run lays it out, the media folder the clips'.
struct Installation {
    Installation() {
        fs::create_symlink(DX_VASKORUNE, folder.path() / "vaskorune");
        fs::create_symlink(DX_DXAMP, folder.path() / "dxamp");
        // The database server registers itself once, as after an install.
        const int32_t pid =
            process::start({DX_VASKORUNE, {"--program-folder", folder.path().string()}, folder.path(), {}});
        process::waitUntil([pid] { return !process::isRunning(pid); }, 20s);
        {
            core::ScopedAppPath appPath(folder.path());
            shell::InstallBundledFiles({fs::path(DX_ASSETS_DIR)});
            core::MakeSettingsFile();
            core::MakeKBFile();
            setting("main", "Setup", "true");
            setting("main", "MediaDir", clips().root.string());
            setting("main", "PlayListDir", (clips().root / "lists").string());
            // Forward and rewind on F and R.
            core::WriteINI(file("kb.ini"), "keyboard", "FF", "70");
            core::WriteINI(file("kb.ini"), "keyboard", "REW", "82");
        }
        ::setenv("DRIVOLANTIX_RUNTIME_DIR", runtimeDir().c_str(), 1);
    }
    ~Installation() {
        if (ipc::WindowHandle player = ipc::findWindow(dxamp::kWindowClass)) {
            if (auto who = process::identityOf(ipc::windowProcessId(player))) {
                process::terminate(*who);
            }
        }
        ::unsetenv("DRIVOLANTIX_RUNTIME_DIR");
    }
    std::string file(const std::string& name) const { return (folder.path() / name).string(); }
    void setting(const std::string& section, const std::string& key, const std::string& value) const {
        core::WriteINI(file("settings.ini"), section, key, value);
    }
    std::string ini(const std::string& section, const std::string& key) const {
        return core::ReadINI(file("settings.ini"), section, key, core::iniText).toString();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder.path() / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string runtimeDir() const { return (folder.path() / "rt").string(); }

    testsupport::TempDir folder;
};

// Whether the screen shows a picture of several colours in the middle band
// (between where the bars come), as the test pattern has and a black or
// one-coloured screen has not.
inline bool showsPattern(const ui::Image& screen) {
    std::set<uint32_t> colours;
    for (int gy = 3; gy <= 5; ++gy) {
        for (int gx = 1; gx < 12; ++gx) {
            colours.insert(screen.pixel(screen.width() * gx / 12, screen.height() * gy / 8).argb &
                           0xffc0c0c0u);
        }
    }
    return colours.size() >= 4;
}

inline double number(const std::string& text) {
    return text.empty() ? -1 : std::atof(text.c_str());
}

// One X server for the binary; for each test a program folder, the front
// end and a walk, up to the main menu with the database pass over.
class VideoWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new testsupport::XvfbServer("800x480x24"); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void start() {
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        program_.emplace(
            "/proc/self/exe",
            std::vector<std::string>{"/proc/self/exe", "--front-end", installed.folder.path().string()},
            server_->display(), installed.runtimeDir(), installed.folder.path() / "stderr");
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.folder.path() / librarywalk::kStateFile, server_->display());
        ASSERT_TRUE(walk_->connected());
        const Shown menu = walk_->until(
            [](const Shown& s) { return s["front"] == core::form::kMainMenu && s["db"] == "4"; }, 60s);
        ASSERT_EQ(menu["front"], core::form::kMainMenu)
            << menu.dump() << program_->errors() << installed.read("debug.log");
        ASSERT_EQ(menu["db"], "4") << "the database pass is over";
    }
    // The video player in front with `also` holding.
    Shown movie(const std::function<bool(const Shown&)>& also, std::chrono::seconds bound = 20s) const {
        return walk_->until(
            [&](const Shown& s) {
                return s["front"] == core::form::kVideoPlayer && s["v"] == "1" && s["busy"] == "0" && also(s);
            },
            bound);
    }
    // Touches a button of the video player; false when it is not shown.
    bool touch(const Shown& s, const std::string& name) { return walk_->touchButton(s, name); }
    void hold(const Shown& s, const std::string& name) {
        const auto b = s.button(name);
        ASSERT_TRUE(b && b->shown) << name << "\n" << s.dump();
        walk_->press(b->x + b->w / 2, b->y + b->h / 2);
    }
    // Ends the program as at power-off: cleanly, with no error logged.
    void finish() {
        walk_.reset();
        EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
        const std::string log = installed.read("debug.log");
        EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
    }
    std::string context() const { return walk_->now().dump() + installed.read("debug.log"); }

    static inline testsupport::XvfbServer* server_ = nullptr;
    Installation installed;
    std::optional<testsupport::FrontEndChild> program_;
    std::optional<librarywalk::Walk> walk_;
};

}  // namespace videowalk
