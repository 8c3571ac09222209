#pragma once

#include <optional>

#include "platform/ui/Geometry.h"

namespace core {
struct Settings;
}
namespace ui {
class Desktop;
}

namespace layout {

// The program area that an appsize value chooses: 0 the screen, 1 640 x 480,
// 2 720 x 400, 3 800 x 400, 4 800 x 600, 5 1024 x 768, 6 the custom size;
// nullopt for any other value (the present size stays).
std::optional<ui::Size> ProgramAreaSize(int32_t appSize, ui::Size screen, ui::Size custom);

// Sets the program area from [main] appsize (0 the screen, 1 640 x 480,
// 2 720 x 400, 3 800 x 400, 4 800 x 600, 5 1024 x 768, 6 the custom size;
// any other value keeps the present size), then SetProgramAreaTwips.
void GetResolutions(const ui::Desktop& desktop);

// The program area's size in twips and the twips per pixel, both at the
// display's logical DPI (15 to the pixel at 96), the scale frames and forms
// place their controls in.
void SetProgramAreaTwips(core::Settings& s);

}  // namespace layout
