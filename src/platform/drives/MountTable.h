#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// One line of /proc/mounts or /etc/fstab.
struct MountEntry {
    std::string source;      // "/dev/sr0", "UUID=...", "server:/share"
    std::string mountPoint;  // with octal escapes (\040) decoded
    std::string fsType;
    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

// The entries of a mount table in the fstab format; comments, blank and
// short lines are skipped.
std::vector<MountEntry> parseMountTable(std::string_view text);

// Decodes the \ooo escapes the kernel writes for blanks and tabs in paths.
std::string unescapeMountField(std::string_view field);

// A drive root: the mount point with a trailing "/".
std::string rootOf(std::string_view mountPoint);

// Filesystems reached over the network.
bool isNetworkFsType(std::string_view fsType);

// A volume UUID or serial text folded to 32 bits. Hexadecimal texts (FAT's
// "1234-ABCD", NTFS and ext UUIDs, dashes ignored) keep their last eight
// digits, so a FAT volume keeps the serial other systems show for it; any
// other text is hashed (FNV-1a).
uint32_t foldVolumeId(std::string_view id);

}  // namespace drives
