/*
 * Finds the drive a path belongs to by comparing it with the roots that list() returns, and picks
 * the drive system the program talks to. Since the lookups go through the virtual list(), they
 * follow whichever system is in use.
 */
#include "platform/drives/Drives.h"

#include "platform/drives/LinuxDrives.h"

namespace drives {

namespace {

bool liesUnder(std::string_view path, std::string_view root) {
    if (path.substr(0, root.size()) == root) {
        return true;
    }
    // "/media/cdrom0" is the drive "/media/cdrom0/" itself.
    return !root.empty() && path.size() + 1 == root.size() && root.substr(0, path.size()) == path;
}

}  // namespace

std::string DriveSystem::driveOf(std::string_view path) {
    if (path.empty() || path.front() != '/') {
        return {};
    }
    std::string best;
    for (const auto& d : list()) {
        // The longest root wins whatever the list order: "/media/cdrom0/a" lies under both "/" and
        // "/media/cdrom0/" and gets the latter.
        if (d.root.size() > best.size() && liesUnder(path, d.root)) {
            best = d.root;
        }
    }
    return best;
}

std::vector<std::string> DriveSystem::opticalRoots() {
    std::vector<std::string> out;
    for (const auto& d : list()) {
        if (d.type == DriveType::Optical) {
            out.push_back(d.root);
        }
    }
    return out;
}

bool sameDrive(DriveSystem& system, std::string_view a, std::string_view b) {
    std::string da = system.driveOf(a);
    // Without the empty check two relative paths would count as sharing a drive.
    return !da.empty() && da == system.driveOf(b);
}

DriveSystem& system() {
    if (DriveSystem* installed = runtime::Installed<DriveSystem>::get()) {
        return *installed;
    }
    static LinuxDrives machine;
    return machine;
}

void setSystem(DriveSystem* system) {
    runtime::Installed<DriveSystem>::set(system);
}

}  // namespace drives
