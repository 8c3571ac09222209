#include "platform/ui/widgets/CanvasDialogs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ui/Desktop.h"
#include "platform/ui/widgets/InputDialog.h"
#include "platform/ui/widgets/PickerDialog.h"

namespace ui {

namespace {

std::filesystem::path homeOrRoot() {
    const char* home = std::getenv("HOME");
    std::error_code ec;
    if (home != nullptr && *home != '\0' && std::filesystem::is_directory(home, ec)) {
        return home;
    }
    return "/";
}

}  // namespace

CanvasDialogs::CanvasDialogs(Desktop& desktop) : desktop_(desktop) {}

std::string CanvasDialogs::pickFile(const std::string& filter, const std::string& initialFolder,
                                    const std::string& title) {
    std::error_code ec;
    const bool usable = !initialFolder.empty() && std::filesystem::is_directory(initialFolder, ec);
    PickerDialog dialog(desktop_, title, usable ? std::filesystem::path(initialFolder) : homeOrRoot(),
                        filter);
    runModal(desktop_, dialog);
    return dialog.answer().value_or(std::string());
}

std::string CanvasDialogs::pickFolder(const std::string& title) {
    PickerDialog dialog(desktop_, title, homeOrRoot(), std::nullopt);
    runModal(desktop_, dialog);
    return dialog.answer().value_or(std::string());
}

std::optional<std::string> CanvasDialogs::input(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
    InputDialog dialog(desktop_, prompt, title, defaultText);
    runModal(desktop_, dialog);
    return dialog.answer();
}

}  // namespace ui
