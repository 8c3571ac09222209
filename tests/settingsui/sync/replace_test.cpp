#include <gtest/gtest.h>

#include "SyncFixture.h"

using synctest::SyncPage;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBackup = "backup_07032005_140509";  // the fixture's clock

std::string summary(int checked, int copied, int backups) {
    return "Files checked: " + std::to_string(checked) + "  Copied: " + std::to_string(copied) +
           "   Made backup: " + std::to_string(backups);
}

bool logHas(const SyncPage& s, const std::string& text) {
    return s.syncLog().find(" - " + text + "\r\n") != std::string::npos;
}

}  // namespace

// An existing target is replaced whenever its time differs, newer or
// older; equal times (whole seconds) leave it, whatever its size; with
// backups on the old file goes to the run's backup folder beside it.
TEST(SyncReplace, ByTimeWithOrWithoutBackup) {
    struct Case {
        const char* what;
        int64_t sourceTime;
        int64_t targetTime;
        bool backups;
        bool replaced;
    } cases[] = {
        {"equal time, other size", 1100000000, 1100000000, true, false},
        {"target older", 1100000000, 1000000000, false, true},
        {"target newer", 1100000000, 1200000000, false, true},
        {"target newer, archived", 1100000000, 1200000000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncPage s;
        SyncPage::put(s.src / "d" / "song.mp3", "new song", c.sourceTime);
        SyncPage::put(s.dst / "d" / "song.mp3", "old", c.targetTime);
        s.load(c.backups);
        s.run();
        const fs::path target = s.dst / "d" / "song.mp3";
        const fs::path archived = s.dst / "d" / kBackup / "song.mp3";
        EXPECT_EQ(SyncPage::read(target), c.replaced ? "new song" : "old");
        const bool archive = c.replaced && c.backups;
        EXPECT_EQ(fs::exists(archived), archive);
        if (archive) {
            EXPECT_EQ(SyncPage::read(archived), "old");
            EXPECT_TRUE(logHas(s, "archiving: " + target.string() + "  to  " + archived.string()));
        }
        EXPECT_EQ(s.status(), summary(2, c.replaced ? 1 : 0, archive ? 1 : 0));
        EXPECT_EQ(s.recorded.size(), c.replaced ? 1u : 0u);
        EXPECT_EQ(fs::exists(s.dst / "d" / kBackup), archive) << "the backup folder is made only when used";
    }
}

// Each destination folder with a replaced file gets its own backup folder
// of the run, under the one name.
TEST(SyncReplace, OneBackupFolderPerReplacedFolder) {
    SyncPage s;
    for (const char* d : {"x", "y/z"}) {
        SyncPage::put(s.src / d / "a.mp3", "new", 1100000000);
        SyncPage::put(s.dst / d / "a.mp3", "old", 1000000000);
    }
    s.load(true);
    s.run();
    EXPECT_EQ(SyncPage::read(s.dst / "x" / kBackup / "a.mp3"), "old");
    EXPECT_EQ(SyncPage::read(s.dst / "y" / "z" / kBackup / "a.mp3"), "old");
    EXPECT_FALSE(fs::exists(s.dst / kBackup));
    EXPECT_EQ(s.status(), summary(5, 2, 2));
}

// A file as long as the free space (or needing as much more) is not copied
// and stops the run; one byte less goes through.
TEST(SyncReplace, SpaceStopAtExactlyTheFreeSpace) {
    struct Case {
        const char* what;
        int64_t free;
        const char* existing;  // the target's bytes, nullptr for none
        bool copied;
    } cases[] = {
        {"new file, one byte spare", 11, nullptr, true},
        {"new file, exactly the free space", 10, nullptr, false},
        {"replacement needing exactly the free space", 6, "0123", false},
        {"replacement with room", 7, "0123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncPage s;
        s.drives.add(s.dst.string() + "/", drives::DriveType::Fixed).freeBytes =
            static_cast<uint64_t>(c.free);
        SyncPage::put(s.src / "ten.mp3", "0123456789", 1100000000);
        SyncPage::put(s.src / "sub" / "later.mp3", "x", 1100000000);
        if (c.existing != nullptr) {
            SyncPage::put(s.dst / "ten.mp3", c.existing, 1000000000);
        }
        s.load();
        s.run();
        EXPECT_EQ(SyncPage::read(s.dst / "ten.mp3"),
                  c.copied ? "0123456789" : (c.existing ? c.existing : ""));
        EXPECT_EQ(fs::exists(s.dst / "sub" / "later.mp3"), c.copied) << "the stop ends the run";
        EXPECT_EQ(logHas(s, "sync aborted due to insufficient disk space"), !c.copied);
        if (!c.copied) {
            EXPECT_EQ(s.status(), "Sync could not complete due to insufficient disk space");
        }
    }
}

// A copy that fails is logged, not counted and not recorded; an old file
// already archived for it goes back under its own name.
TEST(SyncReplace, FailedCopyIsLoggedAndUndone) {
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new files");
        SyncPage s;
        for (const char* name : {"a.mp3", "b.mp3"}) {
            SyncPage::put(s.src / name, "new", 1100000000);
            if (replacing) {
                SyncPage::put(s.dst / name, "old", 1000000000);
            }
        }
        s.load(true);
        // The sources vanish after the first entry, so the second copy fails.
        s.loop.post([&] {
            fs::remove(s.src / "a.mp3");
            fs::remove(s.src / "b.mp3");
        });
        s.run();
        EXPECT_EQ(s.status(), summary(2, 1, replacing ? 1 : 0));
        ASSERT_EQ(s.recorded.size(), 1u);
        const std::string failed = s.recorded[0] == (s.dst / "a.mp3").string() ? "b.mp3" : "a.mp3";
        EXPECT_TRUE(
            logHas(s, "copy failed: " + (s.src / failed).string() + "  to  " + (s.dst / failed).string()))
            << s.syncLog();
        EXPECT_EQ(SyncPage::read(s.dst / failed), replacing ? "old" : "");
        EXPECT_EQ(fs::exists(s.dst / kBackup / failed), false);
        EXPECT_EQ(fs::exists(s.dst / failed), replacing);
    }
}
