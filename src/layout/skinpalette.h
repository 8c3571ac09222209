#pragma once

#include "platform/ui/Palette.h"

namespace core {
struct Settings;
}

namespace layout {

// The palette of the screens we draw ourselves, from the skin colours in
// the settings store: the clock strip behind, the heading bar raised, the
// on-screen keyboard's ground for fields, the list's texts and selection,
// the outline box as the accent and the skin's lines as edges. A colour
// the skin leaves out reads as 0 and takes the default skin's instead.
ui::look::Palette SkinPalette(const core::Settings& s);

}  // namespace layout
