/*
 * Makes sure the program folder holds the default skin. If it is missing, the bundled data folders
 * are tried in order and the first one with that skin supplies it, its companion folder and the
 * other program files. The same skin check decides whether to start, which source to use and what
 * result to report.
 */
#include "shell/startup/bundledfiles.h"

#include <cstdio>
#include <string>

#include "core/app.h"
#include "layout/skinfo.h"
#include "platform/process/Process.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// Drops the last four characters of the skin file's name; what remains names the folder copied
// along with it.
std::string skinFolderName() {
    const std::string skin = layout::kSafeModeSkin;
    return skin.substr(0, skin.size() - 4);
}

bool hasDefaultSkin(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "skins" / layout::kSafeModeSkin, ec);
}

// A source that does not exist is passed over silently. A failed copy is only printed, so the
// caller goes on with the next item.
void copyMissing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) {
        return;
    }
    fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec) {
        std::fprintf(stderr, "drivolantix: could not copy %s to %s: %s\n", from.c_str(), to.c_str(),
                     ec.message().c_str());
    }
}

}  // namespace

std::vector<fs::path> bundledDataCandidates() {
    const fs::path exe = process::executableFolder();
    return {exe.parent_path() / "share" / "drivolantix",
            exe.parent_path().parent_path() / "share" / "drivolantix", fs::path(DX_DATA_DIR)};
}

std::optional<fs::path> findBundledData(const std::vector<fs::path>& candidates) {
    for (const fs::path& c : candidates) {
        if (hasDefaultSkin(c)) {
            return c;
        }
    }
    return std::nullopt;
}

bool InstallBundledFiles(const std::vector<fs::path>& candidates) {
    const fs::path program = core::AppPath();
    if (hasDefaultSkin(program)) {
        return true;
    }
    const auto data = findBundledData(candidates);
    if (!data) {
        return false;
    }
    copyMissing(*data / "skins" / layout::kSafeModeSkin, program / "skins" / layout::kSafeModeSkin);
    copyMissing(*data / "skins" / skinFolderName(), program / "skins" / skinFolderName());
    std::error_code ec;
    // With the error code given, a data folder without "program" yields an empty loop instead of
    // an exception. Entries starting with a dot are left out.
    for (const fs::directory_entry& entry : fs::directory_iterator(*data / "program", ec)) {
        if (entry.path().filename().string().front() != '.') {
            copyMissing(entry.path(), program / entry.path().filename());
        }
    }
    // Checked on disk again because copyMissing reports no failure to its caller.
    return hasDefaultSkin(program);
}

}  // namespace shell
