/*
 * Turns a picker's filter text into choices and lists a folder's entries against one choice's
 * patterns. listFolder passes what is not a folder through matchesFilter, then sorts folders and
 * files apart and joins them. File system calls report through error codes, so an unreadable entry
 * or folder shortens the list instead of throwing a file system error.
 */
#include "platform/ui/widgets/FolderListing.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace ui {

namespace {

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> splitPatterns(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    // The last piece ends at s.size(), which puts start one past it and ends the loop. Empty
    // pieces are dropped: "*.bmp; ;*.jpg" gives two patterns.
    while (start <= s.size()) {
        const size_t end = std::min(s.find(';', start), s.size());
        std::string p = trimmed(s.substr(start, end - start));
        if (!p.empty()) {
            out.push_back(std::move(p));
        }
        start = end + 1;
    }
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // above 127 can have.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

bool executable(const std::filesystem::path& file) {
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(st)) {
        return false;
    }
    using std::filesystem::perms;
    return (st.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

}  // namespace

std::vector<FileFilter> parseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty pieces are kept here, unlike in splitPatterns, because position alone tells texts from
    // patterns: "A||B|*.b" must still pair B with "*.b".
    while (!filter.empty() && start <= filter.size()) {
        const size_t end = std::min(filter.find('|', start), filter.size());
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FileFilter> out;
    for (size_t i = 0; i < parts.size(); i += 2) {
        FileFilter f{parts[i],
                     i + 1 < parts.size() ? splitPatterns(parts[i + 1]) : std::vector<std::string>{}};
        if (f.patterns.empty()) {
            f.patterns.push_back("*");
        }
        if (f.text.empty()) {
            // A pair without a text is shown by its raw pattern piece, such as "*.txt".
            f.text = parts.size() > i + 1 ? parts[i + 1] : "All files";
        }
        out.push_back(std::move(f));
    }
    if (out.empty()) {
        out.push_back({"All files", {"*"}});
    }
    return out;
}

bool matchesFilter(const std::filesystem::path& file, const std::vector<std::string>& patterns) {
    const std::string name = file.filename().string();
    for (const std::string& p : patterns) {
        // "*.*" needs its own test, since fnmatch would demand a dot and refuse a name like
        // "README".
        if (p == "*" || p == "*.*" || fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
            return true;
        }
        if (lower(p) == "*.exe" && executable(file)) {
            return true;
        }
    }
    return false;
}

std::vector<FolderEntry> listFolder(const std::filesystem::path& folder,
                                    const std::vector<std::string>& patterns, bool foldersOnly) {
    namespace fs = std::filesystem;
    std::vector<FolderEntry> folders;
    std::vector<FolderEntry> files;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error while advancing ends the loop, and the entries read so far are still sorted and
    // returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        // Kept apart from ec so that one entry that cannot be queried does not end the whole
        // listing. A link whose target is missing is no directory and goes to the pattern test.
        std::error_code e2;
        const bool link = it->is_symlink(e2);
        const bool dir = it->is_directory(e2);  // follows links
        if (dir) {
            folders.push_back(
                {link ? FolderEntry::Kind::LinkedFolder : FolderEntry::Kind::Folder, std::move(name)});
        } else if (!foldersOnly && matchesFilter(p, patterns)) {
            files.push_back({FolderEntry::Kind::File, std::move(name)});
        }
    }
    const auto byName = [](const FolderEntry& a, const FolderEntry& b) {
        const std::string la = lower(a.name);
        const std::string lb = lower(b.name);
        // Names that differ only in case fall back to an exact comparison, so "A.txt" comes before
        // "a.txt" whatever order the directory gave.
        return la != lb ? la < lb : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

}  // namespace ui
