#include "core/app.h"

namespace core {

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path path = std::filesystem::current_path();
    return path;
}

}  // namespace

std::string versionText() {
    return std::to_string(kProgramVersion.major) + "." + std::to_string(kProgramVersion.minor) + "." +
           std::to_string(kProgramVersion.revision);
}

const std::filesystem::path& AppPath() {
    return folder();
}

void setAppPath(std::filesystem::path path) {
    folder() = std::move(path);
}

std::string appFile(std::string_view name) {
    return (AppPath() / name).string();
}

}  // namespace core
