/*
 * Reads the global settings at the moment of the call, so a list needs another call after they
 * change.
 */
#include "controls/ListSkin.h"

#include "controls/UCListBox.h"
#include "core/settings.h"

namespace controls {

void applyListSkin(UCListBox& list) {
    const core::Settings& s = core::settings();
    // The size follows the vertical scale: 12 at a scale of 1.5 gives 18.
    list.setFont(ui::Font(s.Listtextfontname, float(s.ScaleFactorY * s.Listtextfontsize), s.Listtextfontbold,
                          s.Listtextfontitalic));
    list.UnSelectedForegroundClr = s.ListForegroundClr == 0 ? 0xFFFFFFu : uint32_t(s.ListForegroundClr);
    list.UnSelectedBGClr = 0;
    list.SelectedBGClr = 0;
    list.SelectedForegroundClr = uint32_t(s.ListTextSelectedClr);
    list.UseSelBar = s.ShowSelBar;
}

}  // namespace controls
