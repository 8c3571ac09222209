/*
 * Guards the one-entry-a-line form of list files with a plain test for CR or LF and a check built
 * on it, which logs each name it turns down.
 */
#include "dbaccess/listline.h"

#include <string>

#include "core/debuglog.h"
#include "platform/runtime/Convert.h"

namespace library {

bool holdsLineBreak(std::string_view text) noexcept {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool fitsListLine(std::string_view path, std::string_view list) {
    if (!holdsLineBreak(path)) {
        return true;
    }
    // Shown escaped, so the log keeps one line too.
    const std::string shown = runtime::replaceAll(runtime::replaceAll(path, "\r", "\\r"), "\n", "\\n");
    core::WriteDebugLog("A file name with a line break is left out of " + std::string(list) + ": " + shown);
    return false;
}

}  // namespace library
