#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Date.h"

namespace ado {

// Text as the Access driver compares it: letter case does not count, for
// Latin, Greek and Cyrillic letters alike. Texts are UTF-8; a byte that is
// not part of a valid sequence stands for itself. Returns <0, 0 or >0.
int compareText(std::string_view a, std::string_view b) noexcept;

// LIKE with the driver's ODBC wildcards: "%" any run of characters, "_" one
// character; letter case does not count. `escape` (0: none) makes the next
// pattern character literal.
bool likeMatch(std::string_view pattern, std::string_view text, char32_t escape = 0) noexcept;

// The one form in which the database keeps a date: "yyyy-mm-dd hh:mm:ss".
std::string canonicalDateText(runtime::Date date);

// A stored date text as a date: the canonical form, the updater's
// "M/d/yyyy H:m:s", or the user's regional general date; nullopt otherwise.
std::optional<runtime::Date> parseStoredDate(std::string_view text);

// Orders stored date texts as dates; texts that are no date come first,
// among themselves by their bytes.
int compareDateText(std::string_view a, std::string_view b) noexcept;

}  // namespace ado
