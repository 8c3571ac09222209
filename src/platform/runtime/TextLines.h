#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace runtime {

// What a line feed at the very end of a text does: in a file it ends the
// last line; in a caption every line feed starts a line, so it starts an
// empty one (and an empty caption is one empty line).
enum class LastLineEnd { endsLastLine, startsEmptyLine };

// The lines of a text one at a time, split at line feeds, each without its
// line feed and without a carriage return before it (or at the text's end);
// a lone carriage return inside a line is kept. Views into the text.
class TextLines {
public:
    explicit TextLines(std::string_view text, LastLineEnd lastEnd = LastLineEnd::endsLastLine) noexcept
        : rest_(text), emptyLastLine_(lastEnd == LastLineEnd::startsEmptyLine) {}

    // The next line, or nullopt after the last one.
    std::optional<std::string_view> next() noexcept {
        if (done_ || (rest_.empty() && !emptyLastLine_)) {
            return std::nullopt;
        }
        const size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            done_ = true;
            rest_ = {};
        } else {
            rest_.remove_prefix(end + 1);
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view rest_;
    bool emptyLastLine_;
    bool done_ = false;
};

// All the lines of a text, as TextLines gives them.
inline std::vector<std::string_view> linesOf(std::string_view text,
                                             LastLineEnd lastEnd = LastLineEnd::endsLastLine) {
    std::vector<std::string_view> lines;
    TextLines walk(text, lastEnd);
    while (auto line = walk.next()) {
        lines.push_back(*line);
    }
    return lines;
}

}  // namespace runtime
