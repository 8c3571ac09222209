/*
 * Turns the text of a play list into lines and back without touching the disk. The views that
 * listFileLines returns point into the caller's text, which must outlive them.
 */
#include "dbaccess/listfile.h"

#include "core/textlines.h"
#include "platform/runtime/Convert.h"

namespace library {

std::vector<std::string_view> listFileLines(std::string_view text, size_t maxLines) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        size_t end = text.find_first_of("\r\n", start);
        // A last line without an end counts as well: end becomes the text's size, where substr
        // still gives an empty view, and start then passes the size and stops the loop.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.front() != '#' && line.find('\0') == std::string_view::npos) {
            lines.push_back(line);
        }
        // CR LF is one end of line.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::string listFileText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        text += path;
        text += "\r\n";
    }
    return text;
}

bool holdsLine(std::string_view text, std::string_view entry) {
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        if (runtime::equalsIgnoreCase(*line, entry)) {
            return true;
        }
    }
    return false;
}

}  // namespace library
