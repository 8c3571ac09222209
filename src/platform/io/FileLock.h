#pragma once

#include <filesystem>

#include "platform/io/UniqueFd.h"

namespace io {

// Takes an exclusive lock (flock) on `path`, creating the file (mode 0600)
// when missing; the lock lasts while the returned descriptor stays open,
// and the kernel drops it when its process ends however it ends. An invalid
// fd when another open file holds the lock. The descriptor is not inherited
// by programs started later. Throws runtime::Error when the file cannot
// be opened.
UniqueFd tryLockFile(const std::filesystem::path& path);

}  // namespace io
