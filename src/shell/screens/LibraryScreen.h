#pragma once

#include <cstdint>

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace shell {

// What the library shows, in its Mode.
namespace librarymode {
inline constexpr int16_t kMediaBrowser = 1;
inline constexpr int16_t kFromPlayer = 2;  // entered by a player's swap
inline constexpr int16_t kPlaylistEditing = 4;
inline constexpr int16_t kExternalPrograms = 5;
}  // namespace librarymode

// The library, form "playlists".
class LibraryScreen : public ScreenForm {
public:
    LibraryScreen() : ScreenForm(core::form::kLibrary) {}
    // 1 the media browser, 2 entered from a player, 4 editing a list, 5 the
    // list of external programs.
    int16_t Mode = 0;
    // The saved browse history is replayed when the library is next shown
    // (the audio player's swap sets it).
    bool DoBrowseHistory = false;
    // The tool bar over a program started from the list of external
    // programs sets it when the driver has finished with the program.
    bool FinishedApp = false;

    // The search menu (the remote's search word).
    virtual void JumpToSearch() {}
};

}  // namespace shell
