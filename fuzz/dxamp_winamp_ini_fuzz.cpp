// deps: dx_dxamp
// winamp.ini of any bytes: reading never fails, the volume stays in 0-255,
// and a flag reads as the number or the word it holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dxamp/winampini.h"
#include "support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const dxamp::WinampSettings s = dxamp::readWinampSettings(fuzz::scratchFile("winamp.ini", data, size));
    if (s.volume < 0 || s.volume > 255) {
        std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (dxamp::iniFlag(text) != dxamp::iniFlag(" " + text + " ")) {
        std::abort();
    }
    return 0;
}
