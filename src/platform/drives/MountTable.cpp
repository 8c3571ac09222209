/*
 * Turns mount table text into entries and normalises the values taken from them. Each line is
 * split at blanks first and its fields are decoded afterwards, so an escaped blank in a path does
 * not split the field. The functions keep no state and touch no files; callers pass in the text.
 */
#include "platform/drives/MountTable.h"

#include <array>

namespace drives {

namespace {

// Runs of blanks and tabs count as one separator, so no field is empty. The views point into the
// line and are valid only as long as its text.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string unescapeMountField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. Limiting the first digit to 3 keeps
            // the value within one byte, at most 255.
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<MountEntry> parseMountTable(std::string_view text) {
    std::vector<MountEntry> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        auto f = fields(line);
        // The size test comes first, so f[0] exists and has a first character.
        if (f.size() < 3 || f[0].front() == '#') {
            continue;
        }
        out.push_back({unescapeMountField(f[0]), unescapeMountField(f[1]), std::string(f[2])});
    }
    return out;
}

std::string rootOf(std::string_view mountPoint) {
    std::string root(mountPoint);
    if (root.empty() || root.back() != '/') {
        root.push_back('/');
    }
    return root;
}

bool isNetworkFsType(std::string_view fsType) {
    static constexpr std::array<std::string_view, 9> kNetwork{"nfs",   "nfs4", "cifs",       "smb3", "smbfs",
                                                              "ncpfs", "9p",   "fuse.sshfs", "afs"};
    for (auto t : kNetwork) {
        if (fsType == t) {
            return true;
        }
    }
    return false;
}

uint32_t foldVolumeId(std::string_view id) {
    std::string hex;
    bool allHex = !id.empty();
    for (char c : id) {
        if (c == '-') {
            continue;
        }
        if (hexValue(c) < 0) {
            allHex = false;
            break;
        }
        hex.push_back(c);
    }
    if (allHex && !hex.empty()) {
        uint32_t v = 0;
        // "1234-ABCD" has eight digits and folds to 0x1234ABCD; a longer UUID starts eight digits
        // from its end, and a shorter text uses all it has.
        size_t from = hex.size() > 8 ? hex.size() - 8 : 0;
        for (size_t i = from; i < hex.size(); ++i) {
            v = (v << 4) | static_cast<uint32_t>(hexValue(hex[i]));
        }
        return v;
    }
    uint32_t h = 2166136261u;
    // The hash runs over the text as given, dashes included; an empty text returns the starting
    // value.
    for (unsigned char c : id) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

}  // namespace drives
