#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The private-profile rules over a file's text, apart from any file I/O.
// Section and key names match without regard to letter case; blanks around
// names and values are ignored; a value enclosed in matching quotes loses
// them on read; the first section of a name is the one used.

// The section name of a header line ("[name]"), or nullopt for any other
// line.
std::optional<std::string_view> sectionName(std::string_view line);

// The value of the key, or nullopt when the section or key is missing.
std::optional<std::string> findValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key set to `value` (nullopt: the key removed). An
// existing line is rewritten as "key=value" in place; a new key goes after
// the last entry of its section; a new section is appended at the end. Every
// other line is kept byte for byte; new lines end with CR LF.
std::string setValue(std::string_view text, std::string_view section, std::string_view key,
                     std::optional<std::string_view> value);

}  // namespace profile
