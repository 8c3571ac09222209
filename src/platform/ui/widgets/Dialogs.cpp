/*
 * Sends the program's file, folder and input requests to the installed service, or to a scripted
 * one when none is installed. The scripted service records each request, then takes the oldest
 * queued answer of that kind.
 */
#include "platform/ui/widgets/Dialogs.h"

namespace ui {

namespace {

template <typename T>
T next(std::deque<T>& queue, T cancelled) {
    if (queue.empty()) {
        return cancelled;
    }
    // Moved out before pop_front, which destroys the element.
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

void ScriptedDialogs::clear() noexcept {
    files_.clear();
    folders_.clear();
    inputs_.clear();
    asked_.clear();
}

std::string ScriptedDialogs::pickFile(const std::string& filter, const std::string& initialFolder,
                                      const std::string& title) {
    asked_.push_back({Asked::Kind::File, title, filter, initialFolder});
    return next(files_, std::string());
}

std::string ScriptedDialogs::pickFolder(const std::string& title) {
    asked_.push_back({Asked::Kind::Folder, title, {}, {}});
    return next(folders_, std::string());
}

std::optional<std::string> ScriptedDialogs::input(const std::string& prompt, const std::string& title,
                                                  const std::string& defaultText) {
    asked_.push_back({Asked::Kind::Input, title, prompt, defaultText});
    return next(inputs_, std::optional<std::string>());
}

DialogService& dialogs() {
    if (DialogService* installed = runtime::Installed<DialogService>::get()) {
        return *installed;
    }
    // Created on first use and shared by later calls, so its record of requests keeps growing.
    static ScriptedDialogs headless;
    return headless;
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    // Cancel and an empty typed text look the same here; dialogs().input tells them apart.
    return dialogs().input(prompt, title, defaultText).value_or(std::string());
}

}  // namespace ui
