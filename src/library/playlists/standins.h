#pragma once

// Small private stand-ins for pieces of the library that are built on their
// own: the list sorts, the apps.lst line reader and the browse history's
// element codec. Each will be replaced by
// the real one; the screen calls nothing else of them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace library::standin {

// Ascending byte order, stable.
void sortAscending(std::vector<std::string>& list);

// The five "|" fields of an apps.lst line (name, command line, tool-bar
// corner and two flags); a field the line lacks is empty.
std::array<std::string, 5> appsLineFields(std::string_view line);

// One tag as an element of the browse history, which joins them by "/":
// "%" as "%25" and "/" as "%2F" inside it, so a back step removes the whole
// tag. Decoding leaves any other text as it is.
std::string encodeHistoryElement(std::string_view tag);
std::string decodeHistoryElement(std::string_view element);

}  // namespace library::standin
