#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/runtime/Installed.h"

namespace ui {

// Message box styles and answers, with the values the system's procedures
// pass and test.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Shows a modal message box and returns the answer. The windowed toolkit
// draws it on the screen; the headless one answers from a script.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int show(const std::string& prompt, int style, const std::string& title) = 0;
};

// The answer a box gets when nobody is there to click: its first button.
int defaultAnswer(int style) noexcept;

// Answers boxes from a queue of answers (the default answer once it is
// empty) and keeps every box it was shown, for tests and headless runs.
class ScriptedMessageBox final : public MessageBoxService {
public:
    struct Shown {
        std::string prompt;
        int style;
        std::string title;
    };

    explicit ScriptedMessageBox(bool echoToStderr = false) : echo_(echoToStderr) {}

    void answer(int result) { answers_.push_back(result); }
    const std::vector<Shown>& shown() const noexcept { return shown_; }
    void clear() noexcept {
        shown_.clear();
        answers_.clear();
    }

    int show(const std::string& prompt, int style, const std::string& title) override;

private:
    bool echo_;
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

// The program's message box service: headless unless one is installed.
MessageBoxService& messageBoxes();
using ScopedMessageBoxService = runtime::Installed<MessageBoxService>::Scope;

// The system's message box call.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = {});

}  // namespace ui
