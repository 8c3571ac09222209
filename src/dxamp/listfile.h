#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dxamp {

// Whether the path names a play-list file (.m3u, .m3u8 or .pls, any letter case).
bool isListFile(const std::filesystem::path& path);

// The entries of a list file's text, in order: M3U lines that are neither
// empty nor comments ("#..."); PLS "FileN=" values ordered by N. Relative
// entries are taken from `folder` (the list's own). Line ends CR LF or LF;
// a UTF-8 byte-order mark is skipped. The walk ends at the entry limit.
std::vector<std::string> parseM3u(std::string_view text, const std::filesystem::path& folder);
std::vector<std::string> parsePls(std::string_view text, const std::filesystem::path& folder);

// The entries of a list file on disk; empty when it cannot be read. Entries
// that name no existing regular file are left out, except CD tracks
// (".cda"), so that entry numbers match the rows of the front end's list.
std::vector<std::string> readListFile(const std::filesystem::path& path);

}  // namespace dxamp
