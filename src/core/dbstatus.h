#pragma once

#include <cstdint>

// The states of the media database in Settings::DBStatus, the words the
// settings screen shows beside each.
namespace core::dbstatus {

inline constexpr int16_t kDisabled = -1;    // no database file, nor a template to copy
inline constexpr int16_t kOffline = 0;      // not opened yet
inline constexpr int16_t kCheckPoint = 1;   // a fresh copy of the template
inline constexpr int16_t kInitialized = 2;  // opened
inline constexpr int16_t kRebuilding = 3;   // a pass runs
inline constexpr int16_t kReady = 4;        // a pass completed, or passes are manual

}  // namespace core::dbstatus
