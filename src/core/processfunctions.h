#pragma once

#include <cstdint>
#include <string>

namespace core {

// True when another process (not `excludePid`) runs whose executable's
// file name contains the name, letter case ignored. A Windows-style name
// ("drivolantix.exe") is looked for without its ".exe"; processes whose
// executable cannot be read (other users') are passed over.
bool IsProcessRunning(const std::string& executableName, int32_t excludePid);

// 2: the one platform here stands for the NT family.
int32_t GetPlatformId();

// The text without its last character.
std::string TrimLastChar(std::string& text);

}  // namespace core
