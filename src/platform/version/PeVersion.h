#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace version {

// The version resource (VS_VERSIONINFO block) of a PE image (32 or 64 bit):
// the first resource of type 16, first name, first language. nullopt when
// the image has none or any size or offset on the way is out of bounds.
std::optional<std::span<const uint8_t>> findVersionResource(std::span<const uint8_t> image);

// VS_FIXEDFILEINFO.
struct FixedFileInfo {
    uint32_t fileVersionMS = 0, fileVersionLS = 0;
    uint32_t productVersionMS = 0, productVersionLS = 0;
    uint32_t fileFlagsMask = 0, fileFlags = 0;
    uint32_t fileOS = 0, fileType = 0, fileSubtype = 0;
};

struct StringTable {
    std::string key;  // "040904E4": language and code page in hexadecimal
    std::vector<std::pair<std::string, std::string>> values;  // name, value (UTF-8)
};

struct VersionData {
    std::optional<FixedFileInfo> fixed;
    // Each entry: language in the low word, code page in the high word.
    std::vector<uint32_t> translations;
    bool hasTranslation = false;  // a Translation value was there (possibly empty)
    std::vector<StringTable> stringTables;
};

// Parses a VS_VERSIONINFO block; nullopt when its root is malformed. A
// malformed child is skipped with what follows it.
std::optional<VersionData> parseVersionBlock(std::span<const uint8_t> block);

// The value of a string of the table whose key equals `table` (letter case
// ignored); nullopt when absent.
std::optional<std::string> findString(const VersionData& data, std::string_view table, std::string_view name);

}  // namespace version
