#include <gtest/gtest.h>

#include "SyncFixture.h"
#include "core/settings.h"

using synctest::SyncPage;
namespace fs = std::filesystem;

namespace {

std::string stored(const char* key) {
    return core::ReadINI(core::settingsFile(), "Sync", key, core::iniText).toString();
}

}  // namespace

// Load restores the boxes from [Sync]; restoring a ticked backup box is a
// change that stores "True"; an unreadable value leaves it unticked.
TEST(SyncPage, LoadRestoresTheBoxes) {
    struct Case {
        const char* backup;
        int ticked;
        const char* storedAfter;
    } cases[] = {{"True", 1, "True"}, {"False", 0, "False"}, {"maybe", 0, "maybe"}, {"", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backup);
        SyncPage s;
        core::WriteINI(core::settingsFile(), "Sync", "backup", c.backup);
        core::WriteINI(core::settingsFile(), "Sync", "source", "/media/stick");
        s.page.Load();
        EXPECT_EQ(core::settings().CurrentForm, "settingsSYNC");
        EXPECT_EQ(s.page.chkOverwrite.Value(), c.ticked);
        EXPECT_EQ(stored("backup"), c.storedAfter);
        EXPECT_EQ(s.page.txtSource.Text(), "/media/stick");
        widgetdriver::tap(s.page.chkOverwrite);
        EXPECT_EQ(stored("backup"), c.ticked ? "False" : "True");
        // Reloaded, a page that was left ticked starts afresh from the store.
        s.page.Unload();
        s.page.Load();
        EXPECT_EQ(s.page.chkOverwrite.Value(), c.ticked ? 0 : 1);
    }
}

// A typed source is stored at unload; a typed destination is used but gone
// after a reload; an invalid folder keeps the focus and says so.
TEST(SyncPage, TypedFoldersAndValidation) {
    SyncPage s;
    s.load();
    const std::string other = (s.trees.path() / "other").string();
    fs::create_directories(other);
    for (ui::TextBox* box : {&s.page.txtSource, &s.page.txtDest}) {
        s.page.setFocus(box);
        box->setText(other + "/missing");
        EXPECT_FALSE(box->leaveFocusTo(nullptr));
        EXPECT_EQ(s.page.focus(), box);
        ASSERT_FALSE(s.folder.messageBox().shown().empty());
        EXPECT_EQ(s.folder.messageBox().shown().back().prompt, "Not a valid directory!");
        EXPECT_EQ(s.folder.messageBox().shown().back().style, ui::vbExclamation);
        box->setText(other);
        EXPECT_TRUE(box->leaveFocusTo(nullptr));
    }
    s.page.Unload();
    EXPECT_EQ(stored("source"), other);
    EXPECT_EQ(stored("dest"), s.dst.string());
    s.page.Load();
    EXPECT_EQ(s.page.txtSource.Text(), other);
    EXPECT_EQ(s.page.txtDest.Text(), s.dst.string());
}

// The choosers ask with their titles; the destination one stores [Sync]
// dest after every use, also when cancelled.
TEST(SyncPage, Choosers) {
    SyncPage s;
    s.load();
    s.dialogs.answerFolder("/media/usb0");
    widgetdriver::tap(s.page.cmdSource);
    EXPECT_EQ(s.page.txtSource.Text(), "/media/usb0");
    s.dialogs.answerFolder("");
    widgetdriver::tap(s.page.cmdSource);
    EXPECT_EQ(s.page.txtSource.Text(), "/media/usb0");

    core::WriteINI(core::settingsFile(), "Sync", "dest", "changed elsewhere");
    s.dialogs.answerFolder("");
    widgetdriver::tap(s.page.cmdDest);
    EXPECT_EQ(stored("dest"), s.dst.string());
    s.dialogs.answerFolder("/srv/music");
    widgetdriver::tap(s.page.cmdDest);
    EXPECT_EQ(stored("dest"), "/srv/music");
    EXPECT_EQ(s.page.txtDest.Text(), "/srv/music");

    ASSERT_EQ(s.dialogs.asked().size(), 4u);
    EXPECT_EQ(s.dialogs.asked()[0].title, "Select source directory");
    EXPECT_EQ(s.dialogs.asked()[3].title, "Select destination directory");
    s.page.Unload();
    EXPECT_EQ(stored("source"), "/media/usb0");
}

// Runs that cannot go anywhere sound are refused with the folder message:
// nothing copied, nothing logged, the button ready again.
TEST(SyncPage, RefusedDestinations) {
    struct Case {
        const char* what;
        std::function<std::string(const SyncPage&)> dest;
        bool refused;
    } cases[] = {
        {"empty", [](const SyncPage&) { return std::string(); }, true},
        {"missing", [](const SyncPage& s) { return (s.trees.path() / "gone").string(); }, true},
        {"the source itself", [](const SyncPage& s) { return s.src.string() + "/"; }, true},
        {"inside the source", [](const SyncPage& s) { return (s.src / "music").string(); }, true},
        {"inside through a link",
         [](const SyncPage& s) { return (s.trees.path() / "link" / "music").string(); }, true},
        {"beside it with the same start", [](const SyncPage& s) { return s.src.string() + "2"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncPage s;
        SyncPage::put(s.src / "music" / "a.mp3", "a");
        fs::create_directory_symlink(s.src, s.trees.path() / "link");
        fs::create_directories(s.src.string() + "2");
        fs::create_directories(s.trees.path() / "gone");
        s.load();
        s.page.setFocus(&s.page.txtDest);
        s.page.txtDest.setText(c.dest(s));
        ASSERT_TRUE(s.page.txtDest.leaveFocusTo(nullptr));
        fs::remove(s.trees.path() / "gone");  // gone after it was accepted
        s.run();
        const auto& shown = s.folder.messageBox().shown();
        EXPECT_EQ(!shown.empty() && shown.back().prompt == "Not a valid directory!", c.refused);
        EXPECT_EQ(s.recorded.empty(), c.refused);
        EXPECT_EQ(s.page.cmdSync.caption(), "Synchronize Now");
        EXPECT_TRUE(s.page.txtDest.enabled());
        if (c.refused) {
            EXPECT_EQ(s.syncLog(), "");
            EXPECT_FALSE(fs::exists(s.src / "music" / "music"));
        }
    }
}

// A source on a drive that is not ready copies nothing and gives no summary;
// an empty source box does nothing at all.
TEST(SyncPage, SourceDriveNotReadyAndEmptySource) {
    SyncPage s;
    SyncPage::put(s.src / "a.mp3", "a");
    s.drives.add(s.trees.path().string() + "/", drives::DriveType::Removable, 0, false);
    s.load();
    s.run();
    EXPECT_EQ(s.status(), "Drive " + s.trees.path().string() + "/not available");
    EXPECT_TRUE(s.destTree().empty());
    EXPECT_EQ(s.page.cmdSync.caption(), "Synchronize Now");

    s.page.txtSource.setText("");
    s.run();
    EXPECT_EQ(s.page.cmdSync.caption(), "Synchronize Now");
    EXPECT_EQ(s.status(), "Drive " + s.trees.path().string() + "/not available");
}
