#include "core/app.h"

#include "platform/profile/ProfileFile.h"

namespace core {

namespace {

// The folder the start-up sets for the whole run.
ProgramFolderPath& programWide() {
    static ProgramFolderPath folder{std::filesystem::current_path()};
    return folder;
}

}  // namespace

std::string versionText() {
    return std::to_string(kProgramVersion.major) + "." + std::to_string(kProgramVersion.minor) + "." +
           std::to_string(kProgramVersion.revision);
}

const std::filesystem::path& AppPath() {
    const ProgramFolderPath* installed = runtime::Installed<ProgramFolderPath>::get();
    return (installed != nullptr ? *installed : programWide()).path;
}

void setAppPath(std::filesystem::path path) {
    programWide().path = std::move(path);
    runtime::Installed<ProgramFolderPath>::set(&programWide());
}

std::string appFile(std::string_view name) {
    // Names are written in one letter case and the folder may hold another
    // ("Apps.lst"): every part below the program folder is looked up.
    std::filesystem::path found = AppPath();
    if (name.empty()) {
        return (found / name).string();
    }
    for (const std::filesystem::path& part : std::filesystem::path(name)) {
        found = profile::resolveFileName(found / part);
    }
    return found.string();
}

}  // namespace core
