#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The files that remember the text searches (searches_<kind>.lst in the
// program folder): one search a line, the newest first.
namespace library {

// The lines as written, empty ones included.
std::vector<std::string> searchHistoryLines(std::string_view text);

// The newest search first, then the older ones in their order without it,
// at most `keep` texts in all (the newest always); an empty text is never
// written.
std::string rewrittenHistory(const std::string& newest, const std::vector<std::string>& older, int32_t keep);

}  // namespace library
