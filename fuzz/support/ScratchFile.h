#pragma once

// For the parsers that read a file by name: each input is written to a file
// in a folder of this process's own, removed when the process ends. The
// folder is in memory where the system has /dev/shm: a run writes it
// millions of times.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

class ScratchFolder {
public:
    // A new folder only the user can enter (mkdtemp), so no one else can
    // plant a link where the inputs are written.
    ScratchFolder() {
        std::string pattern = (base() / "dx_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    static std::filesystem::path base() {
        std::error_code ignored;
        return std::filesystem::is_directory("/dev/shm", ignored) ? std::filesystem::path("/dev/shm")
                                                                  : std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};

// This process's scratch folder.
inline const std::filesystem::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

// The file `name` of the scratch folder, holding the bytes.
inline std::filesystem::path scratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = scratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzz
