#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// A line of a record list (apps.lst, gps.lst) longer than this is no record
// anyone wrote: its readers skip it rather than split it.
inline constexpr size_t kMaxRecordLine = 4096;

inline bool isRecordLine(std::string_view line) noexcept {
    return line.size() <= kMaxRecordLine;
}

// Logs how many lines of the file's text the readers skip as too long;
// nothing when there are none.
void LogLongRecordLines(std::string_view text, const std::string& fileName);

}  // namespace core
