#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace players {

// The list file the player program plays: the rows of the audio list, one
// path a line, written by the player from its rows (the queue itself stays
// as the library wrote it).
inline constexpr std::string_view kRowsFileName = "dx_audio_rows.m3u";

// Its path in the program folder.
std::string playlistRowsFile();
// Its text: every path on a line of its own ending in CR LF; a relative
// path made absolute, as the row was found from the working folder.
std::string rowsFileText(const std::vector<std::string>& paths);

}  // namespace players
