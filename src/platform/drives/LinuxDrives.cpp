/*
 * Builds the drive list from the mount table, sysfs and fstab, and answers questions about one
 * drive by looking its root up again. Mount sources are first resolved to device nodes, and those
 * resolved paths are what the later steps compare: to classify a device, to spot optical drives
 * already mounted and to find the links under /dev/disk. No results are kept between calls, so two
 * calls in a row can differ when a disc is inserted or a filesystem is mounted in between.
 */
#include "platform/drives/LinuxDrives.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/drives/AudioDisc.h"
#include "platform/drives/DiscStatus.h"

namespace drives {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a missing table reads as one without
// entries.
std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// udev writes blanks and other bytes in link names as \xHH.
std::string decodeUdevName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // "My\x20Disc" becomes "My Disc". The bound makes sure both hex digits exist, and i += 3
        // plus the loop's own step passes the four characters; an incomplete escape is copied as
        // it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            unsigned v = 0;
            if (std::sscanf(std::string(name.substr(i + 2, 2)).c_str(), "%2x", &v) == 1) {
                out.push_back(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        out.push_back(name[i]);
    }
    return out;
}

// The number of an optical device name: "sr0" gives 0 and "sr12" gives 12, while "sr", "sr0a" and
// "sda" give -1.
int opticalIndex(const std::string& name) {
    if (!startsWith(name, "sr") || name.size() == 2) {
        return -1;
    }
    int n = 0;
    for (size_t i = 2; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return -1;
        }
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

std::vector<MountEntry> LinuxDrives::mounts() const {
    return parseMountTable(readText(paths_.mounts));
}

std::string LinuxDrives::resolveDevice(const std::string& source) const {
    if (!startsWith(source, "/dev/")) {
        return {};
    }
    std::error_code ec;
    // The "/dev/" prefix is cut off so that the rest can be looked up under the configured device
    // folder.
    fs::path node = fs::path(paths_.dev) / source.substr(5);
    // Following links makes "/dev/cdrom" and "/dev/sr0" compare equal when one points to the
    // other. A node that does not exist keeps its tidied path instead of failing.
    fs::path real = fs::canonical(node, ec);
    return ec ? node.lexically_normal().string() : real.string();
}

DriveType LinuxDrives::blockDeviceType(const std::string& device) const {
    const std::string name = fs::path(device).filename().string();
    if (opticalIndex(name) >= 0) {
        return DriveType::Optical;
    }
    if (startsWith(name, "loop") || startsWith(name, "ram") || startsWith(name, "zram")) {
        return DriveType::Unknown;
    }
    // A partition's "removable" flag is its disk's, one folder up.
    std::error_code ec;
    // The entries here are links into the device tree, where a partition's folder lies inside its
    // disk's; only the resolved path has the disk as its parent.
    fs::path entry = fs::canonical(fs::path(paths_.sysClassBlock) / name, ec);
    if (!ec) {
        fs::path disk = fs::exists(entry / "partition", ec) ? entry.parent_path() : entry;
        if (readText((disk / "removable").string()).rfind('1', 0) == 0) {
            return DriveType::Removable;
        }
    }
    return DriveType::Fixed;
}

std::vector<DriveInfo> LinuxDrives::list() {
    std::vector<DriveInfo> out;
    auto add = [&](DriveInfo d) {
        // Replacing in place keeps one entry per root, at the position of the first mount there.
        auto same =
            std::find_if(out.begin(), out.end(), [&](const DriveInfo& o) { return o.root == d.root; });
        if (same != out.end()) {
            *same = std::move(d);  // a later mount hides the earlier one
        } else {
            out.push_back(std::move(d));
        }
    };
    for (const auto& m : mounts()) {
        const std::string device = resolveDevice(m.source);
        DriveType type = DriveType::Unknown;
        if (!device.empty()) {
            type = blockDeviceType(device);
        } else if (isNetworkFsType(m.fsType)) {
            type = DriveType::Remote;
        }
        // A root filesystem on an overlay or a loop device has no known type and would otherwise
        // be dropped below.
        if (type == DriveType::Unknown && m.mountPoint == "/") {
            type = DriveType::Fixed;
        }
        // Mounts still unknown here, such as proc, tmpfs or loop images, are no drives.
        if (type != DriveType::Unknown) {
            add({rootOf(m.mountPoint), type, device});
        }
    }

    // Optical drives without a medium, at their usual mount point.
    std::vector<std::pair<int, std::string>> optical;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(paths_.sysBlock, ec)) {
        const std::string name = e.path().filename().string();
        if (int n = opticalIndex(name); n >= 0) {
            optical.emplace_back(n, name);
        }
    }
    // Directory order is unspecified; sorting on the number first puts sr2 before sr10, which
    // sorting by name would not.
    std::sort(optical.begin(), optical.end());
    const auto fstab = parseMountTable(readText(paths_.fstab));
    for (const auto& [n, name] : optical) {
        const std::string device = resolveDevice("/dev/" + name);
        // A mounted optical drive is already listed under its real mount point, so it must not
        // appear again under the usual one.
        if (std::any_of(out.begin(), out.end(), [&](const DriveInfo& d) { return d.device == device; })) {
            continue;
        }
        std::string root = "/media/cdrom" + std::to_string(n) + "/";
        for (const auto& f : fstab) {
            // The first fstab line that resolves to the same node gives the mount point; a "UUID="
            // source resolves to an empty string and does not match.
            if (resolveDevice(f.source) == device) {
                root = rootOf(f.mountPoint);
                break;
            }
        }
        add({root, DriveType::Optical, device});
    }
    return out;
}

// The last match is kept, because a later mount at the same point covers the earlier ones. The
// root is compared as given and needs its trailing "/".
std::optional<MountEntry> LinuxDrives::mountAt(const std::string& root) const {
    std::optional<MountEntry> found;
    for (auto& m : mounts()) {
        if (rootOf(m.mountPoint) == root) {
            found = std::move(m);
        }
    }
    return found;
}

std::optional<DiscToc> LinuxDrives::audioDiscAt(const std::string& root) {
    for (const auto& d : list()) {
        if (d.root == root && d.type == DriveType::Optical) {
            return readAudioToc(d.device);
        }
    }
    return std::nullopt;
}

bool LinuxDrives::isReady(const std::string& root) {
    if (mountAt(root).has_value()) {
        return true;
    }
    for (const auto& d : list()) {
        // The kernel's drive status is asked first; the table of contents is read only when that
        // reports no disc.
        if (d.root == root && d.type == DriveType::Optical) {
            // Not mounted: an audio disc, or a data disc (a DVD) nobody mounted.
            return driveHoldsDisc(d.device) || readAudioToc(d.device).has_value();
        }
    }
    return false;
}

std::string LinuxDrives::diskLinkName(const std::string& folder, const std::string& device) const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(paths_.dev) / "disk" / folder, ec)) {
        std::error_code ec2;
        // The device must already be resolved, as resolveDevice returns it, since the link's
        // target is compared as text. The error check keeps a broken link from matching.
        if (fs::canonical(e.path(), ec2).string() == device && !ec2) {
            return decodeUdevName(e.path().filename().string());
        }
    }
    return {};
}

std::optional<uint32_t> LinuxDrives::volumeSerial(const std::string& root) {
    auto m = mountAt(root);
    // With nothing mounted, only an audio disc can still supply a serial.
    if (!m) {
        auto toc = audioDiscAt(root);
        return toc ? std::optional<uint32_t>(tocSerial(*toc)) : std::nullopt;
    }
    const std::string device = resolveDevice(m->source);
    if (!device.empty()) {
        if (std::string uuid = diskLinkName("by-uuid", device); !uuid.empty()) {
            return foldVolumeId(uuid);
        }
    }
    struct statvfs st {};
    if (::statvfs(m->mountPoint.c_str(), &st) != 0) {
        return std::nullopt;
    }
    const uint64_t id = st.f_fsid;
    // Both halves of the id count: 0x0000000100000002 folds to 1 ^ 2 = 3.
    return static_cast<uint32_t>(id ^ (id >> 32));
}

std::string LinuxDrives::volumeLabel(const std::string& root) {
    auto m = mountAt(root);
    if (!m) {
        return {};
    }
    const std::string device = resolveDevice(m->source);
    return device.empty() ? std::string() : diskLinkName("by-label", device);
}

std::optional<uint64_t> LinuxDrives::freeBytes(const std::string& folder) {
    struct statvfs st {};
    if (folder.empty() || ::statvfs(folder.c_str(), &st) != 0) {
        return std::nullopt;
    }
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Widening before the product avoids overflow where the field is 32
    // bits wide.
    return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace drives
