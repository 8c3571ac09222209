#pragma once

#include <cstdint>
#include <string>

namespace core {

// Drives are mount points (see the drives layer): "the drive of a path" is
// the mount point it lies under.

// The volume serial of the drive that holds the path, as a signed 32-bit
// value; -1 when the path is shorter than two characters, is not absolute,
// or its drive has no readable medium.
int32_t GetVolumeSerial(const std::string& path);

// Free bytes of the drive (a "/" is added when missing); 0 when it cannot be
// asked; more than 2147483647 free bytes read as 2147483647.
int32_t GetDiskFree(const std::string& path);

// Free bytes available to the user at the path, or at its nearest existing
// ancestor folder; 0 when that cannot be asked; a count beyond what the
// result type held (922337203685477) gives 99999999.
int64_t GetDiskFreeEx(const std::string& path);

// True when the path (a "/" added when missing) is a folder that can be
// listed; errors count as False.
bool FolderExists(const std::string& path);

// The file's last-write time as stored (UTC, not converted to local time),
// as a date and time in the locale's general form; empty when the file
// cannot be opened for reading.
std::string GetFileDate(const std::string& path);

// True when the path is the folder or lies under it, compared by whole
// names (exact bytes) after "." and ".." are resolved on the text alone;
// a trailing "/" on either does not count. "/media/music2" is not within
// "/media/music"; everything is within an empty folder, which names the
// root as a fresh settings file's does. The start-up's check and the
// settings screen's choosers both ask this.
bool PathIsWithin(const std::string& path, const std::string& folder);

}  // namespace core
