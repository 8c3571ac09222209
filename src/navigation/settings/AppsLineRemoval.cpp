/*
 * Cuts one line out of the list's text by joining what lies before it to what follows its line
 * end.
 */
#include "navigation/settings/AppsLineRemoval.h"

#include <vector>

#include "core/textlines.h"

namespace navigation {

std::optional<std::string> WithoutAppLine(std::string_view text, const ExtAppLine& entry) {
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        // The line is judged by the list's own reading of it.
        const std::vector<ExtAppLine> listed = ListedApps(*line);
        if (listed.size() != 1 || listed.front() != entry) {
            continue;
        }
        // The subtraction needs line to be a view into text, not a copy.
        const size_t from = static_cast<size_t>(line->data() - text.data());
        const size_t eol = text.find('\n', from + line->size());
        // Removing "b" from "a\nb\n" gives from 2, eol 3 and to 4.
        const size_t to = eol == std::string_view::npos ? text.size() : eol + 1;
        std::string out(text.substr(0, from));
        out.append(text.substr(to));
        return out;
    }
    return std::nullopt;
}

}  // namespace navigation
