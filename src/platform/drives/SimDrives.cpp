#include "platform/drives/SimDrives.h"

#include "platform/drives/MountTable.h"

namespace drives {

SimDrives::Drive& SimDrives::add(std::string root, DriveType type, uint32_t serial, bool ready) {
    Drive d;
    d.info = {rootOf(root), type, {}};
    d.serial = serial;
    d.ready = ready;
    drives_.push_back(std::move(d));
    return drives_.back();
}

SimDrives::Drive* SimDrives::find(const std::string& root) {
    for (auto& d : drives_) {
        if (d.info.root == root) {
            return &d;
        }
    }
    return nullptr;
}

std::vector<DriveInfo> SimDrives::list() {
    std::vector<DriveInfo> out;
    for (const auto& d : drives_) {
        out.push_back(d.info);
    }
    return out;
}

bool SimDrives::isReady(const std::string& root) {
    auto d = find(root);
    return d != nullptr && d->ready;
}

std::optional<uint32_t> SimDrives::volumeSerial(const std::string& root) {
    auto d = find(root);
    if (d == nullptr || !d->ready) {
        return std::nullopt;
    }
    return d->serial;
}

std::string SimDrives::volumeLabel(const std::string& root) {
    auto d = find(root);
    return d != nullptr && d->ready ? d->label : std::string();
}

std::optional<uint64_t> SimDrives::freeBytes(const std::string& folder) {
    std::string key = rootOf(folder);
    for (const auto& [f, bytes] : folderFree_) {
        if (rootOf(f) == key) {
            return bytes;
        }
    }
    auto d = find(driveOf(folder));
    if (d == nullptr || !d->ready) {
        return std::nullopt;
    }
    return d->freeBytes;
}

}  // namespace drives
