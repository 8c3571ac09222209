/*
 * Reads M3U and PLS play lists into normalised paths. readListFile picks the parser by extension
 * and then drops entries whose file is missing; the parsers themselves do not look at the disk.
 * Failure to read is reported as an empty list, just like a list without entries.
 */
#include "dxamp/listfile.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "dxamp/cdtrack.h"
#include "platform/profile/ListFile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/TextLines.h"

namespace dxamp {

namespace fs = std::filesystem;

namespace {

std::string extensionOf(const fs::path& path) {
    return runtime::toLowerAscii(path.extension().string());
}

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

std::string entryPath(std::string_view entry, const fs::path& folder) {
    fs::path p{std::string(entry)};
    if (p.is_relative() && !folder.empty()) {
        p = folder / p;
    }
    // Resolved as text only: "../a.mp3" in a list from "/music/lists" becomes "/music/a.mp3".
    return p.lexically_normal().string();
}

}  // namespace

bool isListFile(const fs::path& path) {
    const std::string ext = extensionOf(path);
    return ext == ".m3u" || ext == ".m3u8" || ext == ".pls";
}

std::vector<std::string> parseM3u(std::string_view text, const fs::path& folder) {
    std::vector<std::string> out;
    runtime::TextLines walk(withoutByteOrderMark(text));
    // Counts the entries taken; comments and empty lines do not use up the limit.
    while (out.size() < profile::kMaxListEntries) {
        auto line = walk.next();
        if (!line) {
            break;
        }
        std::string_view entry = runtime::trimBlanks(*line);
        if (entry.empty() || entry.front() == '#') {
            continue;
        }
        out.push_back(entryPath(entry, folder));
    }
    return out;
}

std::vector<std::string> parsePls(std::string_view text, const fs::path& folder) {
    // The number is kept beside each path because the lines may stand in any order.
    std::vector<std::pair<long, std::string>> numbered;
    runtime::TextLines walk(withoutByteOrderMark(text));
    while (numbered.size() < profile::kMaxListEntries) {
        auto line = walk.next();
        if (!line) {
            break;
        }
        std::string_view l = runtime::trimBlanks(*line);
        size_t eq = l.find('=');
        // The "=" must be at index 5 or later, leaving room for a number after "file"; "File=x"
        // has it at 4 and is skipped, as are lines such as "Title1=x".
        if (eq == std::string_view::npos || eq < 5 || !runtime::equalsIgnoreCase(l.substr(0, 4), "file")) {
            continue;
        }
        std::string digits(runtime::trimBlanks(l.substr(4, eq - 4)));
        char* end = nullptr;
        long n = std::strtol(digits.c_str(), &end, 10);
        // The whole text must be a number: "File1x=" stops at "x" and is skipped.
        if (end == digits.c_str() || *end != '\0') {
            continue;
        }
        std::string_view value = runtime::trimBlanks(l.substr(eq + 1));
        if (value.empty()) {
            continue;
        }
        numbered.emplace_back(n, entryPath(value, folder));
    }
    // Sorts by value, so File10 comes after File2. Being stable, it keeps lines with the same
    // number in file order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(numbered.size());
    for (auto& [n, path] : numbered) {
        out.push_back(std::move(path));
    }
    return out;
}

std::vector<std::string> readListFile(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // The size is checked first, so an oversized file is refused before its text is loaded.
    if (ec || size > profile::kMaxListFileBytes) {
        return {};
    }
    auto text = profile::readFileText(path);
    if (!text) {
        return {};
    }
    const fs::path folder = path.parent_path();
    std::vector<std::string> entries =
        extensionOf(path) == ".pls" ? parsePls(*text, folder) : parseM3u(*text, folder);
    std::vector<std::string> out;
    for (auto& entry : entries) {
        // CD tracks pass without a disk check. The error code overload makes a failing lookup
        // count as missing instead of throwing.
        if (isCdTrack(entry) || fs::is_regular_file(entry, ec)) {
            out.push_back(std::move(entry));
        }
    }
    return out;
}

}  // namespace dxamp
