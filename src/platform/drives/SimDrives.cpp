/*
 * Simulates a machine's drives in memory, with optical discs backed by cue sheets or DVD folders
 * on disk. A drive's ready flag and image path decide what the queries answer: insertDisc and
 * eject change both, while readiness and serials of a loaded image are worked out from the files
 * at each call. Drives can be added one by one or described in a table string, which may come from
 * the environment.
 */
#include "platform/drives/SimDrives.h"

#include <cstdlib>
#include <filesystem>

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

SimDrives::Drive& SimDrives::addAudioDisc(std::string root, std::string cueSheet) {
    // An empty cue sheet path makes an empty drive, listed but not ready.
    Drive& d = add(std::move(root), DriveType::Optical, 0, !cueSheet.empty());
    d.image = std::move(cueSheet);
    return d;
}

std::optional<DiscToc> SimDrives::imageToc(const Drive& d) const {
    return d.image.empty() ? std::nullopt : readAudioToc(d.image);
}

// A DVD image is a folder holding a VIDEO_TS directory. The error code makes an unreadable path
// answer false instead of throwing.
bool SimDrives::isDvdImage(const Drive& d) {
    std::error_code ec;
    return !d.image.empty() && std::filesystem::is_directory(std::filesystem::path(d.image) / "VIDEO_TS", ec);
}

bool SimDrives::insertDisc(const std::string& root, std::string image) {
    Drive* d = find(rootOf(root));
    if (d == nullptr || d->info.type != DriveType::Optical) {
        return false;
    }
    d->image = std::move(image);
    // Inserting an empty path therefore empties the drive and still returns true.
    d->ready = !d->image.empty();
    return true;
}

// Roots are stored with a trailing "/" and compared exactly, so "/media/cdrom0" finds nothing
// unless it went through rootOf first.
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
        if (d.info.type == DriveType::Optical && !d.image.empty()) {
            // The image path stands in as the device, so a loaded optical drive has something to
            // open.
            out.back().device = d.image;
        }
    }
    return out;
}

bool SimDrives::isReady(const std::string& root) {
    auto d = find(root);
    if (d == nullptr || !d->ready) {
        return false;
    }
    // Without an image to check, the ready flag alone decides.
    if (d->info.type != DriveType::Optical || d->image.empty()) {
        return true;
    }
    return isDvdImage(*d) || imageToc(*d).has_value();
}

std::optional<uint32_t> SimDrives::volumeSerial(const std::string& root) {
    auto d = find(root);
    if (d == nullptr || !d->ready) {
        return std::nullopt;
    }
    // A cue sheet's serial is hashed from its tracks, as for a real audio disc; a DVD folder or
    // any other drive reports the stored number.
    if (d->info.type == DriveType::Optical && !d->image.empty() && !isDvdImage(*d)) {
        auto toc = imageToc(*d);
        return toc ? std::optional<uint32_t>(tocSerial(*toc)) : std::nullopt;
    }
    return d->serial;
}

std::string SimDrives::volumeLabel(const std::string& root) {
    auto d = find(root);
    return d != nullptr && d->ready ? d->label : std::string();
}

std::optional<uint64_t> SimDrives::freeBytes(const std::string& folder) {
    std::string key = rootOf(folder);
    // A figure set for a folder comes before its drive's, even when the drive is not ready. It
    // holds for that folder alone, not for those below it.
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

bool SimDrives::eject(const std::string& root) {
    // Recorded before any check, so refused requests are in the list too, spelled as the caller
    // wrote them.
    ejected.push_back(root);
    Drive* d = find(root);
    if (d == nullptr || d->info.type != DriveType::Optical) {
        return false;
    }
    d->ready = false;
    d->image.clear();
    return true;
}

std::unique_ptr<SimDrives> simulatedDrives(std::string_view table) {
    auto out = std::make_unique<SimDrives>();
    bool any = false;
    while (!table.empty()) {
        const size_t end = table.find(';');
        // "/media/cdrom0=disc.cue;/media/cdrom1" makes one loaded and one empty drive. With no ";"
        // left, end is npos and the entry takes the rest.
        std::string_view entry = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        const size_t eq = entry.find('=');
        std::string_view root = entry.substr(0, eq);
        if (root.empty() || root.front() != '/') {
            continue;
        }
        out->addAudioDisc(std::string(root),
                          eq == std::string_view::npos ? std::string() : std::string(entry.substr(eq + 1)));
        any = true;
    }
    // A table without one usable entry gives nullptr rather than a system with no drives.
    return any ? std::move(out) : nullptr;
}

std::unique_ptr<SimDrives> simulatedDrivesFromEnvironment() {
    const char* table = std::getenv(kSimulatedDrivesVariable);
    return table != nullptr ? simulatedDrives(table) : nullptr;
}

}  // namespace drives
