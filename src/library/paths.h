#pragma once

#include <string>
#include <string_view>

// Path texts as the library's lists join and split them.
namespace library {

inline std::string_view withoutTrailingSlash(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    return path;
}

// A folder and a name joined by one separator, whether or not the folder
// ends in one.
inline std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (out.empty() || out.back() != '/') {
        out += '/';
    }
    out += name;
    return out;
}

// The folder the path lies in; the path itself when it has no parent.
inline std::string parentOf(std::string_view path) {
    const std::string_view trimmed = withoutTrailingSlash(path);
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string_view::npos) {
        return std::string(trimmed);
    }
    return std::string(slash == 0 ? trimmed.substr(0, 1) : trimmed.substr(0, slash));
}

// The same folder, spelt with or without a final separator.
inline bool sameFolder(std::string_view a, std::string_view b) {
    return withoutTrailingSlash(a) == withoutTrailingSlash(b);
}

// Where "<...>" leads from a folder: the media folder from a drive's root
// and from the media folder itself, else the parent. A parent that is the
// media folder is spelt as MediaDir is, since the root list is known by
// that exact text.
inline std::string backFolderOf(std::string_view folder, std::string_view mediaDir, bool driveRoot) {
    if (driveRoot || sameFolder(folder, mediaDir)) {
        return std::string(mediaDir);
    }
    std::string parent = parentOf(folder);
    return sameFolder(parent, mediaDir) ? std::string(mediaDir) : parent;
}

}  // namespace library
