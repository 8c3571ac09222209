#pragma once

#include <optional>
#include <string>

namespace media {

// A DVD's identity: libdvdread's disc id (a digest of the disc's
// information files) as 32 hexadecimal digits, the same at every insertion
// of the same disc. `root` is a device or a folder holding VIDEO_TS;
// nullopt when no DVD can be read there.
std::optional<std::string> dvdDiscId(const std::string& root);

}  // namespace media
