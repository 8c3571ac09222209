/*
 * Works out the program's screen size from the appsize setting and stores it in the shared
 * settings in pixels and twips, with the twips per pixel of the desktop. Size 0 takes the
 * desktop's own size and 6 a custom one from the file.
 */
#include "shell/resolutions.h"

#include "core/app.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/ui/Desktop.h"

namespace shell {

void GetResolutions(const ui::Desktop& desktop) {
    core::Settings& s = core::settings();
    const std::string file = core::appFile("settings.ini");
    s.AppSize = core::ReadINI(file, "main", "appsize", core::iniLong).toLong();
    switch (s.AppSize) {
        case 0:
            s.ScreenWidth = desktop.screenSize().width;
            s.ScreenHeight = desktop.screenSize().height;
            break;
        case 1:
            s.ScreenWidth = 640;
            s.ScreenHeight = 480;
            break;
        case 2:
            s.ScreenWidth = 720;
            s.ScreenHeight = 400;
            break;
        case 3:
            s.ScreenWidth = 800;
            s.ScreenHeight = 400;
            break;
        case 4:
            s.ScreenWidth = 800;
            s.ScreenHeight = 600;
            break;
        case 5:
            s.ScreenWidth = 1024;
            s.ScreenHeight = 768;
            break;
        case 6:
            // The settings are not loaded yet: the file is read directly.
            s.ScreenWidth = core::ReadINI(file, "main", "AppSizeCustomX", core::iniLong).toLong();
            s.ScreenHeight = core::ReadINI(file, "main", "AppSizeCustomY", core::iniLong).toLong();
            break;
        // An unknown size keeps the width and height already in the settings.
        default:
            break;
    }
    // Fifteen twips to the pixel, as at 96 dpi: 800 becomes 12000.
    s.ScreenWidthTwips = s.ScreenWidth * 15;
    s.ScreenHeightTwips = s.ScreenHeight * 15;
    // Guards the divisions below against 0. At 96 dpi they give 15, at 120 dpi 12.
    const int dpi = desktop.dpi() > 0 ? desktop.dpi() : 96;
    s.TwipsPerPixelX = runtime::Variant(1440.0 / dpi);
    s.TwipsPerPixelY = runtime::Variant(1440.0 / dpi);
}

}  // namespace shell
