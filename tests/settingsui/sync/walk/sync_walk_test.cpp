// The "File Sync" tab in the real front end, headless: once the start-up
// is over and the database is ready, the child opens the settings screen
// as the main menu's clock bar does, chooses tab 6, answers the two folder
// pickers with a generated stick and the media folder, and presses
// "Synchronize Now". The test then finds the media folder filled, the
// day's sync log written and the new songs in tags.mdb.
//
// The front end runs in a child made from this program (--front-end) with
// the shipped settings screen and page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "MediaTree.h"
#include "core/app.h"
#include "core/dbstatus.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/Timer.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "settingsui/sync/settingsSYNC.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"
#include "support/ProgramRig.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kResultFile = "sync-walk.txt";

// --- The child ---

// Waits for the database, then walks to the page and runs it once; writes
// the status line when the run is over.
class SyncScript {
public:
    explicit SyncScript(event::EventLoop& loop) : timer_(loop, [this] { tick(); }) {
        timer_.setInterval(50);
        timer_.setEnabled(true);
    }

private:
    void tick() {
        // However long a busy machine makes the first pass: a sync started
        // before its end meets the database in a state the walk never means.
        if (done_ || core::settings().DBStatus != core::dbstatus::kReady) {
            return;
        }
        done_ = true;
        timer_.setEnabled(false);
        const std::string folder = core::AppPath().string();
        // As the main menu's clock bar opens the settings screen.
        if (shell::FormSet* set = shell::formSet()) {
            set->create(core::form::kSettings);
        }
        auto* host = dynamic_cast<settingsui::settings*>(ui::forms().find(core::form::kSettings));
        if (host == nullptr) {
            write("no settings screen");
            return;
        }
        host->TabStrip1.setSelectedItem(6);
        auto* page = dynamic_cast<settingsui::settingsSYNC*>(host->currentPage());
        if (page == nullptr) {
            write("no sync page");
            return;
        }
        dialogs_.answerFolder(folder + "/stick");
        widgetdriver::tap(page->cmdSource);
        dialogs_.answerFolder(folder + "/media");
        widgetdriver::tap(page->cmdDest);
        widgetdriver::tap(page->cmdSync);
        const std::string status = page->lblStatus.caption();
        host->TabStrip1.setSelectedItem(1);
        write(status);
    }
    static void write(const std::string& text) {
        const std::string part = core::appFile(std::string(kResultFile) + ".part");
        std::ofstream(part, std::ios::binary) << text;
        fs::rename(part, core::appFile(kResultFile));
    }

    event::Timer timer_;
    ui::ScriptedDialogs dialogs_;
    ui::ScopedDialogService dialogsInstalled_{dialogs_};
    bool done_ = false;
};

int frontEnd(const std::string& folder) {
    shell::Options options;
    options.programFolder = folder;
    options.headless = true;
    options.onStarted = [](event::EventLoop& loop) { new SyncScript(loop); };
    const shell::ScreenFactories screens = {
        {core::form::kSettings, [] { return std::make_unique<settingsui::settings>(ui::desktop()->loop()); }},
        {core::form::kSettingsSync,
         [] { return std::make_unique<settingsui::settingsSYNC>(ui::desktop()->loop()); }},
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(screens));
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// A program folder as an install leaves it, an empty media folder and a
// stick of three artists' songs (and a Thumbs.db).
struct Installation : testsupport::InstalledFolder {
    Installation() {
        fs::create_directories(media() / "lists");
        for (int a = 0; a < 3; ++a) {
            for (int s = 0; s < 4; ++s) {
                mediatree::writeFile(
                    stick() / ("Artist " + std::to_string(a)) / ("Song " + std::to_string(s) + ".mp3"),
                    mediatree::mp3("Song " + std::to_string(s), "Artist " + std::to_string(a), "Rock", "LP",
                                   std::to_string(s + 1)));
            }
        }
        write("stick/Thumbs.db", "x");
        setting("main", "MediaDir", media().string());
        setting("main", "PlayListDir", (media() / "lists").string());
    }
    fs::path media() const { return folder.path() / "media"; }
    fs::path stick() const { return folder.path() / "stick"; }
    std::string syncLog() const {
        for (const auto& e : fs::directory_iterator(folder.path())) {
            if (e.path().filename().string().rfind("dx_sync_", 0) == 0) {
                return read(e.path().filename().string());
            }
        }
        return {};
    }
};

}  // namespace

TEST(SyncWalk, FileSyncTabFillsTheMediaFolderInTheProgram) {
    Installation at;
    testsupport::FrontEndProgram program(at, "");
    ASSERT_TRUE(program.started());
    const fs::path result = at.folder.path() / kResultFile;
    testsupport::waitUntil([&] { return fs::exists(result); }, 120s);
    const std::string context = at.read("debug.log") + program.errors();
    program.terminate(10s);
    ASSERT_TRUE(fs::exists(result)) << context;
    EXPECT_EQ(at.read(kResultFile), "Files checked: 15  Copied: 12   Made backup: 0") << context;
    EXPECT_TRUE(fs::exists(at.media() / "Artist 2" / "Song 3.mp3"));
    EXPECT_FALSE(fs::exists(at.media() / "Thumbs.db"));
    const std::string log = at.syncLog();
    EXPECT_NE(log.find("copying: " + (at.stick() / "Artist 1" / "Song 0.mp3").string() + "  to  " +
                       (at.media() / "Artist 1" / "Song 0.mp3").string()),
              std::string::npos)
        << log;
    EXPECT_EQ(
        mediatree::count(at.folder.path() / "tags.mdb", "SELECT Path FROM Media WHERE Artist LIKE 'Artist%'"),
        12);
    EXPECT_EQ(core::ReadINI((at.folder.path() / "settings.ini").string(), "Sync", "source", core::iniText)
                  .toString(),
              at.stick().string());
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
