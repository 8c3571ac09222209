// The "File Sync" tab of the settings screen over a generated stick: the
// host embeds the page, the choosers are scripted, the run fills the media
// folder, writes the sync log and adds the new songs to tags.mdb. Leaves
// screenshots of the page idle and after a run at two screen sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "settingsui/sync/settingsSYNC.h"
#include "support/SettingsHostRig.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;

// Builds on the settings host a generated stick of three artist folders with four songs each, one
// file that is no song, and an empty media folder. The trees exist before the host is opened, so a
// test can go straight to the tab, answer the choosers and run.
struct Screen : testsupport::SettingsHostRig {
    explicit Screen(ui::Size size)
        : SettingsHostRig(
              {{core::form::kSettingsSync,
                [] { return std::make_unique<settingsui::settingsSYNC>(ui::desktop()->loop()); }}},
              size) {
        // 2 to the power of 40 bytes free, so the run never stops for lack of space.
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
    fs::path stick() const { return f.folder.path() / "stick"; }
    fs::path media() const { return f.folder.path() / "Media"; }
    // Counts through the library's shared connection, so InitDB has to come first.
    int32_t rows() {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM Media", library::dbConn(), ado::adOpenStatic);
        return rs.Fields("N").toLong();
    }
};

}  // namespace

TEST(SyncOnTheSettingsScreen, TabSixRunsIntoTheMediaFolder) {
    for (const ui::Size size : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(tag);
        Screen s(size);
        auto& host = s.open();
        host.Load();
        core::settings().MediaDir = s.media().string();
        core::settings().AudioExt = {"MP3"};
        library::InitDB(false);
        // Taken before the run, so the check below depends only on the rows added.
        const int32_t before = s.rows();
        auto* page = s.showTab<settingsui::settingsSYNC>(testsupport::tab::kSync);
        ASSERT_EQ(core::settings().CurrentForm, "settingsSYNC");
        ASSERT_NE(page, nullptr);

        // The answer is queued before the tap because the chooser asks for it while the tap is
        // being handled.
        s.dialogs.answerFolder(s.stick().string());
        widgetdriver::tap(page->cmdSource);
        s.dialogs.answerFolder(s.media().string());
        widgetdriver::tap(page->cmdDest);
        // Turns backups on. The media folder starts empty, so nothing is replaced and the summary
        // still says 0.
        widgetdriver::tap(page->chkOverwrite);
        s.f.desktop.saveScreenshot(testsupport::artifact("sync-idle-" + tag + ".png"));

        widgetdriver::tap(page->cmdSync);
        // Folders count as checked: 12 songs and 3 artist folders make 15, and Thumbs.db is not
        // among them.
        EXPECT_EQ(page->lblStatus.caption(), "Files checked: 15  Copied: 12   Made backup: 0");
        EXPECT_TRUE(fs::exists(s.media() / "Artist 2" / "Song 3.mp3"));
        EXPECT_FALSE(fs::exists(s.media() / "Thumbs.db"));
        // The text searched for ends at the artist's folder, so any of its songs will do, in
        // whatever order they were copied.
        EXPECT_NE(
            s.f.folder.read("dx_sync_03072005.log").find("copying: " + (s.stick() / "Artist 0").string()),
            std::string::npos);
        EXPECT_EQ(s.rows(), before + 12);
        s.f.desktop.saveScreenshot(testsupport::artifact("sync-run-" + tag + ".png"));

        // Leaving the tab stores the source for the next visit.
        s.showTab(1);
        EXPECT_EQ(s.get("Sync", "source"), s.stick().string());
        EXPECT_EQ(s.get("Sync", "backup"), "True");
    }
}
