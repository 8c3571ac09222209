#pragma once

// The type library of Vaskorune's one class, compiled into both programs:
// the identifiers, the members' DISPIDs and the events' numbers.
#include <cstdint>

namespace mediadb::typelib {

inline constexpr const char* kLibraryId = "{0AC31C8C-7057-4B14-98F3-6605E319F058}";
inline constexpr const char* kLibraryVersion = "1.0";
inline constexpr const char* kLibraryHelp = "Vaskorune1";
inline constexpr const char* kClassId = "{BECA8CEC-2D26-43C2-A150-DBB311292DEF}";
inline constexpr const char* kProgId = "Vaskorune.clsDB";
inline constexpr const char* kMethodsId = "{562A0058-2340-4E1C-AC2C-FA6B0C63A4D5}";
inline constexpr const char* kEventsId = "{18466677-D56A-4009-AC55-0A593EAE30E9}";

// _clsDB
inline constexpr int32_t kUpdateDB = 0x60030001;
inline constexpr int32_t kRehookDB = 0x60030002;
inline constexpr int32_t kShowAllStatusEvents = 0x68030000;  // put with one argument, get with none
inline constexpr int32_t kErrH = 0x60030006;

// __clsDB
inline constexpr int32_t kEventDBError = 1;
inline constexpr int32_t kEventStatusChanged = 2;
inline constexpr int32_t kEventShowProgress = 3;
inline constexpr int32_t kEventUnhookDB = 4;
inline constexpr int32_t kEventRehookDB = 5;

}  // namespace mediadb::typelib
