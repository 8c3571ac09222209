#pragma once

// Small private stand-ins for pieces of the library that are built on their
// own: the list sorts and the apps.lst line reader. Each will be replaced by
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

}  // namespace library::standin
