/*
 * Works out the program area in pixels and twips and leaves it in the settings store.
 * GetResolutions reads the choice from the settings file, ProgramAreaSize maps it to a size, and
 * SetProgramAreaTwips derives the twips from the stored pixels.
 */
#include "layout/resolutions.h"

#include "core/app.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Twips.h"

namespace layout {

std::optional<ui::Size> ProgramAreaSize(int32_t appSize, ui::Size screen, ui::Size custom) {
    switch (appSize) {
        case 0:
            return screen;
        case 1:
            return ui::Size{640, 480};
        case 2:
            return ui::Size{720, 400};
        case 3:
            return ui::Size{800, 400};
        case 4:
            return ui::Size{800, 600};
        case 5:
            return ui::Size{1024, 768};
        case 6:
            return custom;
        default:
            return std::nullopt;
    }
}

// Uses ScreenWidth and ScreenHeight as they stand, so it must run again after either changes. At
// 15 twips to the pixel, 640 x 480 becomes 9600 x 7200.
void SetProgramAreaTwips(core::Settings& s) {
    // The DPI check's own value, not the desktop's: one figure for the run.
    s.ScreenWidthTwips = ui::pixelsToWholeTwipsX(s.ScreenWidth);
    s.ScreenHeightTwips = ui::pixelsToWholeTwipsY(s.ScreenHeight);
    s.TwipsPerPixelX = runtime::Variant(ui::twipsPerPixelX());
    s.TwipsPerPixelY = runtime::Variant(ui::twipsPerPixelY());
}

void GetResolutions(const ui::Desktop& desktop) {
    core::Settings& s = core::settings();
    const std::string file = core::settingsFile();
    s.AppSize = core::ReadINI(file, "main", "appsize", core::iniLong).toLong();
    ui::Size custom{};
    if (s.AppSize == 6) {
        // The settings are not loaded yet: the file is read directly.
        custom = {core::ReadINI(file, "main", "AppSizeCustomX", core::iniLong).toLong(),
                  core::ReadINI(file, "main", "AppSizeCustomY", core::iniLong).toLong()};
    }
    // An unknown appsize leaves both fields untouched, and the twips are then computed from the
    // earlier size.
    if (auto area = ProgramAreaSize(s.AppSize, desktop.screenSize(), custom)) {
        s.ScreenWidth = area->width;
        s.ScreenHeight = area->height;
    }
    SetProgramAreaTwips(s);
}

}  // namespace layout
