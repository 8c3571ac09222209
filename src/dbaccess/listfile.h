#pragma once

#include <string>
#include <string_view>
#include <vector>

// The saved play-list files (<name>.m3u): one path a line, CR LF ends.
namespace library {

// The lines of a list's text that may name a file, in file order: blank
// lines, lines beginning with "#" (comments, "#EXT" lines) and lines that
// hold a NUL are left out. A line ends at LF, CR LF or a lone CR; the line
// is otherwise as written. Whether the file exists is the reader's test.
// At most `maxLines` lines.
std::vector<std::string_view> listFileLines(std::string_view text, size_t maxLines = std::string_view::npos);

// The text of a saved list: each path and CR LF.
std::string listFileText(const std::vector<std::string>& paths);

// Whether the text of a list (favorites.m3u, favorites.xcl) holds the entry
// as a line of its own, letter case aside; a line ends at LF or CR LF.
bool holdsLine(std::string_view text, std::string_view entry);

}  // namespace library
