/*
 * Ties a folder made by mkdtemp to an object's life, with an empty path_ marking an object that
 * owns nothing, so a moved-from one deletes nothing.
 */
#include "platform/io/PrivateFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/runtime/Error.h"

namespace io {

PrivateFolder::PrivateFolder(const std::filesystem::path& parent, std::string_view prefix) {
    // mkdtemp writes the final name over the six X's, so it needs a writable string.
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        runtime::throwErrno(errno, "mkdtemp " + pattern);
    }
    path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
    remove();
}

PrivateFolder::PrivateFolder(PrivateFolder&& o) noexcept : path_(std::exchange(o.path_, {})) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& o) noexcept {
    if (this != &o) {
        remove();
        path_ = std::exchange(o.path_, {});
    }
    return *this;
}

void PrivateFolder::remove() noexcept {
    if (!path_.empty()) {
        std::error_code ec;
        // The error_code overload reports failure without throwing, as noexcept requires.
        std::filesystem::remove_all(path_, ec);
        path_.clear();
    }
}

}  // namespace io
