/*
 * Lists a folder one entry at a time and picks out its cover pictures by extension. CoverPictures
 * takes the listing as a function and opens it afresh for each extension, since a listing can be
 * run through only once.
 */
#include "players/audio/coverfiles.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/runtime/Convert.h"

namespace players {

namespace fs = std::filesystem;

NextEntry ListFolder(const std::string& folder) {
    // The returned function can be copied; the shared iterator gives all copies one position.
    auto it = std::make_shared<fs::directory_iterator>();
    std::error_code error;
    *it = fs::directory_iterator(fs::path(folder), error);
    if (error) {
        return [](FolderEntry&) { return false; };
    }
    return [it](FolderEntry& entry) {
        std::error_code ec;
        if (*it == fs::directory_iterator()) {
            return false;
        }
        entry.name = (*it)->path().filename().string();
        entry.file = (*it)->is_regular_file(ec) && !ec;
        // Stepping on comes after the entry is read, so a failure here still delivers that entry.
        it->increment(ec);
        if (ec) {
            // A medium taken out mid-way: what came so far stands, the rest is lost.
            *it = fs::directory_iterator();
        }
        return true;
    };
}

std::vector<std::string> CoverPictures(const std::string& folder, const OpenListing& open) {
    std::vector<std::string> pictures;
    for (const char* extension : {".JPEG", ".JPG", ".GIF", ".BMP"}) {
        const std::string_view wanted(extension);
        std::vector<std::string> names;
        NextEntry next = open(folder);
        for (FolderEntry entry; next && next(entry);) {
            if (entry.file && entry.name.size() >= wanted.size() &&
                runtime::toUpperAscii(
                    std::string_view(entry.name).substr(entry.name.size() - wanted.size())) == wanted) {
                names.push_back(entry.name);
            }
        }
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const std::string ua = runtime::toUpperAscii(a);
            const std::string ub = runtime::toUpperAscii(b);
            // Names that differ only in case are ordered by their bytes, so the result does not
            // depend on the listing's order.
            return ua != ub ? ua < ub : a < b;
        });
        for (const std::string& name : names) {
            // Joined without a separator, hence the slash `folder` must end in.
            pictures.push_back(folder + name);
        }
    }
    return pictures;
}

}  // namespace players
