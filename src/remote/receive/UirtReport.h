#pragma once
// What the USB-UIRT tells of itself, as the remote page lists it: its
// firmware and protocol versions and date, then its configuration bits.
#include <string>
#include <vector>

#include "platform/irdev/UirtDriver.h"

namespace remote {

std::vector<std::string> UirtReportLines(irdev::UirtDriver& drv, irdev::UirtHandle handle);

}  // namespace remote
