#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/Installed.h"

namespace core {

// The program's version, as the settings file and the log header carry it.
struct ProgramVersion {
    int major;
    int minor;
    int revision;
};
inline constexpr ProgramVersion kProgramVersion{2, 3, 6};

// "2.3.6": major, minor and revision without leading zeros, joined by ".".
std::string versionText();

// The program folder: where the executable lives and everything the system
// keeps is stored. Set once at start-up (tests install their own with a
// ScopedAppPath).
const std::filesystem::path& AppPath();
void setAppPath(std::filesystem::path folder);

struct ProgramFolderPath {
    std::filesystem::path path;
};

// `folder` is the program folder for its lifetime; the one before afterwards.
class ScopedAppPath {
public:
    explicit ScopedAppPath(std::filesystem::path folder) : installed_(ProgramFolderPath{std::move(folder)}) {}

private:
    runtime::Installed<ProgramFolderPath>::ValueScope installed_;
};

// The path of a file of the program folder, as text: each part of `name`
// ("skins/Day.skn" has two) is the entry on disk whose name differs only in
// letter case when there is one, else as given. Every lookup of a program
// folder file goes through here, so no screen misses "Apps.lst".
std::string appFile(std::string_view name);

// settings.ini of the program folder.
inline std::string settingsFile() {
    return appFile("settings.ini");
}

}  // namespace core
