#pragma once

// The synchronisation page headless on a fresh program folder: a source
// and a destination tree in a temporary folder, simulated drives (free
// space set by the test), scripted dialogs and boxes, a manual clock, and
// the record updates collected instead of reaching a database.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ini.h"
#include "platform/drives/SimDrives.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/sync/settingsSYNC.h"
#include "support/ProgramFolder.h"
#include "support/WidgetDriver.h"

namespace synctest {

namespace fs = std::filesystem;

struct SyncPage {
    SyncPage() {
        fs::create_directories(src);
        fs::create_directories(dst);
        drives.add("/", drives::DriveType::Fixed).freeBytes = uint64_t{1} << 40;
        page.UpdateRecord = [this](const std::string& path) { recorded.push_back(path); };
    }

    // Loads the page with [Sync] pointing at the two trees.
    void load(bool backups = false) {
        core::WriteINI(core::settingsFile(), "Sync", "source", src.string());
        core::WriteINI(core::settingsFile(), "Sync", "dest", dst.string());
        core::WriteINI(core::settingsFile(), "Sync", "backup", backups ? "True" : "False");
        page.Load();
    }
    void run() { widgetdriver::tap(page.cmdSync); }
    std::string status() const { return page.lblStatus.caption(); }
    std::string syncLog() const { return folder.read("dx_sync_03072005.log"); }

    // A file with its bytes and last-write time (seconds).
    static void put(const fs::path& p, const std::string& bytes, int64_t time = 1100000000) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        const struct timespec t[2] = {{time, 0}, {time, 0}};
        ::utimensat(AT_FDCWD, p.c_str(), t, 0);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every path below the destination, relative, sorted.
    std::vector<std::string> destTree() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dst)) {
            out.push_back(fs::relative(e.path(), dst).string() + (e.is_directory() ? "/" : ""));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::ProgramFolder folder;
    testsupport::TempDir trees;
    fs::path src = trees.path() / "stick";
    fs::path dst = trees.path() / "media";
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop{loop, ui::makeHeadlessBackend({800, 480})};
    ui::ScopedDesktop desktopInstalled{desktop};
    drives::SimDrives drives;
    drives::ScopedSystem drivesInstalled{drives};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    settingsui::settingsSYNC page{loop};
    std::vector<std::string> recorded;
};

}  // namespace synctest
