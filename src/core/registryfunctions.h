#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Variant.h"

namespace core {

// Status codes as the registry calls return them.
constexpr int32_t kRegSuccess = 0;
constexpr int32_t kRegFileNotFound = 2;
constexpr int32_t kRegAccessDenied = 5;
constexpr int32_t kRegInvalidHandle = 6;

// True when the key exists under the root (a variant holding a root
// handle such as HKEY_CLASSES_ROOT, 0x80000000).
bool RegKeyExists(const std::string& subKey, const runtime::Variant& root);

// An open key for SetRegValue and GetRegValue: a handle of a small table of
// our own (the root handles themselves name their roots). Returns 0 when
// the key does not exist and `create` is false, or cannot be created.
int32_t openRegKey(uint32_t root, const std::string& subKey, bool create);
void closeRegKey(int32_t key);

// Writes a value: type 1 text, type 4 a 32-bit number; any other type
// writes nothing and returns 0. Returns the status (0 written).
int32_t SetRegValue(int32_t key, const std::string& name, int32_t& type, const runtime::Variant& value);

// Reads a value into `result`: 0 when read (text, or a Long for a 32-bit
// number); 2 when missing (result unchanged); -1 for any other type.
int32_t GetRegValue(int32_t key, const std::string& name, runtime::Variant& result);

// A value as display text: a 32-bit number with at least three digits
// ("005"), binary data as upper-case hexadecimal pairs, anything else the
// data without its last character; "Not Found" when it cannot be read.
std::string GetRegValueText(uint32_t root, const std::string& subKey, const std::string& name);

}  // namespace core
