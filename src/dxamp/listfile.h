#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dxamp {

// The lines of a text one at a time, without their CR LF or LF; views into
// the text, so a walk costs no memory however many lines there are.
class LineWalk {
public:
    explicit LineWalk(std::string_view text) : rest_(text) {}
    // The next line, or nullopt after the last one.
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
    bool done_ = false;
};

// The lines of a text, without their CR LF or LF.
std::vector<std::string_view> linesOf(std::string_view text);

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
