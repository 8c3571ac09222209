#pragma once

#include <optional>
#include <string>

#include "platform/drives/AudioDisc.h"
#include "platform/drives/Drives.h"
#include "platform/drives/MountTable.h"

namespace drives {

// The drives of a Linux machine, read anew at every call:
// - every mounted block device (loop and RAM devices aside) is a drive at
//   its mount point: optical for /dev/sr*, removable when its disk says so,
//   fixed otherwise; network filesystems are remote drives; "/" is always
//   a drive, whatever it is mounted from;
// - an optical drive (/sys/block/sr*) that is not mounted is listed at its
//   /etc/fstab mount point, else at /media/cdromN/; it is ready when the
//   drive reports a disc in place (a DVD that nobody mounted, an audio
//   disc, which has no filesystem to mount);
// - the serial is the filesystem's UUID (/dev/disk/by-uuid) folded to 32
//   bits, else the filesystem id that statvfs reports, folded the same way;
//   an audio disc's is the hash of its table of contents.
class LinuxDrives final : public DriveSystem {
public:
    // Where the tables are read; tests point them into a folder of their own.
    struct Paths {
        std::string mounts = "/proc/mounts";
        std::string fstab = "/etc/fstab";
        std::string sysBlock = "/sys/block";
        std::string sysClassBlock = "/sys/class/block";
        std::string dev = "/dev";
    };

    LinuxDrives() = default;
    explicit LinuxDrives(Paths paths) : paths_(std::move(paths)) {}

    std::vector<DriveInfo> list() override;
    bool isReady(const std::string& root) override;
    std::optional<uint32_t> volumeSerial(const std::string& root) override;
    std::string volumeLabel(const std::string& root) override;
    std::optional<uint64_t> freeBytes(const std::string& folder) override;
    // A mounted disc is released through udisks2 on the system bus (the
    // Filesystem interface's Unmount, as the desktop's own unmount does, so
    // a user session needs no root), then CDROMEJECT on the device.
    bool eject(const std::string& root) override;

private:
    std::vector<MountEntry> mounts() const;
    std::optional<MountEntry> mountAt(const std::string& root) const;
    // The table of contents of the audio disc in the optical drive at root.
    std::optional<DiscToc> audioDiscAt(const std::string& root);
    // The device node a mount source names, resolved ("" when not a device).
    std::string resolveDevice(const std::string& source) const;
    DriveType blockDeviceType(const std::string& device) const;
    // The name under /dev/disk/<folder> that links to the device.
    std::string diskLinkName(const std::string& folder, const std::string& device) const;

    Paths paths_;
};

}  // namespace drives
