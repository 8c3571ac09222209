#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace profile {

// Bounds on a play list, which may come from anywhere (a stick, another
// system): past them the list is cut, so reading one costs no more than a
// screen can wait for. Both the front end and the player program keep them.
inline constexpr size_t kMaxListFileBytes = 16u * 1024u * 1024u;
inline constexpr size_t kMaxListEntries = 100000;

struct ListFileText {
    std::string text;
    // The file is longer than kMaxListFileBytes: the text is its start,
    // ended at the last line end within the bound.
    bool cut = false;
};

// nullopt when the file cannot be read.
std::optional<ListFileText> readListFileText(const std::filesystem::path& path);

}  // namespace profile
