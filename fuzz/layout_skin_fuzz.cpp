// deps: dx_layout dx_core dx_platform_ui
// A skin file of any bytes (skins come from other people), loaded as the
// active skin with scaling on or off (the first byte): it ends usable, its
// own or the built-in one after a single "Skin Error" box, with a finite
// positive scale, a font name for every font and no black text colour.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/ui/MessageBox.h"
#include "support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const bool ready = [] {
        std::filesystem::create_directories(fuzz::scratchFolder() / "skins");
        core::setAppPath(fuzz::scratchFolder());
        return true;
    }();
    (void)ready;
    static ui::ScriptedMessageBox boxes;
    static const ui::ScopedMessageBoxService installBoxes(boxes);
    boxes.clear();

    core::Settings& s = core::settings();
    s.ActiveSkin = "fuzz.skn";
    s.UseScaling = data[0] % 2 == 1;
    s.ScreenHeight = 480;
    fuzz::scratchFile("skins/fuzz.skn", data + 1, size - 1);
    layout::LoadSkin();
    // The fallback is logged; the log must not grow run after run.
    std::filesystem::remove(fuzz::scratchFolder() / "debug.log");

    if (boxes.shown().size() > 1 ||
        (boxes.shown().size() == 1 && boxes.shown()[0].prompt != "Skin Error.  Using Safe Mode Skin")) {
        std::abort();
    }
    if (!std::isfinite(s.ScaleFactorY) || s.ScaleFactorY <= 0) {
        std::abort();
    }
    for (const std::string* name : {&s.clockfontname, &s.headingbarfontname, &s.Listtextfontname,
                                    &s.Titlefontname, &s.artistfontname}) {
        if (name->empty()) {
            std::abort();
        }
    }
    for (const int32_t colour : {s.ClockForegroundClr, s.HeadingBarForegroundClr, s.ListForegroundClr,
                                 s.PlayListFolderClr, s.ListTextSelectedClr, s.currentsongclr, s.OSKTextClr,
                                 s.OSKSelBoxClr, s.ListTitleClr, s.ListTitleSelectedClr}) {
        if (colour == 0) {
            std::abort();
        }
    }
    return 0;
}
