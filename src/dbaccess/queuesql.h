#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace library {

// Whether a query taken from a list file may be run: one SELECT statement
// and nothing after it (a closing ";" and blanks aside). Quoted texts and
// names ('...', "...", [...], `...`) are skipped over; a ";" or a comment
// outside them, a quote left open or a control character refuses it, so a
// line can never carry a second statement or hide one.
bool isSingleSelect(std::string_view sql) noexcept;

// The query as the audio player runs it: ", MediaType" put before the first
// " FROM" when the text before it does not name MediaType. nullopt when the
// query has no " FROM".
std::optional<std::string> withMediaTypeColumn(std::string_view query);

}  // namespace library
