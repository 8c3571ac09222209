#pragma once

#include <filesystem>
#include <string>

#include "platform/nav/NmeaSource.h"

namespace nav {

// The navit.xml we start Navit with: its D-Bus binding on, the internal
// touch interface in a window of its own, the maps of `maps` when given (a
// Navit map file, or a folder of map descriptions *.xml and maps *.bin; we
// ship none but the demo's), and its vehicle fed by gpsd or the recorded
// drive when that is our NMEA source too (a serial port is ours alone).
std::string navitConfig(const NmeaSourceChoice& source, const std::filesystem::path& maps = {});

// Writes the configuration as a new navit.xml into `folder`; returns the
// file. Throws runtime::Error when one is there already, so a file or link
// someone planted is never written through.
std::filesystem::path writeNavitConfig(const std::filesystem::path& folder, const NmeaSourceChoice& source,
                                       const std::filesystem::path& maps = {});

}  // namespace nav
