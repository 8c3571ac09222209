#pragma once

#include <string>

namespace drives {

// Whether the optical drive at `device` ("/dev/sr0") has a disc in place,
// mounted or not, audio or data, as the kernel's drive status says. False
// for anything that is not a drive, and for an open or empty tray.
bool driveHoldsDisc(const std::string& device);

}  // namespace drives
