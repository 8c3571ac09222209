// The driver's walk through the radio on the real front end under a
// virtual X server: the simulated FM tuner and an XM receiver simulated on
// a pseudo-terminal that the program finds as COM3. The radio icon opens
// XM with the channel list filling as the receiver is scanned, a row tunes
// its channel, the mode button walks FM, audio and back to XM, and the
// library's XM lists play a channel of a category. With FM first, the seek
// stops on a preset station that the list marks.
//
// The front end runs in a child made from this program (--front-end) with
// the shipped screens and the XM control; its probe writes what the player,
// the library and the XM control show to a file the walk reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerProbe.h"
#include "TestMedia.h"
#include "XvfbServer.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "radio/xm/XMChannelTable.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/startup/shellforms.h"
#include "support/ProgramRig.h"
#include "support/XmSimulator.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using walkprobe::Shown;

// --- The child: the front end with the XM control and its channel table ---

int frontEnd(const std::string& folder) {
    radio::xm::XMChannelTable table;
    runtime::Installed<shell::XMChannelInfo>::Scope installed(table);
    shell::ScreenFactories screens = walkprobe::shippedScreens();
    screens[core::form::kXMControl] = [] {
        return std::make_unique<radio::xm::frmXMCtl>(ui::desktop()->loop());
    };
    shell::Options options;
    options.programFolder = folder;
    options.onStarted = [](event::EventLoop& loop) { new walkprobe::Probe(loop); };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(screens));
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// A program folder with FM and XM switched on, XM the first radio, the
// receiver on COM3 and scanned slowly enough to watch the list fill.
struct Installation : testsupport::InstalledFolder {
    explicit Installation(const testsupport::XmSimulator& sim) {
        fs::create_directories(folder.path() / "media" / "lists");
        setting("main", "MediaDir", (folder.path() / "media").string());
        setting("main", "PlayListDir", (folder.path() / "media" / "lists").string());
        setting("main", "firstradiotype", "1");
        setting("dlink_tuner", "enabled", "true");
        setting("dlink_tuner", "currentfreq", "96.5");
        setting("xmpcr_tuner", "enabled", "true");
        setting("xmpcr_tuner", "port", "3");
        setting("xmpcr_tuner", "commandInterval", "1000");
        setting("xmpcr_tuner", "timeout", "8000");
        write("presets.lst", "96.5:Demo FM\r\n100.7:Highway Radio\r\n");
        // A saved queue of one song, for the mode button's audio step.
        const fs::path song = folder.path() / "media" / "Morning.mp3";
        if (testmedia::available() && testmedia::mp3(song, {"Morning", "Band", "Road", 1, 20, 330})) {
            std::ofstream(folder.path() / "dx_audio.m3u", std::ios::binary) << song.string() << "\r\n";
            setting("audio_player", "CurrentTrack", "0");
            setting("audio_player", "VolumeSerial", "-1");
        }
        registry::Registry reg(folder.path() / "registry.ini");
        sim.assignComPort(3, reg);
        ::setenv("DRIVOLANTIX_TUNER", "simulated", 1);
    }
    ~Installation() { ::unsetenv("DRIVOLANTIX_TUNER"); }
};

class Walk : public testsupport::ScreenDriver {
public:
    Walk(const fs::path& folder, const std::string& display) : ScreenDriver(display), folder_(folder) {}
    Shown now() const { return walkprobe::read(folder_ / walkprobe::kStateFile); }
    // Readings until `done` holds or the time is up; each goes to `seen` too.
    Shown until(const std::function<bool(const Shown&)>& done, std::chrono::seconds bound = 20s,
                const std::function<void(const Shown&)>& seen = nullptr) const {
        return walkprobe::readUntil(folder_ / walkprobe::kStateFile, done, bound, seen);
    }
    using ScreenDriver::touch;
    bool touchButton(const Shown& s, const std::string& name) { return touch(s.button(name)); }
    // The library row whose first text holds `text`; false when not on screen.
    bool touchLibraryRow(const Shown& s, const std::string& text) {
        for (int row = s.start; row < int(s.rows.size()) && row < s.start + s.visibleRows; ++row) {
            if (s.rows[size_t(row)].substr(0, s.rows[size_t(row)].find('\t')).find(text) !=
                    std::string::npos &&
                s.rowHeight > 0) {
                touch(s.listX + s.listW / 3, s.listY + (row - s.start) * s.rowHeight + s.rowHeight / 2);
                return true;
            }
        }
        return false;
    }
    // The player row whose tag is `tag`; false when not on screen.
    bool touchPlayerRow(const Shown& s, const std::string& tag) {
        int x = 0, y = 0, w = 0, h = 0, rowHeight = 0, start = 0, visible = 0;
        std::istringstream(s["plist"]) >> x >> y >> w >> h >> rowHeight >> start >> visible;
        for (int row = start; row < int(s.prows.size()) && row < start + visible; ++row) {
            const std::string& r = s.prows[size_t(row)];
            if (r.substr(r.rfind('\t') + 1) == tag && rowHeight > 0) {
                touch(x + w / 3, y + (row - start) * rowHeight + rowHeight / 2);
                return true;
            }
        }
        return false;
    }

private:
    fs::path folder_;
};

bool playerIn(const Shown& s, const char* mediaType) {
    return s.playerReady() && s["p.media"] == mediaType;
}

class XMWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new testsupport::XvfbServer("800x480x24"); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void start(bool waitForDatabase) {
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        program_.emplace(installed, server_->display());
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.folder.path(), server_->display());
        ASSERT_TRUE(walk_->connected());
        const Shown menu = walk_->until(
            [&](const Shown& s) {
                return s["front"] == core::form::kMainMenu && s["busy"] == "0" &&
                       (!waitForDatabase || s["db"] == "4");
            },
            60s);
        ASSERT_EQ(menu["front"], core::form::kMainMenu) << menu.dump() << context();
    }
    void finish() {
        walk_.reset();
        EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
        const std::string log = installed.read("debug.log");
        EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
    }
    std::string context() const {
        return (walk_ ? walk_->now().dump() : std::string()) + installed.read("debug.log") +
               (program_ ? program_->errors() : std::string());
    }
    // The mode button sits on the pop-up bar: opened first when it is not.
    bool touchModeButton() {
        // The last mode press ends with the bar's pause and slide, which
        // take as long as the machine makes them: waited for, not timed.
        Shown s = walk_->until(
            [](const Shown& n) { return n.playerReady() && n["p.press"] == "0" && n["p.sliding"] == "0"; });
        if (!s.popUpOpen()) {
            if (!walk_->touchButton(s, "TSPopUpMenuBtn")) {
                return false;
            }
            s = walk_->until([](const Shown& n) { return n.popUpOpen() && n["busy"] == "0"; });
        }
        return walk_->touchButton(s, "TSRadio2MP3Btn");
    }
    // The radio tile of the main menu.
    void touchRadio() { walk_->touch(695, 147); }
    void touchLibrary() { walk_->touch(355, 147); }

    static testsupport::XvfbServer* server_;
    testsupport::XmSimulator sim;
    Installation installed{sim};
    std::optional<testsupport::FrontEndProgram> program_;
    std::optional<Walk> walk_;
};

testsupport::XvfbServer* XMWalk::server_ = nullptr;

TEST_F(XMWalk, TheRadioIconScansXMARowTunesAndTheModeButtonWalksFMAudioXM) {
    // The receiver holds back its channel reports until the player waits
    // for the list, so the scan is seen running.
    sim.setUnanswered(0x25, true);
    start(false);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    touchRadio();
    Shown s = walk_->until(
        [](const Shown& n) {
            return n["front"] == core::form::kAudioPlayer && n["p.media"] == "2" &&
                   n["p.scroll"].find("Please wait while the XM channel list is initialized...") == 0;
        },
        30s);
    sim.setUnanswered(0x25, false);
    EXPECT_EQ(s["p.scroll"].find("Please wait while the XM channel list is initialized..."), 0u) << context();
    EXPECT_EQ(s["xm.list"], "0");
    s = walk_->until([](const Shown& n) { return playerIn(n, "2") && n.prows.size() == 6; }, 60s);
    ASSERT_EQ(s.prows.size(), 6u) << context();
    EXPECT_EQ(s["xm.list"], "1");
    EXPECT_EQ(s["p.title"], "XM Satellite Radio");

    // A row tunes its channel: the receiver, the labels and the logo.
    ASSERT_TRUE(walk_->touchPlayerRow(s, "33")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["p.bitrate"] == "XM33 - Open Road"; });
    EXPECT_EQ(s["p.bitrate"], "XM33 - Open Road") << context();
    EXPECT_EQ(s["p.artist"], "The Overpass");
    EXPECT_NE(s["p.scroll"].find("Night Drive"), std::string::npos) << s.dump();
    EXPECT_EQ(s["p.cover"], "1") << "the channel's logo";
    EXPECT_EQ(s["xm.channel"], "33");
    EXPECT_EQ(sim.tunedChannel(), 33);

    // The mode button: FM, then the audio files, then XM again.
    ASSERT_TRUE(touchModeButton()) << context();
    s = walk_->until([](const Shown& n) { return playerIn(n, "1"); });
    ASSERT_EQ(s["p.media"], "1") << context();
    EXPECT_EQ(s["p.title"], "D-Link FM Radio");
    EXPECT_EQ(s.prows.size(), 2u) << s.dump();
    ASSERT_TRUE(touchModeButton()) << context();
    s = walk_->until([](const Shown& n) { return playerIn(n, "3"); });
    ASSERT_EQ(s["p.media"], "3") << context();
    ASSERT_TRUE(touchModeButton()) << context();
    s = walk_->until([](const Shown& n) { return playerIn(n, "2") && n.prows.size() == 6; });
    ASSERT_EQ(s["p.media"], "2") << context();
    EXPECT_EQ(s.prows.size(), 6u) << s.dump();
    finish();
}

TEST_F(XMWalk, TheLibrarysXMListsPlayAChannelOfACategory) {
    start(true);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(walk_->until([](const Shown& n) { return n["xm.list"] == "1"; }, 30s)["xm.list"], "1")
        << context();
    touchLibrary();
    Shown s = walk_->until([](const Shown& n) {
        return n["front"] == core::form::kLibrary && n["busy"] == "0" &&
               n.row("XM Presets & Categories") >= 0;
    });
    ASSERT_TRUE(walk_->touchLibraryRow(s, "XM Presets & Categories")) << s.dump() << context();
    s = walk_->until([](const Shown& n) { return n.library("XM Channels and Categories "); });
    ASSERT_TRUE(walk_->touchLibraryRow(s, "Categories")) << s.dump() << context();
    s = walk_->until([](const Shown& n) { return n.library("XM Categories ") && n.row("Country") >= 0; });
    ASSERT_TRUE(walk_->touchLibraryRow(s, "Country")) << s.dump() << context();
    s = walk_->until([](const Shown& n) { return n.library("XM Category: Country "); });
    ASSERT_TRUE(walk_->touchLibraryRow(s, "Highway Songs")) << s.dump() << context();
    s = walk_->until(
        [](const Shown& n) { return playerIn(n, "2") && n["p.bitrate"] == "XM12 - Highway Songs"; });
    EXPECT_EQ(s["p.bitrate"], "XM12 - Highway Songs") << context();
    EXPECT_EQ(s["p.artist"], "Dale Morrow");
    EXPECT_TRUE(walk_->until([&](const Shown&) { return sim.tunedChannel() == 12; }, 10s).playerReady());
    EXPECT_EQ(sim.tunedChannel(), 12);
    finish();
}

// FM on the simulated tuner, whose stereo stations are 96.5, 100.7 and
// 103.3 MHz: a tap on FF seeks up from the preset 100.7 and stops on 103.3,
// a preset too. The heading keeps the tuned frequency, the list marks the
// station's row, the stereo flag shows once the seek has settled, and the
// favourites button names the station and, as it is listed, writes nothing.
class FMWalk : public XMWalk {};

TEST_F(FMWalk, TheSeekStopsOnAPresetWhoseRowTheListMarks) {
    installed.setting("main", "firstradiotype", "0");
    installed.setting("dlink_tuner", "currentfreq", "100.7");
    const std::string presets = "96.5:Demo FM\r\n100.7:Highway Radio\r\n103.3:Night Jazz\r\n";
    std::ofstream(installed.folder.path() / "presets.lst", std::ios::binary) << presets;
    start(false);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    touchRadio();
    Shown s = walk_->until([](const Shown& n) { return playerIn(n, "1") && n["p.current"] == "1"; }, 30s);
    ASSERT_EQ(s["p.media"], "1") << context();
    EXPECT_EQ(s["p.scroll"], "Highway Radio");
    EXPECT_EQ(s.prows.size(), 3u) << s.dump();

    ASSERT_TRUE(walk_->touchButton(s, "TSFastForwardBtn")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["p.freq"] == "103.3" && n["p.bitrate"] == "Stereo"; });
    EXPECT_EQ(s["p.bitrate"], "Stereo") << context();
    EXPECT_EQ(s["p.freq"], "103.3");
    EXPECT_EQ(s["p.scroll"], "FM 103.30 MHz");
    EXPECT_EQ(s["p.artist"], "");
    EXPECT_EQ(s["p.current"], "2") << "Night Jazz marked";
    EXPECT_EQ(s["p.selected"], "2");

    // The bar may still be sliding: waited for, not timed.
    s = walk_->until(
        [](const Shown& n) { return n.playerReady() && n["p.press"] == "0" && n["p.sliding"] == "0"; });
    if (!s.popUpOpen()) {
        ASSERT_TRUE(walk_->touchButton(s, "TSPopUpMenuBtn")) << s.dump();
        s = walk_->until([](const Shown& n) { return n.popUpOpen() && n["busy"] == "0"; });
    }
    ASSERT_TRUE(walk_->touchButton(s, "TSAddFavBtn")) << s.dump();
    int noticeReadings = 0;
    s = walk_->until(
        [&](const Shown& n) {
            return noticeReadings > 0 && n["p.clock"].find("ADDING") == std::string::npos;
        },
        10s, [&](const Shown& n) { noticeReadings += n["p.clock"] == "ADDING: Night Jazz" ? 1 : 0; });
    EXPECT_GT(noticeReadings, 0) << context();
    EXPECT_EQ(installed.read("presets.lst"), presets) << "listed already";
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
