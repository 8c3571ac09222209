#pragma once

#include <string>

#include "platform/ui/MessageBox.h"

namespace ui {

class Desktop;

// The message box of the windowed toolkit: drawn over every form, it takes
// all input until the driver answers, running the loop meanwhile (timers
// and other handlers go on inside it, as under a modal box on Windows).
class CanvasMessageBox final : public MessageBoxService {
public:
    // `defaultTitle` stands in when a box names no title.
    CanvasMessageBox(Desktop& desktop, std::string defaultTitle);

    int show(const std::string& prompt, int style, const std::string& title) override;

private:
    Desktop& desktop_;
    std::string defaultTitle_;
};

}  // namespace ui
