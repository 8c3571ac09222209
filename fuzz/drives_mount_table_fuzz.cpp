// deps: dx_platform_drives
// A mount table of any bytes (labels of removable media are the user's):
// every entry's fields are whole, unescaped fields of one line of the text,
// and folding a volume id never fails.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/drives/MountTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n';
    }
    const auto entries = drives::parseMountTable(text);
    if (entries.size() > lines) {
        std::abort();
    }
    for (const drives::MountEntry& e : entries) {
        // An escape only ever shortens a field, and a field holds no blank.
        if (e.source.empty() || e.mountPoint.empty() || e.fsType.empty() || e.source.size() > size ||
            e.mountPoint.size() > size || e.fsType.find_first_of(" \t\n") != std::string::npos) {
            std::abort();
        }
        const std::string root = drives::rootOf(e.mountPoint);
        if (root.empty() || root.back() != '/') {
            std::abort();
        }
        (void)drives::isNetworkFsType(e.fsType);
        (void)drives::foldVolumeId(e.source);
    }
    if (drives::unescapeMountField(text).size() > size) {
        std::abort();
    }
    (void)drives::foldVolumeId(text);
    return 0;
}
