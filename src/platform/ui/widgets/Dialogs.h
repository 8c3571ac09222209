#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Installed.h"

namespace ui {

class Desktop;

// The pickers and the input box beside the message box. The windowed
// toolkit draws them over every form and runs the loop until answered;
// headless, they answer from a script.
class DialogService {
public:
    virtual ~DialogService() = default;
    // `filter` holds pairs "text|pattern|text|pattern" ("Programs (*.exe)|
    // *.exe"); the chosen file's full path, or "" when cancelled.
    virtual std::string pickFile(const std::string& filter, const std::string& initialFolder,
                                 const std::string& title) = 0;
    // The chosen folder's full path, or "" when cancelled.
    virtual std::string pickFolder(const std::string& title) = 0;
    // The typed text, or nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
};

// Answers from queues (cancel once a queue is empty) and keeps what each
// dialog was asked.
class ScriptedDialogs final : public DialogService {
public:
    struct Asked {
        enum class Kind { File, Folder, Input } kind;
        std::string title;
        std::string prompt;  // input: the prompt; file: the filter
        std::string preset;  // input: the default; file: the initial folder
    };

    void answerFile(std::string path) { files_.push_back(std::move(path)); }
    void answerFolder(std::string path) { folders_.push_back(std::move(path)); }
    void answerInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
    const std::vector<Asked>& asked() const noexcept { return asked_; }
    void clear() noexcept;

    std::string pickFile(const std::string& filter, const std::string& initialFolder,
                         const std::string& title) override;
    std::string pickFolder(const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;

private:
    std::deque<std::string> files_;
    std::deque<std::string> folders_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<Asked> asked_;
};

// The program's dialogs: scripted (and empty) unless one is installed.
DialogService& dialogs();
using ScopedDialogService = runtime::Installed<DialogService>::Scope;

// The system's input box call: the text, or "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {},
                     const std::string& defaultText = {});

}  // namespace ui
