/*
 * Tests how drives are found and described, on a made-up Linux machine, on the real one and on a
 * simulated table. The Linux tests write mount tables, device nodes and sysfs entries into a
 * temporary folder and point LinuxDrives at them. The simulated drives are filled in by hand and
 * can be installed as the system's drives for a scope. Both sides can hold an audio disc, given as
 * a cue sheet, whose table of contents yields the volume serial.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/drives/LinuxDrives.h"
#include "platform/drives/SimDrives.h"
#include "support/CdImage.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using drives::DriveInfo;
using drives::DriveType;

namespace {

// Makes the folders above the file as needed and replaces what the file held, so a second mount
// table takes the place of the first.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A machine of its own: /proc/mounts, /etc/fstab, /sys and /dev under a temp folder.
struct FakeMachine {
    testsupport::TempDir dir;
    drives::LinuxDrives::Paths paths;

    FakeMachine() {
        const fs::path r = dir.path();
        paths = {(r / "mounts").string(), (r / "fstab").string(), (r / "sys/block").string(),
                 (r / "sys/class/block").string(), (r / "dev").string()};
        // Plain empty files stand in for the device nodes; an empty one reads as a drive without
        // an audio disc.
        for (auto name : {"vda", "sdb1", "sr0", "sr1", "loop0"}) {
            writeFile(r / "dev" / name, "");
        }
        fs::create_directories(r / "dev/disk/by-uuid");
        fs::create_directories(r / "dev/disk/by-label");
        fs::create_symlink("../../sdb1", r / "dev/disk/by-uuid/1234-ABCD");
        // The \x20 is literal text in the link's name, the way udev writes a space there. The
        // label has to come back with a real space.
        fs::create_symlink("../../sdb1", r / "dev/disk/by-label/MY\\x20STICK");
        fs::create_symlink("sr0", r / "dev/cdrom");
        // sdb is a removable disk with one partition.
        writeFile(r / "sys/devices/sdb/removable", "1\n");
        // The partition has no removable flag of its own. It is found by following the class link
        // to the real folder and looking at the disk above it, where the flag is 1.
        writeFile(r / "sys/devices/sdb/sdb1/partition", "1\n");
        writeFile(r / "sys/devices/vda/removable", "0\n");
        fs::create_directories(r / "sys/class/block");
        fs::create_symlink("../../devices/sdb/sdb1", r / "sys/class/block/sdb1");
        fs::create_symlink("../../devices/vda", r / "sys/class/block/vda");
        // Only whole disks are listed here, so the partition sdb1 is absent.
        for (auto name : {"vda", "sdb", "sr0", "sr1", "loop0"}) {
            fs::create_directories(r / "sys/block" / name);
        }
        // fstab names the drive by the cdrom link, so the entry matches sr0 only once that link is
        // followed.
        writeFile(r / "fstab", "/dev/cdrom /media/cdrom0 udf,iso9660 user,noauto 0 0\n");
    }
    void mount(const std::string& table) { writeFile(paths.mounts, table); }
    // Expected devices are resolved paths, and the temporary folder may itself lie behind a link.
    std::string dev(const char* name) const { return (fs::canonical(dir.path()) / "dev" / name).string(); }
};

}  // namespace

TEST(LinuxDrives, ListsMountedDrivesAndOpticalDrivesWithoutMedium) {
    FakeMachine m;
    // The proc, tmpfs and loop entries must not show up as drives. In the stick's mount point \040
    // is the table's octal escape for a space.
    m.mount(
        "/dev/vda / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/loop0 /snap/core squashfs ro 0 0\n"
        "/dev/sdb1 /media/user/MY\\040STICK vfat rw 0 0\n"
        "server:/music /mnt/music nfs4 rw 0 0\n"
        "/dev/sr1 /media/user/DISC iso9660 ro 0 0\n");
    drives::LinuxDrives d(m.paths);

    auto list = d.list();
    const std::vector<DriveInfo> expected{
        {"/", DriveType::Fixed, m.dev("vda")},
        {"/media/user/MY STICK/", DriveType::Removable, m.dev("sdb1")},
        {"/mnt/music/", DriveType::Remote, ""},
        {"/media/user/DISC/", DriveType::Optical, m.dev("sr1")},
        // sr0 has no medium: its fstab mount point.
        {"/media/cdrom0/", DriveType::Optical, m.dev("sr0")},
    };
    // Order counts: mounted drives come as the table has them, then the optical drive that is not
    // mounted.
    EXPECT_EQ(list, expected);
    EXPECT_EQ(d.opticalRoots(), (std::vector<std::string>{"/media/user/DISC/", "/media/cdrom0/"}));

    EXPECT_FALSE(d.isReady("/media/cdrom0/"));
    EXPECT_FALSE(d.volumeSerial("/media/cdrom0/"));
    EXPECT_TRUE(d.isReady("/media/user/MY STICK/"));
    // The serial is the volume's id, 1234-ABCD, read as hexadecimal without its hyphen.
    EXPECT_EQ(d.volumeSerial("/media/user/MY STICK/"), 0x1234ABCDu);
    EXPECT_EQ(d.volumeLabel("/media/user/MY STICK/"), "MY STICK");

    // A path belongs to the longest drive root it lies under.
    EXPECT_EQ(d.driveOf("/media/cdrom0/track01.mp3"), "/media/cdrom0/");
    // The root itself matches without its final slash. The next path merely begins with the same
    // letters, cdrom01, and so falls to the root drive.
    EXPECT_EQ(d.driveOf("/media/cdrom0"), "/media/cdrom0/");
    EXPECT_EQ(d.driveOf("/media/cdrom01/x"), "/");
    // A path that is not absolute belongs to no drive.
    EXPECT_EQ(d.driveOf("relative/path"), "");
    EXPECT_EQ(d.driveOf(""), "");
    EXPECT_TRUE(drives::sameDrive(d, "/home/a", "/etc"));
    EXPECT_FALSE(drives::sameDrive(d, "/home/a", "/media/cdrom0/a"));
}

TEST(LinuxDrives, OpticalDriveWithoutFstabEntryUsesMediaCdrom) {
    FakeMachine m;
    m.mount("/dev/vda / ext4 rw 0 0\n");
    // Empties fstab, so neither optical drive has a mount point of its own and both get numbered
    // ones, sr0 first.
    std::ofstream(m.paths.fstab) << "";
    drives::LinuxDrives d(m.paths);
    EXPECT_EQ(d.opticalRoots(), (std::vector<std::string>{"/media/cdrom0/", "/media/cdrom1/"}));
}

TEST(LinuxDrives, ThisMachine) {
    // Uses the default paths and so reads the machine the test runs on. The checks keep to what a
    // normal Linux system offers: a root drive that is ready and has free space.
    drives::LinuxDrives d;
    auto list = d.list();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().root, "/");
    EXPECT_TRUE(d.isReady("/"));
    EXPECT_TRUE(d.volumeSerial("/"));
    auto free = d.freeBytes("/");
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0u);
    EXPECT_FALSE(d.freeBytes("/no/such/folder"));
}

TEST(SimDrives, TableOfDrives) {
    drives::SimDrives sim;
    // add returns the new entry, so further values can be set on it directly.
    sim.add("/", DriveType::Fixed, 0x11111111).freeBytes = 5000;
    // The root is given without a final slash and stored with one. The last argument makes the
    // drive not ready.
    sim.add("/media/cdrom0", DriveType::Optical, 0x22222222, false);
    // Until this object goes, drives::system() answers from the simulated table.
    drives::ScopedSystem installed(sim);
    auto& d = drives::system();
    EXPECT_EQ(d.opticalRoots(), (std::vector<std::string>{"/media/cdrom0/"}));
    // The serial is already set but stays hidden until the drive is ready.
    EXPECT_FALSE(d.volumeSerial("/media/cdrom0/"));
    sim.find("/media/cdrom0/")->ready = true;
    EXPECT_EQ(d.volumeSerial(d.driveOf("/media/cdrom0/a/b.mp3")), 0x22222222u);
    EXPECT_EQ(d.freeBytes("/home"), 5000u);
}

TEST(AudioDisc, TableOfContentsOfACueSheetAndItsSerial) {
    testsupport::TempDir dir;
    auto image = testsupport::writeCdImage(dir.path(), {2.0, 1.0, 3.0});
    auto toc = drives::readAudioToc(image.cue.string());
    ASSERT_TRUE(toc);
    EXPECT_EQ(toc->firstTrack, 1);
    // Positions count 75 frames to the second: tracks of 2, 1 and 3 seconds start at 0, 150 and
    // 225, and the disc ends at 225 + 225 = 450.
    EXPECT_EQ(toc->trackStarts, (std::vector<int32_t>{0, 150, 225}));
    EXPECT_EQ(toc->leadOut, 450);

    // The same disc written anew (inserted again) keeps its serial; another disc differs.
    const uint32_t serial = drives::tocSerial(*toc);
    auto again = testsupport::writeCdImage(dir.path(), {2.0, 1.0, 3.0}, "again");
    EXPECT_EQ(drives::tocSerial(*drives::readAudioToc(again.cue.string())), serial);
    // Just the last track is longer, so the tracks start where they did before. The serial must
    // therefore take in where the disc ends.
    auto other = testsupport::writeCdImage(dir.path(), {2.0, 1.0, 3.5}, "other");
    EXPECT_NE(drives::tocSerial(*drives::readAudioToc(other.cue.string())), serial);

    EXPECT_FALSE(drives::readAudioToc(""));
    EXPECT_FALSE(drives::readAudioToc((dir.path() / "none.cue").string()));
    writeFile(dir.path() / "plain", "no disc here");
    EXPECT_FALSE(drives::readAudioToc((dir.path() / "plain").string()));
}

TEST(LinuxDrives, AnUnmountedDriveHoldingAnAudioDiscIsReady) {
    FakeMachine m;
    auto image = testsupport::writeCdImage(m.dir.path(), {1.0, 1.0});
    // The second drive's device node reads as the disc.
    fs::remove(m.dir.path() / "dev/sr1");
    fs::create_symlink(image.cue, m.dir.path() / "dev/sr1");
    m.mount("/dev/vda / ext4 rw 0 0\n");
    drives::LinuxDrives d(m.paths);
    EXPECT_FALSE(d.isReady("/media/cdrom0/"));
    EXPECT_FALSE(d.volumeSerial("/media/cdrom0/"));
    EXPECT_TRUE(d.isReady("/media/cdrom1/"));
    EXPECT_EQ(d.volumeSerial("/media/cdrom1/"), drives::tocSerial(*drives::readAudioToc(image.cue.string())));
    auto list = d.list();
    auto cd = std::find_if(list.begin(), list.end(), [](auto& i) { return i.root == "/media/cdrom1/"; });
    ASSERT_NE(cd, list.end());
    // The device is reported as the file the link leads to, not as the node's name.
    EXPECT_EQ(cd->device, fs::canonical(image.cue).string());

    fs::remove(image.cue);  // the disc taken out
    // The same object notices the change, so readiness is read anew and not remembered from the
    // earlier calls.
    EXPECT_FALSE(d.isReady("/media/cdrom1/"));
    EXPECT_FALSE(d.volumeSerial("/media/cdrom1/"));
}

TEST(SimDrives, AnAudioDiscImageInADrive) {
    testsupport::TempDir dir;
    auto image = testsupport::writeCdImage(dir.path(), {1.0});
    drives::SimDrives sim;
    sim.add("/", DriveType::Fixed);
    sim.addAudioDisc("/media/cdrom0", image.cue.string());
    // An empty image path makes a drive with no disc in it.
    sim.addAudioDisc("/media/cdrom1", "");
    drives::ScopedSystem installed(sim);
    auto& d = drives::system();
    EXPECT_EQ(d.list().at(1), (DriveInfo{"/media/cdrom0/", DriveType::Optical, image.cue.string()}));
    // The track file need not exist: driveOf goes by the path alone.
    EXPECT_TRUE(d.isReady(d.driveOf("/media/cdrom0/Track01.cda")));
    EXPECT_EQ(d.volumeSerial("/media/cdrom0/"), drives::tocSerial(*drives::readAudioToc(image.cue.string())));
    EXPECT_FALSE(d.isReady("/media/cdrom1/"));
    // Readiness needs both the flag and a readable disc. Here the flag is off with the image in
    // place; below, the flag is on and the image is gone.
    sim.find("/media/cdrom0/")->ready = false;
    EXPECT_FALSE(d.isReady("/media/cdrom0/"));
    sim.find("/media/cdrom0/")->ready = true;
    fs::remove(image.cue);
    EXPECT_FALSE(d.isReady("/media/cdrom0/"));
    EXPECT_FALSE(d.volumeSerial("/media/cdrom0/"));
}

TEST(SimDrives, ADvdFolderInADriveIsReadyUntilEjectedAndCanBePutBack) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "dvd/VIDEO_TS");
    const std::string disc = (dir.path() / "dvd").string();
    drives::SimDrives sim;
    // A DVD folder has no audio table of contents to derive a serial from, so the one set here is
    // reported.
    sim.addAudioDisc("/media/cdrom0", disc).serial = 77;
    EXPECT_TRUE(sim.isReady("/media/cdrom0/"));
    EXPECT_EQ(sim.volumeSerial("/media/cdrom0/"), 77u);
    EXPECT_EQ(sim.list().at(0).device, disc);
    EXPECT_TRUE(sim.eject("/media/cdrom0/"));
    EXPECT_FALSE(sim.isReady("/media/cdrom0/"));
    EXPECT_TRUE(sim.insertDisc("/media/cdrom0", disc));
    EXPECT_TRUE(sim.isReady("/media/cdrom0/"));
    // The result tells whether there is such a drive, not whether the disc is any good: the folder
    // without VIDEO_TS below is accepted and the drive is still not ready.
    EXPECT_FALSE(sim.insertDisc("/media/cdrom9", disc));
    // A folder without VIDEO_TS is no disc.
    EXPECT_TRUE(sim.insertDisc("/media/cdrom0", dir.path().string()));
    EXPECT_FALSE(sim.isReady("/media/cdrom0/"));
}

TEST(SimDrives, DrivesNamedInTheEnvironment) {
    EXPECT_FALSE(drives::simulatedDrives(""));
    // A root must be an absolute path; with no usable entry there is no simulation at all.
    EXPECT_FALSE(drives::simulatedDrives("relative=x.cue;"));
    // Entries are parted by semicolons, each a root and its disc image around an equals sign. The
    // empty entry is skipped, so four pieces give three drives.
    auto sim = drives::simulatedDrives("/media/cdrom0=/tmp/a.cue;;/media/cdrom1=;/mnt/cd");
    ASSERT_TRUE(sim);
    auto list = sim->list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (DriveInfo{"/media/cdrom0/", DriveType::Optical, "/tmp/a.cue"}));
    EXPECT_EQ(list[1], (DriveInfo{"/media/cdrom1/", DriveType::Optical, ""}));
    EXPECT_EQ(list[2].root, "/mnt/cd/");
    EXPECT_FALSE(sim->isReady("/media/cdrom1/"));
}
