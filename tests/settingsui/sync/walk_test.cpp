#include <gtest/gtest.h>

#include "SyncFixture.h"

using synctest::SyncPage;
namespace fs = std::filesystem;

namespace {

std::string summary(int checked, int copied, int backups) {
    return "Files checked: " + std::to_string(checked) + "  Copied: " + std::to_string(copied) +
           "   Made backup: " + std::to_string(backups);
}

const std::string kLong(255, 'n');  // the longest name a folder entry can have

struct WalkCase {
    const char* what;
    std::vector<std::string> source;  // files; a trailing "/" makes an empty folder
    std::vector<std::string> dest;    // what the destination holds afterwards
    int checked;
    int copied;
};

}  // namespace

// What a walk passes over, what it counts and which folders it makes.
TEST(SyncWalk, SkipsCountsAndMakesOnlyFoldersThatGetFiles) {
    const WalkCase cases[] = {
        {"marker in the root", {"dx_do_not_copy.txt", "a.mp3", "sub/b.mp3"}, {}, 0, 0},
        {"marker in a subfolder",
         {"c.mp3", "sub/dx_do_not_copy.txt", "sub/a.mp3", "sub/deeper/b.mp3"},
         {"c.mp3"},
         2,
         1},
        {"marker as a folder, any case",
         {"c.mp3", "sub/DX_DO_NOT_COPY.d/x.mp3", "sub/a.mp3"},
         {"c.mp3"},
         2,
         1},
        {"skip names in any case",
         {"a.mp3", "Thumbs.DB", "sub/desktop.INI", "Recycler/x.mp3", "system volume information/y.mp3"},
         {"a.mp3"},
         2,
         1},
        {"empty folders are counted, not made", {"empty/", "a/b.mp3", "a/none/"}, {"a/", "a/b.mp3"}, 4, 1},
        {"odd names",
         {" lead and trail .mp3", "bad\xff\xfe.mp3", kLong, "dir with blanks/" + kLong},
         {" lead and trail .mp3", "bad\xff\xfe.mp3", "dir with blanks/", "dir with blanks/" + kLong, kLong},
         5,
         4},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        SyncPage s;
        for (const std::string& f : c.source) {
            if (f.back() == '/') {
                fs::create_directories(s.src / f);
            } else {
                SyncPage::put(s.src / f, "bytes of " + f.substr(0, 20));
            }
        }
        s.load();
        s.run();
        EXPECT_EQ(s.destTree(), c.dest);
        EXPECT_EQ(s.status(), summary(c.checked, c.copied, 0));
        EXPECT_EQ(static_cast<int>(s.recorded.size()), c.copied);
    }
}

// A first run copies with the source's time, logs and records each file; a
// second run finds everything unchanged.
TEST(SyncWalk, CopiesOnceThenFindsItUnchanged) {
    SyncPage s;
    SyncPage::put(s.src / "a.mp3", "aaaa", 1100000001);
    SyncPage::put(s.src / "x" / "b.mp3", "bb", 1100000003);
    s.load();
    s.run();
    EXPECT_EQ(s.status(), summary(3, 2, 0));
    EXPECT_EQ(SyncPage::read(s.dst / "x" / "b.mp3"), "bb");
    EXPECT_EQ(io::lastWriteTime(s.dst / "a.mp3"), io::lastWriteTime(s.src / "a.mp3"));
    const std::string from = (s.src / "a.mp3").string();
    const std::string to = (s.dst / "a.mp3").string();
    EXPECT_NE(s.syncLog().find(" - copying: " + from + "  to  " + to + "\r\n"), std::string::npos)
        << s.syncLog();
    EXPECT_EQ(s.recorded, (std::vector<std::string>{to, (s.dst / "x" / "b.mp3").string()}));
    EXPECT_EQ(s.page.cmdSync.caption(), "Synchronize Now");

    s.run();
    EXPECT_EQ(s.status(), summary(3, 0, 0));
    EXPECT_EQ(s.recorded.size(), 2u);
}

// Links are never followed: not the loop back to the source, not the way
// out of it, and not a link to a file, which may name any file of ours (a
// stick's id_rsa -> ~/.ssh/id_rsa). A skipped link to a file is logged.
TEST(SyncWalk, LinksAreNotFollowed) {
    SyncPage s;
    SyncPage::put(s.src / "a.mp3", "a");
    SyncPage::put(s.trees.path() / "elsewhere" / "secret.mp3", "s");
    fs::create_directory_symlink(s.src, s.src / "loop");
    fs::create_directory_symlink(s.trees.path() / "elsewhere", s.src / "out");
    fs::create_symlink(s.trees.path() / "elsewhere" / "secret.mp3", s.src / "song.mp3");
    s.load();
    s.run();
    EXPECT_EQ(s.destTree(), (std::vector<std::string>{"a.mp3"}));
    EXPECT_EQ(s.status(), summary(1, 1, 0));
    EXPECT_NE(s.syncLog().find(" - skipped link: " + (s.src / "song.mp3").string()), std::string::npos)
        << s.syncLog();
}

// Abort reaches the run at its next entry: what was copied stays and the
// summary gives the counts so far; while it runs the button reads Abort and
// the boxes are off.
TEST(SyncWalk, AbortStopsWithinOneEntry) {
    SyncPage s;
    for (int i = 0; i < 5; ++i) {
        SyncPage::put(s.src / ("f" + std::to_string(i) + ".mp3"), "x");
    }
    s.load();
    std::string caption;
    bool boxesOff = false;
    std::string status;
    s.loop.post([&] {
        caption = s.page.cmdSync.caption();
        boxesOff = !s.page.txtSource.enabled() && !s.page.chkOverwrite.enabled() && !s.page.cmdDest.enabled();
        status = s.status();
        widgetdriver::tap(s.page.cmdSync);
    });
    s.run();
    EXPECT_EQ(caption, "Abort");
    EXPECT_TRUE(boxesOff);
    EXPECT_EQ(status.rfind("Copying: " + s.src.string() + "/f", 0), 0u) << status;
    EXPECT_EQ(s.status(), summary(1, 1, 0));
    EXPECT_EQ(s.destTree().size(), 1u);
    EXPECT_EQ(s.page.cmdSync.caption(), "Synchronize Now");
    EXPECT_TRUE(s.page.txtSource.enabled());

    s.run();  // a later run is not stopped by the old request
    EXPECT_EQ(s.status(), summary(5, 4, 0));
}
