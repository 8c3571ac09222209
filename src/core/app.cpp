#include "core/app.h"

#include <unistd.h>

#include <climits>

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

std::filesystem::path executableFolder() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return std::filesystem::current_path();
    }
    buffer[n] = '\0';
    return std::filesystem::path(buffer).parent_path();
}

}  // namespace core
