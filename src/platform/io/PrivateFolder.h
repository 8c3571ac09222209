#pragma once

#include <filesystem>
#include <string_view>

namespace io {

// A folder only we can enter (mode 0700) under a fresh name nobody could
// guess or plant beforehand, removed with all it holds when the object
// goes. Move-only.
class PrivateFolder {
public:
    // Made in `parent` as <prefix>XXXXXX; throws runtime::Error when it
    // cannot be.
    PrivateFolder(const std::filesystem::path& parent, std::string_view prefix);
    ~PrivateFolder();
    PrivateFolder(PrivateFolder&& o) noexcept;
    PrivateFolder& operator=(PrivateFolder&& o) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    void remove() noexcept;

    std::filesystem::path path_;
};

}  // namespace io
