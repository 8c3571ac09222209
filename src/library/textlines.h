#pragma once

#include <optional>
#include <string_view>

namespace library {

// The lines of a text file one at a time, each without its CR LF or LF;
// views into the text. A last line without a line end counts; a line end
// at the very end adds no empty line.
class TextLines {
public:
    explicit TextLines(std::string_view text) noexcept : rest_(text) {}

    std::optional<std::string_view> next() noexcept {
        if (rest_.empty()) {
            return std::nullopt;
        }
        const size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view rest_;
};

}  // namespace library
