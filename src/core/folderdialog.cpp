#include "core/folderdialog.h"

#include "core/fatal.h"
#include "platform/ui/widgets/Dialogs.h"

namespace core {

std::string folderdialog(const ui::Form& /*owner*/, const std::string& title) {
    std::string folder;
    // The drawn picker lies over every form, so the owner needs no handle.
    trap("An error occured in modFunctions.folderdialog  ", [&] {
        folder = ui::dialogs().pickFolder(title);
        folder = folder.substr(0, folder.find('\0'));
    });
    return folder;
}

}  // namespace core
