/*
 * Splits the search history into lines and rebuilds it with the newest search first, dropping
 * older copies of that search.
 */
#include "library/searchhistory.h"

#include "core/textlines.h"

namespace library {

std::vector<std::string> searchHistoryLines(std::string_view text) {
    std::vector<std::string> lines;
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        lines.emplace_back(*line);
    }
    return lines;
}

std::string rewrittenHistory(const std::string& newest, const std::vector<std::string>& older, int32_t keep) {
    std::vector<std::string> slots{newest};
    for (const std::string& line : older) {
        if (int32_t(slots.size()) >= keep) {
            break;
        }
        if (line != newest) {
            slots.push_back(line);
        }
    }
    std::string out;
    for (const std::string& text : slots) {
        // Empty texts use up a slot but write no line: newest "" with older a, b, c and keep 3
        // writes only a and b.
        if (!text.empty()) {
            out += text + "\r\n";
        }
    }
    return out;
}

}  // namespace library
