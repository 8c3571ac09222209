#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Variant.h"

namespace core {

// The version texts of a program file, read straight from its bytes (any
// file: no executable format is assumed). Each returns the value text, or
// Empty when the key is not there; a file that cannot be read raises a
// run-time error.
runtime::Variant ReadFileDescription(const std::string& path);
runtime::Variant ReadFileVersion(const std::string& path);
runtime::Variant ReadInternalName(const std::string& path);

// The 16-bit form of a key as it stands in a version resource: the type
// byte 01, then every character preceded by a zero byte. Empty for "".
std::string WideKey(std::string_view text);

// The raw reader over bytes: finds `key` (after "StringFileInfo", in its
// 16-bit form, else as plain text) and takes the value that starts
// `distance16` or `distance8` bytes after it, up to three zero bytes (or,
// when that runs into `nextKey`, up to the first control byte), zero bytes
// removed.
std::optional<std::string> ReadVersionText(std::string_view bytes, std::string_view key,
                                           std::string_view nextKey, size_t distance16, size_t distance8);

}  // namespace core
