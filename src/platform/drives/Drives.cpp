#include "platform/drives/Drives.h"

#include "platform/drives/LinuxDrives.h"

namespace drives {

namespace {

DriveSystem* installed = nullptr;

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
    return !da.empty() && da == system.driveOf(b);
}

DriveSystem& system() {
    if (installed != nullptr) {
        return *installed;
    }
    static LinuxDrives machine;
    return machine;
}

void setSystem(DriveSystem* system) {
    installed = system;
}

ScopedSystem::ScopedSystem(DriveSystem& system) : previous_(installed) {
    installed = &system;
}
ScopedSystem::~ScopedSystem() {
    installed = previous_;
}

}  // namespace drives
