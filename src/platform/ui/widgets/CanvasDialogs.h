#pragma once

#include <string>

#include "platform/ui/widgets/Dialogs.h"

namespace ui {

class Desktop;

// The dialogs of the windowed toolkit: drawn over every form, touch-sized,
// they take all input until answered while the loop runs on. The file and
// folder pickers walk the file system from a folder (up, into, choose);
// links to folders are shown but not followed. The input box takes keys.
class CanvasDialogs final : public DialogService {
public:
    explicit CanvasDialogs(Desktop& desktop);

    std::string pickFile(const std::string& filter, const std::string& initialFolder,
                         const std::string& title) override;
    std::string pickFolder(const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;

private:
    Desktop& desktop_;
};

}  // namespace ui
