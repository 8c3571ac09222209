/*
 * Judges by text alone whether a query line may run, and adds the MediaType column to a query. One
 * function walks the characters remembering at most one open quote; the other splices a string.
 * Neither calls the other, and the splice does not test for a single SELECT, so that test has to
 * be made separately.
 */
#include "dbaccess/queuesql.h"

namespace library {

namespace {

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

bool isWordChar(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool startsWithSelect(std::string_view s) noexcept {
    constexpr std::string_view kSelect = "SELECT";
    // Something must follow the word, so a bare "SELECT" is refused and s[6] below stays in range.
    if (s.size() <= kSelect.size()) {
        return false;
    }
    for (size_t i = 0; i < kSelect.size(); ++i) {
        char c = s[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != kSelect[i]) {
            return false;
        }
    }
    // "SELECT*" passes, "SELECTED" does not.
    return !isWordChar(s[kSelect.size()]);
}

char closingQuote(char open) noexcept {
    switch (open) {
        case '\'':
        case '"':
        case '`':
            return open;
        case '[':
            return ']';
        default:
            return '\0';
    }
}

}  // namespace

bool isSingleSelect(std::string_view sql) noexcept {
    while (!sql.empty() && isBlank(sql.front())) {
        sql.remove_prefix(1);
    }
    if (!startsWithSelect(sql)) {
        return false;
    }
    char open = '\0';  // the quote we are inside, if any
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // Tested before the quote state, so a line break inside quotes refuses too. The cast keeps
        // UTF-8 bytes from comparing as negative where char is signed.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
            return false;
        }
        if (open != '\0') {
            // A doubled quote needs no case of its own: in 'it''s' the text closes and reopens at
            // once.
            if (c == open) {
                open = '\0';
            }
            continue;
        }
        if (const char close = closingQuote(c); close != '\0') {
            open = close;
            continue;
        }
        const char following = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if ((c == '-' && following == '-') || (c == '/' && following == '*')) {
            return false;
        }
        if (c == ';') {
            for (size_t k = i + 1; k < sql.size(); ++k) {
                if (!isBlank(sql[k])) {
                    return false;
                }
            }
            return true;
        }
    }
    return open == '\0';
}

std::optional<std::string> withMediaTypeColumn(std::string_view query) {
    const size_t from = query.find(" FROM");
    if (from == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view head = query.substr(0, from);
    if (head.find("MediaType") != std::string_view::npos) {
        return std::string(query);
    }
    std::string out;
    // 11 is the length of ", MediaType".
    out.reserve(query.size() + 11);
    out.append(head).append(", MediaType").append(query.substr(from));
    return out;
}

}  // namespace library
