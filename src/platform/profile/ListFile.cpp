/*
 * Reads a list file up to a size limit; a longer one is cut back to its last whole line and marked
 * as cut.
 */
#include "platform/profile/ListFile.h"

#include "platform/profile/ProfileFile.h"

namespace profile {

std::optional<ListFileText> readListFileText(const std::filesystem::path& path) {
    // The extra byte tells a file of exactly the limit from a longer one.
    std::optional<std::string> text = readFileText(path, kMaxListFileBytes + 1);
    if (!text) {
        return std::nullopt;
    }
    ListFileText list{std::move(*text)};
    if (list.text.size() > kMaxListFileBytes) {
        list.cut = true;
        list.text.resize(kMaxListFileBytes);
        const size_t lineEnd = list.text.rfind('\n');
        list.text.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    }
    return list;
}

}  // namespace profile
