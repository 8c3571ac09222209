#pragma once

#include <cstdint>

#include "shell/ScreenForm.h"

namespace shell {

// The library, form "playlists".
class LibraryScreen : public ScreenForm {
public:
    LibraryScreen() : ScreenForm("playlists") {}
    // 1 the media browser, 5 the list of external programs.
    int16_t Mode = 0;
};

}  // namespace shell
