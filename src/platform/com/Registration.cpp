/*
 * Writes a class's entries under ClassesRoot and finds its server program again. registerServer()
 * stores the program's path below the class id, and serverOf() reads that one value back. The two
 * share nothing but the key path ending in LocalServer32, so it must be spelled the same in both.
 */
#include "platform/com/Registration.h"

#include "platform/registry/Registry.h"

namespace com {

using registry::Root;
using registry::Value;

bool registerServer(registry::Registry& reg, const ClassRegistration& cls,
                    const std::filesystem::path& serverExe) {
    const std::string classKey = "CLSID\\" + cls.clsid;
    const std::string libKey = "TypeLib\\" + cls.typeLibId + "\\" + cls.typeLibVersion;
    // The chain stops at the first value that fails, and nothing here takes back the ones set
    // before it.
    return reg.setValue(Root::ClassesRoot, cls.progId, "", Value::text(cls.progId)) &&
           reg.setValue(Root::ClassesRoot, cls.progId + "\\Clsid", "", Value::text(cls.clsid)) &&
           reg.setValue(Root::ClassesRoot, classKey, "", Value::text(cls.progId)) &&
           reg.setValue(Root::ClassesRoot, classKey + "\\LocalServer32", "",
                        Value::text(serverExe.string())) &&
           reg.setValue(Root::ClassesRoot, classKey + "\\ProgID", "", Value::text(cls.progId)) &&
           reg.setValue(Root::ClassesRoot, classKey + "\\TypeLib", "", Value::text(cls.typeLibId)) &&
           reg.setValue(Root::ClassesRoot, classKey + "\\VERSION", "", Value::text(cls.typeLibVersion)) &&
           reg.setValue(Root::ClassesRoot, libKey, "", Value::text(cls.helpString));
}

std::optional<std::filesystem::path> serverOf(const registry::Registry& reg, const std::string& clsid) {
    auto v = reg.getValue(Root::ClassesRoot, "CLSID\\" + clsid + "\\LocalServer32", "");
    if (!v) {
        return std::nullopt;
    }
    auto text = v->asText();
    // An entry that is not text, or is empty, counts as no server at all, so callers never get an
    // empty path.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(*text);
}

}  // namespace com
