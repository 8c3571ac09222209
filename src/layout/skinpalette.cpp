/*
 * Maps skin colours from the settings to the palette, with the default palette filling in for each
 * 0.
 */
#include "layout/skinpalette.h"

#include <cstdint>

#include "core/settings.h"
#include "platform/ui/Color.h"

namespace layout {

namespace {

ui::Color orDefault(int32_t ole, ui::Color fallback) {
    return ole == 0 ? fallback : ui::colorFromOle(uint32_t(ole));
}

}  // namespace

ui::look::Palette SkinPalette(const core::Settings& s) {
    const ui::look::Palette& d = ui::look::kDefaultPalette;
    // The values are matched by position and share one type, so their order must follow the
    // members of Palette; a swap would still compile.
    return {
        orDefault(s.ClockBackgroundClr, d.background),
        orDefault(s.HeadingBarBackgroundClr, d.surface),
        orDefault(s.OSKBGClr, d.field),
        orDefault(s.ListForegroundClr, d.text),
        orDefault(s.ListTitleClr, d.dimText),
        orDefault(s.LineClr, d.edge),
        orDefault(s.OutlineBoxClr, d.accent),
        orDefault(s.ListSelectedBackgroundClr, d.selection),
        orDefault(s.ListTextSelectedClr, d.selectionText),
    };
}

}  // namespace layout
