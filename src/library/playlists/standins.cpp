#include "library/playlists/standins.h"

#include <algorithm>

namespace library::standin {

void sortAscending(std::vector<std::string>& list) {
    std::stable_sort(list.begin(), list.end());
}

std::array<std::string, 5> appsLineFields(std::string_view line) {
    std::array<std::string, 5> fields;
    size_t field = 0;
    size_t start = 0;
    while (field < fields.size()) {
        const size_t bar = line.find('|', start);
        fields[field++] = std::string(line.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    return fields;
}

}  // namespace library::standin
