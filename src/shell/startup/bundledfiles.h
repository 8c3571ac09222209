#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace shell {

// Where the files that ship with the program may lie, in the order they
// are tried: beside an installed program (../share/drivolantix), beside
// the build tree's program (../../share/drivolantix) and the data folder
// the program was built for. Each holds skins/ (the default skin) and
// program/ (the program folder's own files: watermark.gif, COMMON/...).
std::vector<std::filesystem::path> bundledDataCandidates();

// The first candidate that holds the default skin.
std::optional<std::filesystem::path> findBundledData(const std::vector<std::filesystem::path>& candidates);

// When the program folder's skins folder lacks the default skin, copies
// the bundled one in, with the program folder's own files that are
// missing; nothing is overwritten. Returns whether the program folder has
// the default skin afterwards.
bool InstallBundledFiles(const std::vector<std::filesystem::path>& candidates = bundledDataCandidates());

}  // namespace shell
