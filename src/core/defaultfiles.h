#pragma once

#include <string>

namespace core {

// The default settings files of the program folder. Each writer replaces
// the file as a whole; a failure throws to the caller (the start-up's own
// error handling).

// settings.ini with its nine sections of defaults.
void MakeSettingsFile();
// kb.ini with the default keyboard map.
void MakeKBFile();
// winamp.ini with the audio player's complete default configuration.
void MakeWinampFile();

// The exact content each writer writes.
std::string DefaultSettingsText();
std::string DefaultKBText();
std::string DefaultWinampText(const std::string& programFolder);

}  // namespace core
