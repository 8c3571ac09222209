// The driver's walk with the remote on the real front end, headless: an
// IRman on the far side of a pseudo-terminal that the program finds as
// COM4, keys.ini holding the learnt codes. The program greets the receiver
// with "I" and "R"; codes move the main menu's selection, open the library,
// move and page its list, go back to the menu and resume the audio player;
// POWER with hibernation as the shut-down mode asks the power layer to
// hibernate and the program goes on.
//
// The front end runs in a child made from this program (--front-end) with
// the shipped screens, a probe writing what is shown to a file, and a
// simulated power service writing the actions asked of it to another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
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

#include "PlayerProbe.h"
#include "TestMedia.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/event/Timer.h"
#include "platform/ipc/Window.h"
#include "platform/power/Power.h"
#include "platform/power/SimPower.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/serial/PseudoTerminal.h"
#include "shell/startup/services.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"
#include "support/ProgramRig.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using walkprobe::Shown;

constexpr const char* kPowerFile = "walk-power.txt";
constexpr int kPort = 4;

// --- The child: the front end with a power service that records ---

// Installed once the start-up is over (the start installs the system's);
// writes the actions asked of it, one a line, whenever they grow.
class PowerRecorder {
public:
    explicit PowerRecorder(event::EventLoop& loop)
        : power_(loop), scope_(power_), timer_(loop, [this] { tick(); }) {
        timer_.setInterval(50);
        timer_.setEnabled(true);
    }

private:
    void tick() {
        if (power_.actions.size() == written_) {
            return;
        }
        written_ = power_.actions.size();
        std::string text;
        for (const auto& a : power_.actions) {
            text += a + "\n";
        }
        walkprobe::writeWhole(core::appFile(kPowerFile), text);
    }

    power::SimPower power_;
    power::ScopedService scope_;
    event::Timer timer_;
    size_t written_ = 0;
};

int frontEnd(const std::string& folder) {
    shell::Options options;
    options.programFolder = folder;
    options.headless = true;
    options.onStarted = [](event::EventLoop& loop) {
        new walkprobe::Probe(loop);
        new PowerRecorder(loop);
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(walkprobe::shippedScreens()));
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// The remote's buttons: each sends a six-byte frame whose first byte tells
// them apart; its code is the bytes' decimal values run together.
const std::map<std::string, uint8_t> kButtons = {
    {"ok", 11},   {"up", 12},       {"down", 13},       {"back", 14},  {"forward", 15},
    {"quit", 16}, {"irpageup", 17}, {"irpagedown", 18}, {"POWER", 19},
};
constexpr uint8_t kFrameTail[] = {200, 201, 202, 203, 204};

std::string frame(const std::string& button) {
    std::string bytes(1, char(kButtons.at(button)));
    for (uint8_t b : kFrameTail) {
        bytes += char(b);
    }
    return bytes;
}

std::string code(const std::string& button) {
    std::string text = std::to_string(kButtons.at(button));
    for (uint8_t b : kFrameTail) {
        text += std::to_string(b);
    }
    return text;
}

// A program folder with the default skin, the IRman on COM4, hibernation
// as the shut-down mode, a media folder of more folders than a page holds
// and a saved audio queue of one song.
struct Installation : testsupport::InstalledFolder {
    explicit Installation(const serial::PseudoTerminal& irman) {
        for (int i = 1; i <= 24; ++i) {
            fs::create_directories(media() / ("Folder" + std::to_string(100 + i).substr(1)));
        }
        fs::create_directories(media() / "lists");
        setting("main", "MediaDir", media().string());
        setting("main", "PlayListDir", (media() / "lists").string());
        setting("main", "UseDelay", "true");
        setting("remote", "status", "true");
        setting("remote", "type", "IRMAN");
        setting("remote", "comport", std::to_string(kPort));
        setting("remote", "delay", "700");
        setting("remote", "speed", "171");
        setting("PowerOptions", "ShutDownMode", "1");
        for (const auto& [word, first] : kButtons) {
            core::WriteINI(file("keys.ini"), "remote_keys", word, code(word));
        }
        const fs::path song = media() / "Morning.mp3";
        if (testmedia::available()) {
            testmedia::mp3(song, {"Morning", "Band", "Road", 1, 20, 330});
        } else {
            std::ofstream(song, std::ios::binary) << "not a song";
        }
        write("dx_audio.m3u", song.string() + "\r\n");
        setting("audio_player", "CurrentTrack", "0");
        setting("audio_player", "VolumeSerial", "-1");
        registry::Registry reg(folder.path() / "registry.ini");
        reg.setValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM" + std::to_string(kPort),
                     registry::Value::text(irman.devicePath()));
    }
    fs::path media() const { return folder.path() / "media"; }
};

class RemoteWalk : public ::testing::Test {
protected:
    Shown now() const { return walkprobe::read(installed.folder.path() / walkprobe::kStateFile); }
    // Readings until `done` holds, for at most `bound`.
    Shown until(const std::function<bool(const Shown&)>& done, std::chrono::seconds bound = 20s) const {
        return walkprobe::readUntil(installed.folder.path() / walkprobe::kStateFile, done, bound);
    }
    // One press, once the program is idle (a busy program drops codes);
    // then the reading where `done` holds.
    Shown press(const std::string& button, const std::function<bool(const Shown&)>& done) {
        until([](const Shown& s) { return s["busy"] == "0"; });
        irman.send(frame(button));
        return until([&](const Shown& s) { return s["busy"] == "0" && done(s); });
    }
    static std::function<bool(const Shown&)> menuAt(int icon) {
        return [icon](const Shown& s) {
            return s["front"] == core::form::kMainMenu && s["menu.sel"] == std::to_string(icon);
        };
    }
    static std::function<bool(const Shown&)> libraryAt(int sel, int start) {
        return [sel, start](const Shown& s) {
            return s.library("Browse By Directory ") && s["sel"] == std::to_string(sel) && s.start == start;
        };
    }
    std::string context() const { return now().dump() + installed.read("debug.log") + program_->errors(); }

    serial::PseudoTerminal irman;
    Installation installed{irman};
    std::optional<testsupport::FrontEndProgram> program_;
};

TEST_F(RemoteWalk, CodesDriveMenuLibraryAndPlayerAndPowerHibernatesWhileTheProgramGoesOn) {
    program_.emplace(installed, "");
    ASSERT_TRUE(program_->started());

    // The receiver's greeting: "I", then "R" after the receiver's pause.
    // (The pause between them is the receivers' test's, on the loop's clock:
    // read here it is blurred by how late this side wakes.)
    const std::string hello = irman.receive(60000);
    const std::string ready = irman.receive(5000);
    EXPECT_EQ(hello, "I") << context();
    EXPECT_EQ(ready, "R");

    Shown s = until(
        [](const Shown& n) {
            return n["front"] == core::form::kMainMenu && n["busy"] == "0" && n["db"] == "4";
        },
        60s);
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();
    ASSERT_EQ(s["menu.sel"], "1") << s.dump();

    // The main menu: Music, right to Library, down to Navigation, up again.
    struct Move {
        const char* button;
        int icon;
    };
    for (const Move& m : {Move{"forward", 2}, Move{"down", 5}, Move{"up", 2}}) {
        s = press(m.button, menuAt(m.icon));
        ASSERT_EQ(s["menu.sel"], std::to_string(m.icon)) << m.button << "\n" << context();
    }

    // The library's root list, a row and a page at a time.
    s = press("ok", libraryAt(0, 0));
    ASSERT_TRUE(s.library("Browse By Directory ")) << context();
    ASSERT_GT(s.visibleRows, 0) << s.dump();
    ASSERT_GE(int(s.rows.size()), 2 * s.visibleRows + 1) << "a list longer than two pages\n" << s.dump();
    const int page = s.visibleRows;
    struct Step {
        const char* button;
        int sel, start;
    };
    for (const Step& m :
         {Step{"down", 1, 0}, Step{"irpagedown", 1 + page, page}, Step{"irpageup", 1, 0}, Step{"up", 0, 0}}) {
        s = press(m.button, libraryAt(m.sel, m.start));
        EXPECT_TRUE(libraryAt(m.sel, m.start)(s)) << m.button << "\n" << context();
    }

    // Back on the menu, left to Music, which resumes the saved queue.
    s = press("quit", menuAt(2));
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();
    EXPECT_EQ(s["menu.sel"], "2") << "the menu keeps its selection";
    s = press("back", menuAt(1));
    ASSERT_EQ(s["menu.sel"], "1") << context();
    s = press("ok", [](const Shown& n) { return n.playerReady(); });
    ASSERT_TRUE(s.playerReady()) << context();

    // POWER hibernates, and the program stays where it was and answers.
    press("POWER", [&](const Shown&) { return !installed.read(kPowerFile).empty(); });
    EXPECT_EQ(installed.read(kPowerFile), "hibernate forced\n") << context();
    EXPECT_EQ(program_->waitExit(0ms), std::nullopt) << "the program goes on";
    EXPECT_EQ(now()["front"], core::form::kAudioPlayer);
    s = press("quit", [](const Shown& n) { return n["front"] == core::form::kMainMenu; });
    EXPECT_EQ(s["front"], core::form::kMainMenu) << context();

    EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
    const std::string log = installed.read("debug.log");
    EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
