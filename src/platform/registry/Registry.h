#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Installed.h"

namespace registry {

// The predefined root keys, with their handle values.
enum class Root : uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

// Value types, with the numbers the system's procedures use.
enum ValueType : uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

// A value as stored: its type and its raw bytes (text with its terminating
// NUL, a DWORD as four little-endian bytes).
struct Value {
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;

    static Value text(std::string_view s);
    static Value dword(uint32_t v);
    static Value binary(std::vector<uint8_t> bytes);
    // The text without its terminating NUL (REG_SZ), or nullopt.
    std::optional<std::string> asText() const;
    std::optional<uint32_t> asDword() const;
    friend bool operator==(const Value&, const Value&) = default;
};

// The registry's stand-in: a small text file of keys and typed values
// ("registry.ini" in the program folder unless the program is told another
// system folder). Key paths and value names are matched without regard to
// letter case; "" names a key's default value. Every write replaces the file
// atomically.
class Registry {
public:
    explicit Registry(std::filesystem::path file);

    const std::filesystem::path& file() const noexcept { return file_; }

    bool keyExists(Root root, std::string_view subKey) const;
    // Creates the key (and nothing else); false when the file cannot be written.
    bool createKey(Root root, std::string_view subKey);
    // Deletes the key with its values and every key below it.
    bool deleteKey(Root root, std::string_view subKey);

    std::optional<Value> getValue(Root root, std::string_view subKey, std::string_view name) const;
    // Creates the key when missing.
    bool setValue(Root root, std::string_view subKey, std::string_view name, const Value& value);
    bool deleteValue(Root root, std::string_view subKey, std::string_view name);

    // The name of a root as the file writes it ("HKEY_CLASSES_ROOT").
    static std::string rootName(Root root);

private:
    std::filesystem::path file_;
};

// The program's registry file, set once at start-up (tests install their
// own with a ScopedSystemFolder).
Registry& systemRegistry();
void setSystemFolder(const std::filesystem::path& folder);

// The registry file of `folder` for its lifetime; the one before afterwards.
class ScopedSystemFolder {
public:
    explicit ScopedSystemFolder(const std::filesystem::path& folder);

private:
    runtime::Installed<Registry>::ValueScope installed_;
};

}  // namespace registry
