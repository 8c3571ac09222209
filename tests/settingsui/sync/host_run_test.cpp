// The "File Sync" tab of the settings screen over a generated stick: the
// host embeds the page, the choosers are scripted, the run fills the media
// folder, writes the sync log and adds the new songs to tags.mdb. Leaves
// screenshots of the page idle and after a run at two screen sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/dbstatus.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "settingsui/sync/settingsSYNC.h"
#include "shell/FormSet.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
    explicit Screen(ui::Size size) : f(size), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::settings().Setup = true;
        f.machine.drives.add("/", drives::DriveType::Fixed).freeBytes = uint64_t{1} << 40;
        for (int a = 0; a < 3; ++a) {
            for (int s = 0; s < 4; ++s) {
                const fs::path p =
                    stick() / ("Artist " + std::to_string(a)) / ("Song " + std::to_string(s) + ".mp3");
                fs::create_directories(p.parent_path());
                std::ofstream(p, std::ios::binary) << "not a real song " << a << s;
            }
        }
        std::ofstream(stick() / "Thumbs.db") << "x";
        fs::create_directories(media());
    }
    ~Screen() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsSync] = [] {
            return std::make_unique<settingsui::settingsSYNC>(ui::desktop()->loop());
        };
        return all;
    }
    fs::path stick() const { return f.folder.path() / "stick"; }
    fs::path media() const { return f.folder.path() / "Media"; }
    int32_t rows() {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM Media", library::dbConn(), ado::adOpenStatic);
        return rs.Fields("N").toLong();
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::FormSet forms;
};

}  // namespace

TEST(SyncOnTheSettingsScreen, TabSixRunsIntoTheMediaFolder) {
    for (const ui::Size size : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(tag);
        Screen s(size);
        auto& host = dynamic_cast<settingsui::settings&>(*s.forms.create(core::form::kSettings));
        host.Load();
        core::settings().MediaDir = s.media().string();
        core::settings().AudioExt = {"MP3"};
        library::InitDB(false);
        const int32_t before = s.rows();
        host.TabStrip1.setSelectedItem(6);
        ASSERT_EQ(core::settings().CurrentForm, "settingsSYNC");
        auto* page = dynamic_cast<settingsui::settingsSYNC*>(host.currentPage());
        ASSERT_NE(page, nullptr);

        s.dialogs.answerFolder(s.stick().string());
        widgetdriver::tap(page->cmdSource);
        s.dialogs.answerFolder(s.media().string());
        widgetdriver::tap(page->cmdDest);
        widgetdriver::tap(page->chkOverwrite);
        s.f.desktop.saveScreenshot(testsupport::artifact("sync-idle-" + tag + ".png"));

        widgetdriver::tap(page->cmdSync);
        EXPECT_EQ(page->lblStatus.caption(), "Files checked: 15  Copied: 12   Made backup: 0");
        EXPECT_TRUE(fs::exists(s.media() / "Artist 2" / "Song 3.mp3"));
        EXPECT_FALSE(fs::exists(s.media() / "Thumbs.db"));
        EXPECT_NE(
            s.f.folder.read("dx_sync_03072005.log").find("copying: " + (s.stick() / "Artist 0").string()),
            std::string::npos);
        EXPECT_EQ(s.rows(), before + 12);
        s.f.desktop.saveScreenshot(testsupport::artifact("sync-run-" + tag + ".png"));

        // Leaving the tab stores the source for the next visit.
        host.TabStrip1.setSelectedItem(1);
        EXPECT_EQ(core::ReadINI(core::settingsFile(), "Sync", "source", core::iniText).toString(),
                  s.stick().string());
        EXPECT_EQ(core::ReadINI(core::settingsFile(), "Sync", "backup", core::iniText).toString(), "True");
    }
}
