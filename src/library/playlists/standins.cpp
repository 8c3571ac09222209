/*
 * Text helpers for the library screen: a stable sort, a splitter for "|" lines, and a codec that
 * keeps "/" out of history elements so that it can join them.
 */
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
    // "a|b" gives "a", "b" and three empty fields; text after a fifth "|" is dropped.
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

std::string encodeHistoryElement(std::string_view tag) {
    std::string out;
    for (const char c : tag) {
        // "%" needs escaping too: a tag that itself holds "%2F" becomes "%252F" and decodes back
        // to "%2F", not to "/".
        if (c == '%') {
            out += "%25";
        } else if (c == '/') {
            out += "%2F";
        } else {
            out += c;
        }
    }
    return out;
}

std::string decodeHistoryElement(std::string_view element) {
    std::string out;
    for (size_t i = 0; i < element.size(); ++i) {
        const std::string_view next = element.substr(i, 3);
        if (next == "%25" || next == "%2F" || next == "%2f") {
            out += next == "%25" ? '%' : '/';
            i += 2;
        } else {
            out += element[i];
        }
    }
    return out;
}

}  // namespace library::standin
