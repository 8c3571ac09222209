/*
 * Finds version texts by searching a file's bytes for key names, without parsing any structure.
 * The three public readers supply a key, the entry expected after it and two distances; read loads
 * the file and ReadVersionText does the search. The distances count from the first byte of the
 * match, so they belong to the key's length and must change with it.
 */
#include "core/fileinfo.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/runtime/Error.h"

namespace core {

namespace {

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw runtime::makeError(runtime::err::kFileNotFound);
    }
    std::ostringstream bytes;
    // For an empty file this sets failbit on `bytes`, not on `in`; the result is "" and no key is
    // found.
    bytes << in.rdbuf();
    if (in.bad()) {
        throw runtime::makeError(runtime::err::kDeviceIOError);
    }
    return bytes.str();
}

runtime::Variant read(const std::string& path, std::string_view key, std::string_view nextKey, size_t d16,
                      size_t d8) {
    auto value = ReadVersionText(readWholeFile(path), key, nextKey, d16, d8);
    // A missing key gives Empty, while a key with no text gives an empty string.
    return value ? runtime::Variant(*value) : runtime::Variant();
}

}  // namespace

std::string WideKey(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    std::string out(1, '\x01');
    for (char c : text) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

std::optional<std::string> ReadVersionText(std::string_view bytes, std::string_view key,
                                           std::string_view nextKey, size_t distance16, size_t distance8) {
    size_t match = std::string_view::npos;
    size_t start = 0;
    std::string marker;
    const size_t info = bytes.find(WideKey("StringFileInfo"));
    if (info != std::string_view::npos) {
        // Once the 16-bit heading is found, a key missing after it is not looked for as plain
        // text.
        match = bytes.find(WideKey(key), info);
        start = match + distance16;
        marker = WideKey(nextKey);
    } else {
        size_t plain = bytes.find("StringFileInfo");
        match = bytes.find(key, plain == std::string_view::npos ? 0 : plain);
        start = match + distance8;
        marker = std::string(nextKey);
    }
    // Tested before `start` is used, since adding a distance to npos wraps round.
    if (match == std::string_view::npos) {
        return std::nullopt;
    }
    // The key stands too near the end to have a value; substr would throw here.
    if (start > bytes.size()) {
        return std::string();
    }
    size_t end = bytes.find(std::string_view("\0\0\0", 3), start);
    if (end == std::string_view::npos) {
        end = bytes.size();
    }
    // An empty nextKey switches this check off.
    if (!marker.empty() && bytes.substr(start, end - start).find(marker) != std::string_view::npos) {
        // The value ran into the next entry: stop at its first control byte.
        for (size_t k = 1; k <= 255 && start + k < bytes.size(); ++k) {
            if (static_cast<unsigned char>(bytes[start + k]) < 32) {
                end = start + k;
                break;
            }
        }
    }
    std::string value(bytes.substr(start, end - start));
    // Turns 16-bit text into single bytes: "2", 0, ".", 0, "3", 0 becomes "2.3".
    value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
    return value;
}

runtime::Variant ReadFileDescription(const std::string& path) {
    return read(path, "FileDescription", "FileVersion", 34, 16);
}

runtime::Variant ReadFileVersion(const std::string& path) {
    // "FileVersion" has 11 letters: its 16-bit key takes 23 bytes and reading starts at byte 26;
    // as plain text it starts at 12, one byte past the name.
    return read(path, "FileVersion", "InternalName", 26, 12);
}

runtime::Variant ReadInternalName(const std::string& path) {
    return read(path, "InternalName", "LegalCopyright", 26, 13);
}

}  // namespace core
