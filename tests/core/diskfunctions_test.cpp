/*
 * Checks drive serials, free space, folder containment, folder existence and file dates. The drive
 * tests run on simulated drives that are installed for the length of one test, while the folder
 * and date tests use real files and folders. Where no answer can be given the functions return a
 * value and don't throw: -1 for a serial, 0 for free space, an empty string for a date.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/diskfunctions.h"
#include "platform/drives/SimDrives.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using drives::DriveType;

TEST(GetVolumeSerial, SerialOfTheDriveThatHoldsThePath) {
    drives::SimDrives sim;
    sim.add("/", DriveType::Fixed, 0x0BADF00D);
    sim.add("/media/cdrom0", DriveType::Optical, 0xC0FFEE00u);
    sim.add("/media/cdrom1", DriveType::Optical, 0x1234, false);
    drives::ScopedSystem installed(sim);
    struct Case {
        const char* path;
        int32_t serial;
    };
    // The deepest drive above the path counts: a track below /media/cdrom0 gets the serial of that
    // drive, while /home/user/music falls to the root. The serial comes back as a signed 32-bit
    // number, so 0xC0FFEE00 is expected as -1056969216.
    const Case cases[] = {
        {"/", 0x0BADF00D},  // the root drive
        {"x", -1},
        {"", -1},
        {"music/a.mp3", -1},  // relative: no drive
        {"/media/cdrom0/album/track01.mp3", static_cast<int32_t>(0xC0FFEE00u)},
        {"/media/cdrom0", static_cast<int32_t>(0xC0FFEE00u)},
        {"/media/cdrom1/", -1},  // no medium
        {"/home/user/music", 0x0BADF00D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::GetVolumeSerial(c.path), c.serial) << c.path;
    }
}

TEST(GetDiskFree, FreeBytesOfTheDriveClampedTo32Bits) {
    drives::SimDrives sim;
    sim.add("/", DriveType::Fixed).freeBytes = 1000;
    // 5 shifted by 32 bits is 21474836480 bytes, more than a signed 32-bit number holds, so
    // 2147483647 is expected.
    sim.add("/big", DriveType::Fixed).freeBytes = 5ull << 32;
    drives::ScopedSystem installed(sim);
    EXPECT_EQ(core::GetDiskFree("/home"), 1000);
    EXPECT_EQ(core::GetDiskFree("/big"), 2147483647);
    EXPECT_EQ(core::GetDiskFree("relative"), 0);
}

TEST(GetDiskFreeEx, NearestExistingFolder) {
    testsupport::TempDir dir;
    drives::SimDrives sim;
    sim.add("/", DriveType::Fixed).freeBytes = 7;
    sim.setFolderFree(dir.path().string(), 123456789012ull);
    sim.setFolderFree((dir.path() / "huge").string(), 1ull << 60);
    fs::create_directory(dir.path() / "huge");
    drives::ScopedSystem installed(sim);
    // The last two folders do not exist yet: the free space of the one above them.
    EXPECT_EQ(core::GetDiskFreeEx((dir.path() / "new/deeper").string()), 123456789012);
    EXPECT_EQ(core::GetDiskFreeEx(dir.path().string() + "/"), 123456789012);
    // 2 to the power of 60 bytes comes back as the fixed number 99999999. That is less than the
    // 123456789012 above, so a smaller answer doesn't have to mean less space.
    EXPECT_EQ(core::GetDiskFreeEx((dir.path() / "huge").string()), 99999999);
}

// The one rule for "inside the media folder": the start-up's check and the
// settings screen's choosers both ask it.
TEST(PathIsWithin, WholeNamesOnly) {
    struct Case {
        const char* path;
        const char* folder;
        bool within;
    };
    // Names are compared whole and in their exact letter case, while doubled slashes, "." and a
    // slash at the end make no difference. Each ".." is worked out before the comparison:
    // /media/music/lists/../../music2 is /media/music2 and so lies outside, although its text
    // begins with the folder.
    for (const Case& c : {
             Case{"/media/music/lists", "/media/music", true}, Case{"/media/music", "/media/music", true},
             Case{"/media/music/", "/media/music", true}, Case{"/media/music", "/media/music/", true},
             Case{"/media/music/", "/media/music/", true}, Case{"/media/music/lists/", "/media/music/", true},
             Case{"//media//music/./lists", "/media/music", true},
             Case{"/media/music2", "/media/music", false}, Case{"/media/music2/lists", "/media/music", false},
             Case{"/media/music2/lists", "/media/music/", false},
             Case{"/media/Music/lists", "/media/music", false}, Case{"/media", "/media/music", false},
             Case{"/media/music/../video", "/media/music", false},
             Case{"/media/music/lists/../../music2", "/media/music", false}, Case{"/", "/", true},
             Case{"/media", "/", true}, Case{"", "/media/music", false},
             Case{"/media/music", "", true},  // an empty folder names the root, as in a fresh settings file
         }) {
        EXPECT_EQ(core::PathIsWithin(c.path, c.folder), c.within) << c.path << " in " << c.folder;
    }
}

TEST(FolderExists, FoldersOnly) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "file.txt") << "x";
    EXPECT_TRUE(core::FolderExists(dir.path().string()));
    EXPECT_TRUE(core::FolderExists(dir.path().string() + "/"));
    EXPECT_FALSE(core::FolderExists((dir.path() / "file.txt").string()));
    EXPECT_FALSE(core::FolderExists((dir.path() / "missing").string()));
    // A dot in the name doesn't turn a folder into a file.
    fs::create_directory(dir.path() / "file.txt.d");
    EXPECT_TRUE(core::FolderExists((dir.path() / "file.txt.d").string()));
}

TEST(GetFileDate, LastWriteTimeAsStoredInTheGeneralForm) {
    testsupport::ProgramFolder folder;
    folder.write("song.mp3", "data");
    using namespace std::chrono;
    const auto utc = sys_days{2005y / March / 7} + 14h + 5min + 9s;
    // The file clock may count from another start than the system clock, so the time is converted
    // first. 14:05:09 must then read 2:05:09 PM.
    fs::last_write_time(folder.file("song.mp3"), file_clock::from_sys(utc));
    EXPECT_EQ(core::GetFileDate(folder.file("song.mp3")), "3/7/2005 2:05:09 PM");
    EXPECT_EQ(core::GetFileDate(folder.file("missing.mp3")), "");
    // A folder has a write time as well, but it gets no date, just like a missing file.
    EXPECT_EQ(core::GetFileDate(folder.path().string()), "");
    EXPECT_EQ(core::GetFileDate(""), "");
}
