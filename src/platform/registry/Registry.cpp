/*
 * Keeps a tree of registry keys and typed values in one INI file. A root and a key path become a
 * section name, and a value becomes one line of type number and hex bytes. No text is held between
 * calls: lookups read the file anew, and changes go through the profile functions, which lock,
 * rewrite and replace it. A key exists when its own section or one below it does, and the delete
 * functions keep to that rule too. The functions at the end choose which registry the program
 * uses.
 */
#include "platform/registry/Registry.h"

#include <cstdio>
#include <memory>

#include "platform/profile/IniText.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Installed.h"

namespace registry {

namespace {

// File layout: one section per key, "[HKEY_CLASSES_ROOT\Vaskorune.clsDB]",
// one line per value: name=type:data, "@" for the default value; a key that
// has no values holds the line "@key=" so it is not lost.
constexpr std::string_view kMarker = "@key";

// Outer backslashes are dropped, so "\Vaskorune\" and "Vaskorune" name the same section, and an
// empty path means the root itself. Letter case is kept here; the comparisons deal with it.
std::string sectionOf(Root root, std::string_view subKey) {
    std::string path(subKey);
    while (!path.empty() && path.front() == '\\') {
        path.erase(path.begin());
    }
    while (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    return Registry::rootName(root) + (path.empty() ? "" : "\\" + path);
}

std::string valueKey(std::string_view name) {
    return name.empty() ? std::string("@") : std::string(name);
}

std::string hexBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Two digits and the NUL that snprintf adds.
    char b[3];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02x", v);
        out += b;
    }
    return out;
}

// Takes digits in either case. No digits at all give an empty vector, so a value without data
// survives the round trip; an odd count or any other character rejects the whole text.
std::optional<std::vector<uint8_t>> parseHex(std::string_view s) {
    if (s.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = s[i + k];
            // The first digit moves up four bits to make room for the second: "4F" gives 4, then
            // 0x40 | 0xF = 0x4F.
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

// Values are stored as "type:hexbytes" so any bytes survive a text file.
std::string encode(const Value& v) {
    // A DWORD of 1 becomes "4:01000000", and the text "Hi" becomes "1:486900" with its NUL.
    return std::to_string(v.type) + ":" + hexBytes(v.data);
}

// The reverse of encode: "4:01000000" gives type 4 and the bytes 1, 0, 0, 0. The type number is
// not checked against ValueType, so other types pass through. The empty data of a "@key" line has
// no colon and yields nullopt.
std::optional<Value> decode(std::string_view s) {
    size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    uint32_t type = 0;
    for (char c : s.substr(0, colon)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        type = type * 10 + static_cast<uint32_t>(c - '0');
    }
    auto bytes = parseHex(s.substr(colon + 1));
    if (!bytes) {
        return std::nullopt;
    }
    return Value{type, std::move(*bytes)};
}

// A key's own section and those of the keys below it belong to it.
bool belongsToKey(std::string_view sectionName, const std::string& lowerSection) {
    // lowerSection must already be in lower case. The added backslash keeps siblings apart:
    // "hkey_users\app" covers "hkey_users\app\x" but not "hkey_users\apple".
    std::string name = runtime::toLowerAscii(sectionName);
    return name == lowerSection || name.rfind(lowerSection + "\\", 0) == 0;
}

bool hasSectionWithPrefix(std::string_view text, const std::string& section) {
    // The key exists when its own section or one below it does.
    const std::string lowerSection = runtime::toLowerAscii(section);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        auto name = profile::sectionName(text.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (name && belongsToKey(*name, lowerSection)) {
            return true;
        }
        // The last line may lack its line end; it has been checked by now, so the search is over.
        if (end == std::string_view::npos) {
            break;
        }
        pos = end + 1;
    }
    return false;
}

}  // namespace

Value Value::text(std::string_view s) {
    Value v{REG_SZ, std::vector<uint8_t>(s.begin(), s.end())};
    // The terminating NUL counts as data, so "Hi" is stored as three bytes.
    v.data.push_back(0);
    return v;
}

// Lowest byte first, whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
Value Value::dword(uint32_t x) {
    return Value{REG_DWORD,
                 {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x >> 16),
                  static_cast<uint8_t>(x >> 24)}};
}

Value Value::binary(std::vector<uint8_t> bytes) {
    return Value{REG_BINARY, std::move(bytes)};
}

// Cuts at the first NUL and takes data without one whole. Variables in a REG_EXPAND_SZ text are
// left unexpanded.
std::optional<std::string> Value::asText() const {
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return std::nullopt;
    }
    std::string s(data.begin(), data.end());
    size_t nul = s.find('\0');
    if (nul != std::string::npos) {
        s.resize(nul);
    }
    return s;
}

std::optional<uint32_t> Value::asDword() const {
    if (type != REG_DWORD || data.size() != 4) {
        return std::nullopt;
    }
    // Each byte is widened before the shift, since a plain uint8_t becomes a signed int and a high
    // byte shifted by 24 would reach its sign bit.
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

Registry::Registry(std::filesystem::path file) : file_(std::move(file)) {}

// These names are part of the file format: a changed one would no longer find the keys already
// stored under it.
std::string Registry::rootName(Root root) {
    switch (root) {
        case Root::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case Root::CurrentUser:
            return "HKEY_CURRENT_USER";
        case Root::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case Root::Users:
            return "HKEY_USERS";
    }
    return "HKEY_UNKNOWN";
}

bool Registry::keyExists(Root root, std::string_view subKey) const {
    auto text = profile::readFileText(file_);
    return text && hasSectionWithPrefix(*text, sectionOf(root, subKey));
}

bool Registry::createKey(Root root, std::string_view subKey) {
    // A key that exists only through a key below it counts as present and gets no section of its
    // own here.
    if (keyExists(root, subKey)) {
        return true;
    }
    return profile::writeProfileString(file_, sectionOf(root, subKey), kMarker, "");
}

bool Registry::deleteKey(Root root, std::string_view subKey) {
    const std::string lowerSection = runtime::toLowerAscii(sectionOf(root, subKey));
    return profile::updateLocked(file_, [&](std::string text) {
        // Drop the key's section and every section below it, keep the rest.
        std::string out;
        // Starts as false so that lines before the first section are kept.
        bool dropping = false;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            // The line end belongs to the line, so kept lines are copied byte for byte.
            size_t next = end == std::string::npos ? text.size() : end + 1;
            std::string_view raw(text.data() + pos, next - pos);
            if (auto name = profile::sectionName(raw)) {
                // Decided anew at each section header, so the sections to drop need not stand
                // together. Deleting "A" drops "A" and "A\B" and keeps "AB". If nothing matches,
                // the text stays equal and updateLocked returns true without writing.
                dropping = belongsToKey(*name, lowerSection);
            }
            if (!dropping) {
                out.append(raw);
            }
            pos = next;
        }
        return out;
    });
}

// nullopt covers an unreadable file, a missing value and a line that decode rejects alike; callers
// cannot tell them apart.
std::optional<Value> Registry::getValue(Root root, std::string_view subKey, std::string_view name) const {
    auto text = profile::readFileText(file_);
    if (!text) {
        return std::nullopt;
    }
    auto raw = profile::findValue(*text, sectionOf(root, subKey), valueKey(name));
    if (!raw) {
        return std::nullopt;
    }
    return decode(*raw);
}

bool Registry::setValue(Root root, std::string_view subKey, std::string_view name, const Value& value) {
    // Encoded values hold only digits, a colon and hex letters, so the line break replacement in
    // writeProfileString never alters them.
    return profile::writeProfileString(file_, sectionOf(root, subKey), valueKey(name), encode(value));
}

bool Registry::deleteValue(Root root, std::string_view subKey, std::string_view name) {
    const std::string section = sectionOf(root, subKey);
    return profile::updateLocked(file_, [&](std::string text) {
        // For a missing key the text goes back unchanged, so nothing is written and the call still
        // returns true.
        if (!hasSectionWithPrefix(text, section)) {
            return text;
        }
        // Keep the key itself when its last value goes.
        if (!profile::findValue(text, section, kMarker)) {
            // Added before the value is removed, in the same rewrite, so no reader sees the key
            // vanish in between.
            text = profile::setValue(text, section, kMarker, "");
        }
        return profile::setValue(text, section, valueKey(name), std::nullopt);
    });
}

namespace {

std::filesystem::path fileIn(const std::filesystem::path& folder) {
    return folder / "registry.ini";
}

// The registry the start-up sets for the whole run.
std::unique_ptr<Registry>& programWide() {
    // Created on first call, so it is ready even when other static objects ask for the registry
    // during start-up.
    static std::unique_ptr<Registry> r;
    return r;
}

}  // namespace

// An installed registry comes first, then the program-wide one. With neither, one is made for the
// folder that is current at this first call; a later change of directory does not move it.
Registry& systemRegistry() {
    if (Registry* installed = runtime::Installed<Registry>::get()) {
        return *installed;
    }
    if (!programWide()) {
        programWide() = std::make_unique<Registry>(fileIn(std::filesystem::current_path()));
    }
    return *programWide();
}

void setSystemFolder(const std::filesystem::path& folder) {
    // Destroys the previous program-wide registry, so a reference to it from systemRegistry must
    // not be used after this call.
    programWide() = std::make_unique<Registry>(fileIn(folder));
    runtime::Installed<Registry>::set(programWide().get());
}

ScopedSystemFolder::ScopedSystemFolder(const std::filesystem::path& folder)
    : installed_(Registry(fileIn(folder))) {}

}  // namespace registry
