#pragma once

#include <array>
#include <string>

#include "core/app.h"
#include "core/ini.h"
#include "core/settings.h"

namespace settingsui {

// One application or volume option of the behaviour page: a [main] key
// written "true"/"false" and the variable it mirrors.
struct ActionOption {
    const char* caption;  // as written: "&&" shows as one "&"
    const char* key;
    bool core::Settings::*variable;
    // The name the error report gives the click handler.
    const char* handler;
};

// Stores one [main] key of settings.ini, as each of the page's controls does.
inline void writeMain(const char* key, const std::string& value) {
    core::WriteINI(core::settingsFile(), "main", key, value);
}

inline const std::array<ActionOption, 7>& actionOptions() {
    using S = core::Settings;
    static const std::array<ActionOption, 7> options{{
        {"Change Main Volume Only", "AdjMainVol", &S::AdjMainVol, "chkboxVolumeSetup_Click"},
        {"Use Independent Audio && Video Volume", "UseSplitVolume", &S::UseSplitVolume,
         "chkboxUseSplitVolume_Click"},
        {"Sort Directory Based Lists by Filename", "SortByFilename", &S::SortByFilename,
         "cbSortByFilename_Click_Err"},
        {"Load to Play MP3 Screen on Start", "LoadtoMP3", &S::LoadtoMP3, "chkboxLoadPlaymp3onStart_Click"},
        {"Use History Browse Mode", "UseBrowseHistory", &S::UseBrowseHistory, "chkboxHistoryMode_Click"},
        {"Resume Music from previous time position", "DoResume", &S::DoResume, "chkboxResumeToTime_Click"},
        {"Display InfoBars on Remote / KB Press", "MovShowBar", &S::MovShowBar,
         "chkboxDisplayInfobars_Click"},
    }};
    return options;
}

}  // namespace settingsui
