// Opening the tray: the simulated drive empties, the Linux one answers
// false (never throws) wherever the tray cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/drives/LinuxDrives.h"
#include "platform/drives/SimDrives.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using drives::DriveType;

TEST(SimDrivesEject, EmptiesAnOpticalDriveAndRecordsEveryRequest) {
    drives::SimDrives sim;
    sim.add("/", DriveType::Fixed);
    sim.add("/media/cdrom0", DriveType::Optical, 0x22222222);
    drives::ScopedSystem installed(sim);
    drives::DriveSystem& d = drives::system();
    ASSERT_TRUE(d.isReady("/media/cdrom0/"));

    EXPECT_TRUE(d.eject("/media/cdrom0/"));
    EXPECT_FALSE(d.isReady("/media/cdrom0/"));
    EXPECT_FALSE(d.volumeSerial("/media/cdrom0/"));
    // An open tray opens again; a fixed or unknown drive refuses.
    EXPECT_TRUE(d.eject("/media/cdrom0/"));
    EXPECT_FALSE(d.eject("/"));
    EXPECT_FALSE(d.eject("/media/none/"));
    EXPECT_EQ(sim.ejected,
              (std::vector<std::string>{"/media/cdrom0/", "/media/cdrom0/", "/", "/media/none/"}));
}

TEST(LinuxDrivesEject, FailsQuietlyWhereNoTrayCanBeOpened) {
    testsupport::TempDir dir;
    const fs::path r = dir.path();
    for (auto name : {"vda", "sr0", "sr1"}) {
        fs::create_directories(r / "dev");
        std::ofstream(r / "dev" / name) << "";
        fs::create_directories(r / "sys/block" / name);
    }
    std::ofstream(r / "fstab") << "/dev/sr0 /media/cdrom0 iso9660 user,noauto 0 0\n";
    // sr1 holds a mounted disc; sr0 is empty.
    std::ofstream(r / "mounts") << "/dev/vda / ext4 rw 0 0\n/dev/sr1 /media/user/DISC iso9660 ro 0 0\n";
    drives::LinuxDrives d({(r / "mounts").string(), (r / "fstab").string(), (r / "sys/block").string(),
                           (r / "sys/class/block").string(), (r / "dev").string()});

    // The "device" is a plain file: it opens, and CDROMEJECT is refused.
    EXPECT_FALSE(d.eject("/media/cdrom0"));
    // Not an optical drive, or no drive at all.
    EXPECT_FALSE(d.eject("/"));
    EXPECT_FALSE(d.eject("/media/nothing/"));
    // A mounted disc udisks2 does not know is not released, so the tray stays shut.
    EXPECT_FALSE(d.eject("/media/user/DISC/"));
}
