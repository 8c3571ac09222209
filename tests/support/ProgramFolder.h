#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/app.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/MessageBox.h"

namespace testsupport {

// A fresh program folder for one test: a temporary folder made the program
// folder, the settings store reset, United States regional settings, a
// scripted message box, and the wall clock fixed at 7 March 2005 14:05:09
// local time. Everything is put back and the folder removed afterwards.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes a file of the program folder, making its folders.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

    ui::ScriptedMessageBox& messageBox() noexcept { return messageBox_; }

    // Moves the fixed wall clock.
    void setWallTime(std::chrono::system_clock::time_point t) { wall_ = t; }
    static std::chrono::system_clock::time_point localTime(int y, int mo, int d, int h, int mi, int s);

private:
    std::filesystem::path path_;
    core::ScopedAppPath appPath_;
    ui::ScriptedMessageBox messageBox_;
    ui::ScopedMessageBoxService messageBoxInstalled_{messageBox_};
    std::chrono::system_clock::time_point wall_;
    runtime::ScopedWallSource wallSource_;
    runtime::ScopedLocale locale_;
};

// A temporary folder removed at the end of its scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
