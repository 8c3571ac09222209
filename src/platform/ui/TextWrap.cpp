#include "platform/ui/TextWrap.h"

#include "platform/runtime/TextLines.h"
#include "platform/ui/Font.h"

namespace ui {

namespace {

bool continuesChar(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many bytes of `word` (never fewer than one character) go on a line of
// `width` pixels: up to its last separator that fits, else as many whole
// characters as fit.
size_t wordCut(const Font& font, std::string_view word, int width) {
    size_t fits = 0;
    size_t at = 0;
    while (at < word.size()) {
        size_t next = at + 1;
        while (next < word.size() && continuesChar(word[next])) {
            ++next;
        }
        if (font.textWidth(word.substr(0, next)) > width) {
            break;
        }
        fits = next;
        at = next;
    }
    if (fits == 0) {
        // Not even one character fits: it goes on a line alone.
        size_t one = 1;
        while (one < word.size() && continuesChar(word[one])) {
            ++one;
        }
        return one;
    }
    const size_t slash = word.substr(0, fits).find_last_of("/\\");
    return slash != std::string_view::npos && slash > 0 && fits < word.size() ? slash + 1 : fits;
}

void wrapLine(const Font& font, std::string_view line, int width, std::vector<std::string>& out) {
    std::string current;
    std::string_view gap;
    size_t pos = line.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        out.emplace_back(line);
        return;
    }
    // Leading blanks indent the first line.
    current = std::string(line.substr(0, pos));
    while (pos < line.size()) {
        const size_t end = std::min(line.find(' ', pos), line.size());
        std::string_view word = line.substr(pos, end - pos);
        const std::string longer = current + std::string(gap) + std::string(word);
        if (font.textWidth(longer) <= width) {
            current = longer;
        } else {
            if (current.find_first_not_of(' ') != std::string::npos) {
                out.push_back(std::move(current));
            }
            current.clear();
            while (font.textWidth(word) > width) {
                const size_t cut = wordCut(font, word, width);
                out.emplace_back(word.substr(0, cut));
                word.remove_prefix(cut);
            }
            current = std::string(word);
        }
        pos = line.find_first_not_of(' ', end);
        if (pos == std::string_view::npos) {
            break;
        }
        gap = line.substr(end, pos - end);
    }
    out.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> wrapText(const Font& font, std::string_view text, int width) {
    std::vector<std::string> out;
    for (std::string_view line : runtime::linesOf(text, runtime::LastLineEnd::startsEmptyLine)) {
        wrapLine(font, line, width, out);
    }
    return out;
}

std::vector<std::string> wrapPath(const Font& font, std::string_view path, int width) {
    std::vector<std::string> out;
    while (font.textWidth(path) > width) {
        size_t cut = wordCut(font, path, width);
        const std::string_view fits = path.substr(0, cut);
        const size_t slash = fits.find_last_of("/\\");
        if (slash == std::string_view::npos || slash == 0) {
            const size_t blank = fits.rfind(' ');
            cut = blank != std::string_view::npos && blank > 0 ? blank + 1 : cut;
        }
        out.emplace_back(path.substr(0, cut));
        path.remove_prefix(cut);
    }
    out.emplace_back(path);
    return out;
}

std::string wrappedCaption(const Font& font, std::string_view text, int width) {
    std::string out;
    for (const std::string& line : wrapText(font, text, width)) {
        out += line;
        out += '\n';
    }
    if (!out.empty()) {
        out.pop_back();
    }
    return out;
}

}  // namespace ui
