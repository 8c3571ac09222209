/*
 * Describes the ten display boxes of the appearance page as rows of data, so that one piece of
 * code serves them all. The page makes a box per row, load() ticks it from the variable, and a
 * click writes the key and sets the variable. Box and row share one index throughout, which makes
 * the order of the rows matter.
 */
#pragma once

#include <array>

#include "core/settings.h"

namespace settingsui {

// One display option of the appearance page: its box, its key and words,
// the variable it mirrors; `inverted` ticks the box while the variable is
// False.
struct DisplayOption {
    const char* name;
    const char* caption;
    const char* section;
    const char* key;
    bool core::Settings::*variable;
    // The words stored for the variable being true or false, not for the box being ticked or
    // clear. Ticking No Animations therefore sets UseAnimation to false and writes "false".
    const char* on;
    const char* off;
    bool inverted;
    // The name the error report gives the click handler.
    const char* handler;
};

inline const std::array<DisplayOption, 10>& displayOptions() {
    using S = core::Settings;
    // Accessors such as chkboxTSMode(), which returns box 1, rely on fixed positions, so moving a
    // row means changing them too.
    static const std::array<DisplayOption, 10> options{{
        {"chkboxDisplaySelBar", "Display selection bar in lists", "main", "ShowSelBar", &S::ShowSelBar,
         "true", "false", false, "chkboxDisplaySelBar_Click"},
        {"chkboxTSMode", "Touchscreen Mode Enabled", "main", "bTSModeEnabled", &S::bTSModeEnabled, "true",
         "false", false, "chkboxTSMode_Click"},
        {"chkboxKeepInFocus", "Keep Drivolantix on top and in focus", "main", "alwaysontop", &S::alwaysontop,
         "true", "false", false, "chkboxKeepInFocus_Click"},
        {"chkboxNoAnimation", "No Animations for slow computers", "main", "UseAnimation", &S::UseAnimation,
         "true", "false", true, "chkboxNoAnimation_Click"},
        {"chkboxDisplayClockbar", "Display Clockbar", "main", "ShowClock", &S::ShowClock, "true", "false",
         false, "chkboxDisplayClockbar_Click"},
        {"chkboxHideMouse", "Hide Mouse Pointer", "main", "hidemouse", &S::hidemouse, "True", "False", false,
         "chkboxHideMouse_Click"},
        {"chkboxUseHQLists", "Use High Quality Blitted lists (Slower)", "main", "HighQBlit", &S::HighQBlit,
         "true", "false", false, "chkboxUseHQLists_Click"},
        {"cbShowElapsedTime", "Show Elapsed Track Time", "audio_player", "ShowElapsedTime",
         &S::ShowElapsedTime, "true", "false", false, "cbShowElapsedTime_Click_Err"},
        {"cbNumberedList", "Use Numbered Lists", "audio_player", "numberedList", &S::numberedList, "true",
         "false", false, "cbNumberedList_Click_Err"},
        {"cbHideDupeArtist", "Hide All Duplicate Artist Names", "audio_player", "hideDupeArtist",
         &S::hideDupeArtist, "true", "false", false, "cbHideDupeArtist_Click_Err"},
    }};
    return options;
}

}  // namespace settingsui
