/*
 * Reads the [Winamp] section into a WinampSettings that starts from the struct's defaults; a blank
 * flag or a volume without a number leaves the default alone.
 */
#include "dxamp/winampini.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"

namespace dxamp {

namespace {

// strtol stops at the first character that is no digit, so "200abc" gives 200; an end pointer
// still at the start means no number, as opposed to 0.
std::optional<long> leadingNumber(const std::string& text) {
    std::string t(runtime::trimBlanks(text));
    char* end = nullptr;
    long n = std::strtol(t.c_str(), &end, 10);
    if (end == t.c_str()) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

bool iniFlag(const std::string& text) {
    std::string t(runtime::trimBlanks(text));
    if (runtime::equalsIgnoreCase(t, "true")) {
        return true;
    }
    auto n = leadingNumber(t);
    return n && *n != 0;
}

WinampSettings readWinampSettings(const std::filesystem::path& iniFile) {
    WinampSettings s;
    const auto file = profile::resolveFileName(iniFile);
    auto get = [&](const char* key) { return profile::getProfileString(file, "Winamp", key, "", 1024); };
    auto flag = [&](const char* key, bool fallback) {
        std::string v = get(key);
        // iniFlag would read a blank as false, which would turn playlistAdvance off for an empty
        // key.
        return runtime::trimBlanks(v).empty() ? fallback : iniFlag(v);
    };
    s.shuffle = flag("shuffle", s.shuffle);
    s.repeat = flag("repeat", s.repeat);
    s.playlistAdvance = flag("pladv", s.playlistAdvance);
    if (auto v = leadingNumber(get("volume"))) {
        // Clamped as a long before narrowing: 300 becomes 255 and -5 becomes 0.
        s.volume = static_cast<int>(std::clamp(*v, 0L, 255L));
    }
    s.visPluginName = runtime::trimBlanks(get("visplugin_name"));
    return s;
}

}  // namespace dxamp
