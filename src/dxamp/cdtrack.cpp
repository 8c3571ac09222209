/*
 * Recognises CD track entries by their ending and reads the track number out of the file name.
 * isCdTrack looks at the ending alone, so an entry can pass it and still have no number.
 */
#include "dxamp/cdtrack.h"

#include "platform/runtime/Convert.h"

namespace dxamp {

namespace {

constexpr std::string_view kPrefix = "track";
constexpr std::string_view kExtension = ".cda";
constexpr int kLastTrack = 99;

}  // namespace

bool isCdTrack(std::string_view entry) {
    return entry.size() >= kExtension.size() &&
           runtime::equalsIgnoreCase(entry.substr(entry.size() - kExtension.size()), kExtension);
}

std::optional<int> cdTrackNumber(std::string_view entry) {
    if (!isCdTrack(entry)) {
        return std::nullopt;
    }
    const size_t slash = entry.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    // The ending holds no slash, so the name still has all four characters to remove.
    name.remove_suffix(kExtension.size());
    if (name.size() <= kPrefix.size() ||
        !runtime::equalsIgnoreCase(name.substr(0, kPrefix.size()), kPrefix)) {
        return std::nullopt;
    }
    std::string_view digits = name.substr(kPrefix.size());
    // "Track003" gives 3; the length cap also keeps n from overflowing.
    if (digits.size() > 3) {
        return std::nullopt;
    }
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    // Refuses "Track0" and three-digit numbers such as 100.
    if (n < 1 || n > kLastTrack) {
        return std::nullopt;
    }
    return n;
}

}  // namespace dxamp
