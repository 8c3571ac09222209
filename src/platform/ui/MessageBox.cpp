#include "platform/ui/MessageBox.h"

#include <cstdio>

namespace ui {

int defaultAnswer(int style) noexcept {
    switch (style & 0x0F) {
        case vbOKCancel:
            return vbOK;
        case vbAbortRetryIgnore:
            return vbAbort;
        case vbYesNoCancel:
        case vbYesNo:
            return vbYes;
        case vbRetryCancel:
            return vbRetry;
        default:
            return vbOK;
    }
}

int ScriptedMessageBox::show(const std::string& prompt, int style, const std::string& title) {
    shown_.push_back({prompt, style, title});
    int result = defaultAnswer(style);
    if (!answers_.empty()) {
        result = answers_.front();
        answers_.pop_front();
    }
    if (echo_) {
        std::fprintf(stderr, "[message box] %s: %s -> %d\n", title.c_str(), prompt.c_str(), result);
    }
    return result;
}

MessageBoxService& messageBoxes() {
    if (MessageBoxService* installed = runtime::Installed<MessageBoxService>::get()) {
        return *installed;
    }
    static ScriptedMessageBox headless(true);
    return headless;
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
    return messageBoxes().show(prompt, style, title);
}

}  // namespace ui
