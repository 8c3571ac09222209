#pragma once

#include <functional>
#include <string>
#include <vector>

namespace players {

// One entry of a folder listing.
struct FolderEntry {
    std::string name;
    bool file = false;  // a file (a folder or anything else is not)
};

// Gives a folder's entries one at a time: false at the end, and also when
// the listing fails part-way.
using NextEntry = std::function<bool(FolderEntry&)>;
using OpenListing = std::function<NextEntry(const std::string& folder)>;

// The file system's listing; a folder that cannot be read lists nothing.
NextEntry ListFolder(const std::string& folder);

// The pictures of a track's folder (`folder` ends in "/"), as full paths:
// the .jpeg files, then .jpg, .gif and .bmp, each kind in name order (letter
// case ignored, in the extension too). Files whose names begin with a dot
// count like the others. A listing that fails part-way ends that kind with
// what it gave; the next kind is listed afresh.
std::vector<std::string> CoverPictures(const std::string& folder, const OpenListing& open = ListFolder);

}  // namespace players
