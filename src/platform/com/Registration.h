#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace registry {
class Registry;
}

namespace com {

// What a server registers for its one class.
struct ClassRegistration {
    std::string progId;          // "Vaskorune.clsDB"
    std::string clsid;           // "{...}"
    std::string typeLibId;       // "{...}"
    std::string typeLibVersion;  // "1.0"
    std::string helpString;      // the type library's help string
};

// Writes the class's keys: the ProgID with its class id, the class id with
// its server (LocalServer32), ProgID and type library, and the type library.
// Returns false when the registry file could not be written.
bool registerServer(registry::Registry& reg, const ClassRegistration& cls,
                    const std::filesystem::path& serverExe);

// The server program registered for a class id, if any.
std::optional<std::filesystem::path> serverOf(const registry::Registry& reg, const std::string& clsid);

}  // namespace com
