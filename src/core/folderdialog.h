#pragma once

#include <string>

namespace ui {
class Form;
}

namespace core {

// Asks the driver for a folder in the folder picker, over `owner`; the
// chosen folder's full path (cut at a NUL character), or "" when cancelled.
// An error goes to the fatal report.
std::string folderdialog(const ui::Form& owner, const std::string& title);

}  // namespace core
