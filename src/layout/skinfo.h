#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace layout {

// The skin that ships with the program and stands in for one that cannot be
// read (the safe-mode skin).
inline constexpr const char* kSafeModeSkin = "Zoveze.skn";

// Reads the skin file named by ActiveSkin, in the skins folder of the
// program folder, into the skin values of the settings store: the three
// background names, the seventeen colours, the five fonts and ScaleFactorY.
// A skin that cannot be used (with UseScaling on, a [NativeRes] X or Y that
// is missing, 0 or negative) brings up "Skin Error.  Using Safe Mode Skin"
// once, and the safe-mode skin is read instead; when that fails too, the
// built-in values are used and the debug log says so.
void LoadSkin();

// Whether a font with that face name is installed: the face the font
// service supplies for the name carries the name (letter case aside).
bool FontExists(const std::string& FontName);

// The picture folder of the active skin: the program folder, "skins" and
// ActiveSkin without its ".skn" (its last four characters). Throws
// runtime::Error 5 when ActiveSkin is shorter than that.
std::string SkinFolder();
// A picture file of the active skin's folder, found whatever the letter
// case of its name (skins made on Windows).
std::string SkinFile(const std::string& name);

// The font sizes that replace sizes below 10, by the width of the display.
struct FontSizes {
    int32_t clock;
    int32_t headingbar;
    int32_t Listtext;
    int32_t Title;
    int32_t artist;
};
// nullopt for a width the table has no row for.
std::optional<FontSizes> FontSizeTable(int displayWidth);

}  // namespace layout
