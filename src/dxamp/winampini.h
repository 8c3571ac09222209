#pragma once

#include <filesystem>
#include <string>

namespace dxamp {

// The [Winamp] keys of winamp.ini that shape how dxamp plays.
struct WinampSettings {
    bool shuffle = false;
    bool repeat = false;
    bool playlistAdvance = true;  // pladv
    int volume = 255;             // 0-255
    std::string visPluginName;    // visplugin_name
};

// Reads the keys with the profile rules (section and keys in any letter
// case, blanks around "=" ignored); a missing file or key keeps its default.
WinampSettings readWinampSettings(const std::filesystem::path& iniFile);

// A Boolean key as written by the front end and by hand: "1", "0", a
// number, or "true"/"false" in any case; anything else is false.
bool iniFlag(const std::string& text);

}  // namespace dxamp
