/*
 * Looks up and edits ini text held in memory. splitLines cuts the text into views of content and
 * line end, findSection and findKey return indexes into those lines, and findValue and setValue
 * build new strings from them. The views point into the caller's text, which must stay unchanged
 * while they are in use; that includes the view sectionName returns.
 */
#include "platform/profile/IniText.h"

#include <vector>

#include "platform/runtime/Convert.h"

namespace profile {

namespace {

using runtime::equalsIgnoreCase;
using runtime::trimBlanks;

struct Line {
    std::string_view content;  // without its line end
    std::string_view end;      // "\r\n", "\n" or "" for a last line without one
};

// "a\r\nb" gives a with "\r\n" and b with an empty end. Text that ends in a line feed gives no
// extra empty line, so joining contents and ends restores the text exactly.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.push_back({text.substr(pos), {}});
            break;
        }
        size_t contentEnd = nl;
        if (contentEnd > pos && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back({text.substr(pos, contentEnd - pos), text.substr(contentEnd, nl + 1 - contentEnd)});
        pos = nl + 1;
    }
    return lines;
}

// A line without '=' is a key by its whole text. Comment lines get no special treatment: "; a=1"
// has the key "; a" and so does not match a.
std::string_view keyName(std::string_view content) {
    std::string_view t = trimBlanks(content);
    size_t eq = t.find('=');
    return trimBlanks(eq == std::string_view::npos ? t : t.substr(0, eq));
}

// Only the first '=' parts key and value, so "a = b=c" has the value "b=c".
std::string_view rawValue(std::string_view content) {
    size_t eq = content.find('=');
    if (eq == std::string_view::npos) {
        return {};
    }
    return trimBlanks(content.substr(eq + 1));
}

struct SectionSpan {
    size_t header;  // index of the header line
    size_t end;     // one past its last line
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionName(lines[i].content);
        if (name && equalsIgnoreCase(*name, section)) {
            // The section runs to the next header of any name, or to the end of the text. One
            // without lines ends right after its header, which leaves findKey nothing to search.
            size_t end = i + 1;
            while (end < lines.size() && !sectionName(lines[end].content)) {
                ++end;
            }
            return SectionSpan{i, end};
        }
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<Line>& lines, SectionSpan span, std::string_view key) {
    for (size_t i = span.header + 1; i < span.end; ++i) {
        std::string_view name = keyName(lines[i].content);
        if (!name.empty() && equalsIgnoreCase(name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trimBlanks(line);
    if (t.empty() || t.front() != '[') {
        return std::nullopt;
    }
    t.remove_prefix(1);
    // Text after the bracket is ignored and a missing bracket is accepted: "[ Main ] x" and
    // "[Main" both give Main.
    size_t close = t.find(']');
    if (close != std::string_view::npos) {
        t = t.substr(0, close);
    }
    return trimBlanks(t);
}

std::optional<std::string> findValue(std::string_view text, std::string_view section, std::string_view key) {
    auto lines = splitLines(text);
    auto span = findSection(lines, section);
    if (!span) {
        return std::nullopt;
    }
    auto at = findKey(lines, *span, key);
    if (!at) {
        return std::nullopt;
    }
    std::string_view v = rawValue(lines[*at].content);
    // The size check keeps a lone quote from counting as both opening and closing. Only one pair
    // goes, and "a' stays as it is because its ends differ.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

std::string setValue(std::string_view text, std::string_view section, std::string_view key,
                     std::optional<std::string_view> value) {
    auto lines = splitLines(text);
    auto span = findSection(lines, section);
    std::string out;
    out.reserve(text.size() + key.size() + (value ? value->size() : 0) + section.size() + 16);
    // Dereferences value, so it may be called only where a value was given.
    auto entry = [&](std::string_view name) {
        std::string e(name);
        e += '=';
        e += *value;
        return e;
    };

    if (!span) {
        if (!value) {
            return std::string(text);
        }
        out.append(text);
        // Without this line end the new header would run on from the last line: "x=1" becomes
        // "x=1", "[s]" and "k=v" on lines of their own.
        if (!out.empty() && out.back() != '\n') {
            out += "\r\n";
        }
        out += '[';
        out += section;
        out += "]\r\n";
        out += entry(key);
        out += "\r\n";
        return out;
    }

    auto at = findKey(lines, *span, key);
    // Where a new key goes: after the section's last non-blank line.
    size_t insertAfter = span->header;
    for (size_t i = span->header + 1; i < span->end; ++i) {
        if (!trimBlanks(lines[i].content).empty()) {
            insertAfter = i;
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (at && i == *at) {
            if (value) {
                // Keeps the key's spelling from the file, not the caller's; blanks around it are
                // dropped, so " Key = 1" set to 2 becomes "Key=2".
                out += entry(keyName(line.content));
                out += line.end.empty() ? std::string_view("\r\n") : line.end;
            }
            // With no value nothing has been written, so the line disappears together with its
            // line end.
            continue;
        }
        out.append(line.content);
        // The line before the new key may be the last one and lack a line end; it gets one here so
        // that the key starts on its own line.
        if (!at && value && i == insertAfter) {
            out.append(line.end.empty() ? std::string_view("\r\n") : line.end);
            out += entry(key);
            out += "\r\n";
            continue;
        }
        out.append(line.end);
    }
    return out;
}

}  // namespace profile
