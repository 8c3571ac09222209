#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Variant.h"

namespace core {

// Value types of ReadINI.
enum IniType : int32_t {
    iniText = 0,
    iniBoolean = 1,
    iniLong = 2,
    iniInteger = 3,
    iniTextZero = 4,
    iniSingle = 5,
    iniDecimal = 6,
    iniDouble = 7,
};

// Reads one key of an INI file and converts it by the value type: 0 the
// text as stored; 1 Boolean; 2 32-bit; 3 16-bit; 4 text; 5 single; 6
// decimal; 7 double; any other code text. For every code but 0 each "." is
// first replaced by DecimalSeparator. An empty or unconvertible value reads
// as False (code 1) or as the text "0" (codes 2 to 7). Values are cut to
// 254 characters.
runtime::Variant ReadINI(const std::string& file, const std::string& section, const std::string& key,
                         int32_t valueType);

// Writes one key, creating the file and the section when missing; returns
// non-zero when written.
int16_t WriteINI(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);

// True when the path names an existing file or folder; False for an empty
// path and on any failure.
bool FileExists(const std::string& path);

// A number written for a settings file: always with "." as the decimal
// point, so the file reads the same whatever the locale is later.
std::string IniNumber(double value);

}  // namespace core
