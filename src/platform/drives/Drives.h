#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Installed.h"

namespace drives {

// What kind of volume a drive is, with the numbers the system's drive-type
// tests use.
enum class DriveType : int {
    Unknown = 0,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    Optical = 5,
    RamDisk = 6,
};

// A drive is a mount point, written with a trailing "/" ("/", "/media/cdrom0/").
// An optical drive is listed even without a medium, at its device's usual
// mount point.
struct DriveInfo {
    std::string root;
    DriveType type = DriveType::Unknown;
    std::string device;  // "/dev/sr0"; empty where there is none
    friend bool operator==(const DriveInfo&, const DriveInfo&) = default;
};

// The drives of the machine and what can be asked of them.
class DriveSystem {
public:
    virtual ~DriveSystem() = default;

    // Every drive, in the order the system lists them.
    virtual std::vector<DriveInfo> list() = 0;
    // True when the drive holds a readable medium (a mounted filesystem).
    virtual bool isReady(const std::string& root) = 0;
    // The volume serial folded to 32 bits; nullopt when there is no medium.
    virtual std::optional<uint32_t> volumeSerial(const std::string& root) = 0;
    virtual std::string volumeLabel(const std::string& root) = 0;
    // Bytes free to this user at an existing folder; nullopt when it cannot be asked.
    virtual std::optional<uint64_t> freeBytes(const std::string& folder) = 0;
    // Opens the optical drive's tray and returns once it is open, releasing
    // a mounted disc first. False when the drive could not be opened; the
    // reason goes to the standard error.
    virtual bool eject(const std::string& root) = 0;

    // The root of the drive that holds an absolute path: the longest drive
    // root the path lies under; empty for an empty or relative path.
    std::string driveOf(std::string_view path);
    // The roots of the optical drives, in list order.
    std::vector<std::string> opticalRoots();
};

// Two paths on the same drive.
bool sameDrive(DriveSystem& system, std::string_view a, std::string_view b);

// The program's drive system: the Linux one unless another is installed.
DriveSystem& system();
// Installs a drive system (not owned; nullptr: back to the Linux one).
void setSystem(DriveSystem* system);

// Installs a drive system for the lifetime of the guard.
using ScopedSystem = runtime::Installed<DriveSystem>::Scope;

}  // namespace drives
