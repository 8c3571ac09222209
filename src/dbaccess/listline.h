#pragma once

#include <string_view>

namespace library {

// Whether the text holds a CR or LF, so it cannot be one line of a list file.
bool holdsLineBreak(std::string_view text) noexcept;

// Whether a file name can be written as one line of the list file `list`.
// File systems allow line breaks in names; such a name would split into two
// entries, the second perhaps read as a "#" line, so it is left out with a
// log line.
bool fitsListLine(std::string_view path, std::string_view list);

}  // namespace library
