/*
 * Turns the active skin's icon sections into controls and paints them in their selected or
 * unselected state. LoadSelections reads the names, fills three parallel arrays and leaves every
 * named icon unselected; Update must follow to mark the current one. All painting goes through
 * paintIcon, which ignores numbers without an icon. Index 0 is the hidden template throughout, so
 * the first name in the skin becomes icon 1.
 */
#include <string>
#include <vector>

#include "controls/ListMath.h"
#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/textfunctions.h"
#include "layout/skinfo.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Canvas.h"
#include "shell/mainmenu/drivolantix.h"

namespace shell {

// Index 0 passes as well, since the template exists. The null test matters because growing the
// array leaves empty slots until an icon is made for them.
bool drivolantix::hasIcon(int32_t k) const noexcept {
    return k >= 0 && size_t(k) < MenuIcon.size() && MenuIcon[size_t(k)] != nullptr;
}

// Picture3 and Picture4 are resized together with MenuIcon, so the one check covers all three
// indexes. An icon without a bitmap is still refreshed but keeps what its surface holds.
void drivolantix::paintIcon(int32_t k, bool selected) {
    if (!hasIcon(k)) {
        return;
    }
    controls::MenuIcon& icon = *MenuIcon[size_t(k)];
    const ui::Picture& picture = selected ? Picture4[size_t(k)] : Picture3[size_t(k)];
    if (picture.hasBitmap()) {
        ui::Canvas(icon.hDC())
            .stretchBlit(picture.image(), picture.image().rect(), icon.localRect(),
                         ui::StretchMode::Halftone);
    }
    icon.Refresh();
}

void drivolantix::LoadSelections() {
    core::Settings& s = core::settings();
    const std::string skin = core::appFile("skins/" + s.ActiveSkin);
    const std::string Names = core::ReadINI(skin, "IconNames", "Names", core::iniText).toString();
    core::ReadINI(skin, "NumberofIcons", "count", core::iniInteger);
    CurrentSelectID =
        core::ReadINI(core::settingsFile(), "main", "CurrentSelectID", core::iniInteger).toInteger();
    // A saved selection wins. Zero, which is also what a missing entry amounts to here, hands the
    // choice to the skin's own default.
    if (CurrentSelectID == 0) {
        CurrentSelectID = core::ReadINI(skin, "DMFS", "itemindex", core::iniInteger).toInteger();
    }

    const std::vector<std::string> names = core::Split(Names, ' ');
    // From here every failing statement is skipped.
    auto step = [](auto&& body) { core::attempt(body); };
    // Each name is also the section holding that icon's values: for "Radio Music", section Radio
    // fills icon 1 and section Music icon 2.
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t k = i + 1;
        const std::string& section = names[i];
        auto number = [&](const char* key, int32_t type) { return core::ReadINI(skin, section, key, type); };
        double icontop = 0, iconleft = 0, iconheight = 0, iconwidth = 0;
        float function = 0;
        int16_t of_below = 0, of_above = 0, of_right = 0, of_left = 0;
        std::string unselected, selected;
        // Each value is read in its own step, so one that cannot be converted keeps its zero or
        // empty default and the others are still read.
        step([&] { icontop = number("icontop", core::iniDecimal).toDouble(); });
        step([&] { iconleft = number("iconleft", core::iniDecimal).toDouble(); });
        step([&] { iconheight = number("iconheight", core::iniDecimal).toDouble(); });
        step([&] { iconwidth = number("iconwidth", core::iniDecimal).toDouble(); });
        step([&] { unselected = number("iconpictureunsel", core::iniText).toString(); });
        step([&] { selected = number("iconpicturesel", core::iniText).toString(); });
        step([&] { function = number("function", core::iniSingle).toSingle(); });
        step([&] { of_below = number("of_below", core::iniInteger).toInteger(); });
        step([&] { of_above = number("of_above", core::iniInteger).toInteger(); });
        step([&] { of_right = number("of_right", core::iniInteger).toInteger(); });
        step([&] { of_left = number("of_left", core::iniInteger).toInteger(); });

        // The three arrays grow together, which paintIcon relies on. The new slot in MenuIcon is
        // null until the next block fills it.
        if (MenuIcon.size() <= k) {
            MenuIcon.resize(k + 1);
            Picture3.resize(k + 1);
            Picture4.resize(k + 1);
        }
        // An icon left from an earlier call is reused, so its click handler is set only once.
        if (!MenuIcon[k]) {
            MenuIcon[k] = std::make_unique<controls::MenuIcon>(*this);
            // Behind the loading cover and the corner pictures.
            MenuIcon[k]->ZOrder(1);
            MenuIcon[k]->Click = [this, k] { MenuIcon_Click(int16_t(k)); };
        }
        controls::MenuIcon& icon = *MenuIcon[k];
        // Zero means that the skin names no neighbour on this side, and the icon then keeps the
        // value it had.
        if (of_below != 0) {
            icon.of_below = of_below;
        }
        if (of_above != 0) {
            icon.of_above = of_above;
        }
        if (of_right != 0) {
            icon.of_right = of_right;
        }
        if (of_left != 0) {
            icon.of_left = of_left;
        }
        // The holder is replaced only after a successful load, so a missing or unreadable file
        // leaves the previous picture in place.
        step([&] {
            if (!unselected.empty() && core::FileExists(layout::SkinFile(unselected))) {
                if (auto picture = ui::Picture::load(layout::SkinFile(unselected))) {
                    Picture3[k] = *picture;
                }
            }
        });
        step([&] {
            if (!selected.empty() && core::FileExists(layout::SkinFile(selected))) {
                if (auto picture = ui::Picture::load(layout::SkinFile(selected))) {
                    Picture4[k] = *picture;
                }
            }
        });
        if (function != 0) {
            icon.LoadedFunction = runtime::singleToText(function, ".");
        }
        const float W = float(s.ScreenWidth);
        const float H = float(s.ScreenHeight);
        step([&] {
            // Positions and sizes in the skin are fractions of the program area: with a width of
            // 800, an iconleft of 0.25 gives pixel 200.
            icon.move({controls::cint(W * float(iconleft)), controls::cint(H * float(icontop)),
                       controls::cint(W * float(iconwidth)), controls::cint(H * float(iconheight))});
        });
        icon.setVisible(true);
        paintIcon(int32_t(k), false);
    }

    IconsLoaded = true;
    // The cover stays up while the program is not ready or LoadtoMP3 is set.
    if (!s.LoadtoMP3 && s.AppReady) {
        Frame1.setVisible(false);
    }
}

// Shrinking to one element destroys the icon controls through their unique_ptr and keeps the
// template. CurrentSelectID is left alone, so it may name a missing icon until LoadSelections and
// Update have run.
void drivolantix::UnloadIcons() {
    MenuIcon.resize(1);
    Picture3.resize(1);
    Picture4.resize(1);
    IconsLoaded = false;
}

void drivolantix::Update(int32_t OldCid, bool SelectIt) {
    core::trap("An error occured in drivolantix.update ", [&] {
        const int32_t last = int32_t(MenuIcon.size()) - 1;
        // A selection that names no icon (a skin with fewer icons) falls
        // back to the first one.
        if (CurrentSelectID < 1 || CurrentSelectID > last) {
            CurrentSelectID = 1;
        }
        if (core::settings().AppReady) {
            if (hasIcon(CurrentSelectID)) {
                MenuIcon[size_t(CurrentSelectID)]->ZOrder(0);
            }
        } else {
            // Until the program is ready the selection is held at the first icon, whatever was
            // asked for.
            CurrentSelectID = 1;
        }
        const int32_t cur = CurrentSelectID;
        // When both numbers are equal, painting the old one as unselected would wipe out the
        // highlight just drawn.
        if (cur != OldCid) {
            paintIcon(cur, true);
            paintIcon(OldCid, false);
        }
        if (SelectIt) {
            // Two flashes take four waits of 80 ms, about 320 ms in all. Messages run meanwhile,
            // so the copy in cur keeps the flash on one icon even if the selection moves, and
            // paintIcon checks again that the icon exists.
            for (int flash = 0; flash < 2; ++flash) {
                pause(80);
                paintIcon(cur, false);
                pause(80);
                paintIcon(cur, true);
            }
        }
    });
}

}  // namespace shell
