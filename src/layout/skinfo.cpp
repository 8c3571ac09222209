/*
 * Fills the settings store with the look of the active skin. LoadSkin tries ReadSkinFile, then
 * once more with the safe-mode skin, then UseBuiltInSkin, and last builds the palette from the
 * values now in the store. The tables kColours and kFonts drive both the file reading and the
 * built-in values, so a row added there takes part in both. SkinFolder and SkinFile depend on
 * ActiveSkin, which LoadSkin may change, so paths taken before it can be out of date.
 */
#include "layout/skinfo.h"

#include <cmath>
#include <exception>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinpalette.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Font.h"
#include "platform/ui/MessageBox.h"

namespace layout {

namespace {

using core::Settings;

// One colour of the skin: where it is read and, through the member pointer, which settings field
// receives it. zeroIsWhite marks colours for which 0 turns into white, so a skin cannot make them
// pure black.
struct ColourKey {
    const char* section;
    const char* key;
    int32_t Settings::*value;
    bool zeroIsWhite;
};

// In the order they are read; the first ten are asked for in [Colors], the
// rest in [colors], which is the same section.
constexpr ColourKey kColours[] = {
    {"Colors", "ClockForegroundClr", &Settings::ClockForegroundClr, true},
    {"Colors", "ClockBackgroundClr", &Settings::ClockBackgroundClr, false},
    {"Colors", "HeadingBarForegroundClr", &Settings::HeadingBarForegroundClr, true},
    {"Colors", "HeadingBarBackgroundClr", &Settings::HeadingBarBackgroundClr, false},
    {"Colors", "ListForegroundClr", &Settings::ListForegroundClr, true},
    {"Colors", "ListSelectedBackgroundClr", &Settings::ListSelectedBackgroundClr, false},
    {"Colors", "OutlineBoxClr", &Settings::OutlineBoxClr, false},
    {"Colors", "PlayListFolderClr", &Settings::PlayListFolderClr, true},
    {"Colors", "ListTextSelectedClr", &Settings::ListTextSelectedClr, true},
    {"Colors", "currentsongclr", &Settings::currentsongclr, true},
    {"colors", "LineClr", &Settings::LineClr, false},
    {"colors", "OSKBGClr", &Settings::OSKBGClr, false},
    {"colors", "OSKTextClr", &Settings::OSKTextClr, true},
    {"colors", "OSKSelBoxClr", &Settings::OSKSelBoxClr, true},
    {"colors", "OSKSearchTextClr", &Settings::OSKSearchTextClr, false},
    {"colors", "ListTitleClr", &Settings::ListTitleClr, true},
    {"colors", "ListTitleSelectedClr", &Settings::ListTitleSelectedClr, true},
};

constexpr int32_t kWhite = 16777215;

// One font of the skin. prefix begins its four keys in [FONTS], such as clockfontname and
// clockfontsize; tableSize picks its member of a FontSizes row.
struct SkinFont {
    const char* prefix;
    std::string Settings::*name;
    bool Settings::*bold;
    bool Settings::*italic;
    int32_t Settings::*size;
    int32_t FontSizes::*tableSize;
};

constexpr SkinFont kFonts[] = {
    {"clock", &Settings::clockfontname, &Settings::clockfontbold, &Settings::clockfontitalic,
     &Settings::clockfontsize, &FontSizes::clock},
    {"headingbar", &Settings::headingbarfontname, &Settings::headingbarfontbold,
     &Settings::headingbarfontitalic, &Settings::headingbarfontsize, &FontSizes::headingbar},
    {"Listtext", &Settings::Listtextfontname, &Settings::Listtextfontbold, &Settings::Listtextfontitalic,
     &Settings::Listtextfontsize, &FontSizes::Listtext},
    {"Title", &Settings::Titlefontname, &Settings::Titlefontbold, &Settings::Titlefontitalic,
     &Settings::Titlefontsize, &FontSizes::Title},
    {"artist", &Settings::artistfontname, &Settings::artistfontbold, &Settings::artistfontitalic,
     &Settings::artistfontsize, &FontSizes::artist},
};

constexpr const char* kStandInFont = "Verdana";

// The width of the whole display, not of the program area.
int displayWidth() {
    // Without a desktop the width is 0, which has no row in FontSizeTable: a skin read from a file
    // keeps its sizes and the built-in one uses the 800 row.
    const ui::Desktop* d = ui::desktop();
    return d != nullptr ? d->screenSize().width : 0;
}

void replaceSmallSizes(Settings& s, const FontSizes& table) {
    for (const SkinFont& f : kFonts) {
        // On a display 1024 wide a clock size of 8 becomes 14, while 10 stays.
        if (s.*f.size < 10) {
            s.*f.size = table.*f.tableSize;
        }
    }
}

// Reads one skin file into the settings. Throws when the skin cannot be
// used; values read until then stay.
void ReadSkinFile() {
    Settings& s = core::settings();
    const std::string file = core::appFile("skins/" + s.ActiveSkin);
    auto number = [&](const char* section, const char* key) {
        return core::ReadINI(file, section, key, core::iniLong).toLong();
    };

    const int32_t X = number("NativeRes", "X");
    const int32_t Y = number("NativeRes", "Y");
    // Only scaling needs the native resolution, so its values are not checked when UseScaling is
    // off.
    if (s.UseScaling) {
        if (X <= 0) {
            throw runtime::makeError(runtime::err::kInvalidProcedureCall, "modSkinfo.LoadSkin");
        }
        // Dividing doubles by 0 would give infinity or NaN rather than an error, so the error is
        // thrown by hand.
        if (Y == 0) {
            throw runtime::makeError(runtime::err::kDivisionByZero, "modSkinfo.LoadSkin");
        }
        const double ratio = double(s.ScreenHeight) / double(Y);
        // A negative Y ends here; pow with a negative base and a fractional exponent would give
        // NaN.
        if (ratio < 0) {
            throw runtime::makeError(runtime::err::kInvalidProcedureCall, "modSkinfo.LoadSkin");
        }
        // The small exponent flattens the ratio: a program area twice as high as Y gives about
        // 1.028, an equal one 1.
        s.ScaleFactorY = float(std::pow(ratio, 0.04));
    } else {
        s.ScaleFactorY = 1.0f;
    }

    auto text = [&](const char* section, const char* key) {
        return core::ReadINI(file, section, key, core::iniText).toString();
    };
    s.BGmainmenu = text("BGimages", "mainmenu");
    s.BGplaylist = text("BGimages", "playlist");
    s.BGplaymp3 = text("BGimages", "playmp3");

    for (const ColourKey& c : kColours) {
        s.*c.value = number(c.section, c.key);
    }
    for (const ColourKey& c : kColours) {
        if (c.zeroIsWhite && s.*c.value == 0) {
            s.*c.value = kWhite;
        }
    }

    for (const SkinFont& f : kFonts) {
        const std::string prefix = f.prefix;
        s.*f.name = text("FONTS", (prefix + "fontname").c_str());
        if (!FontExists(s.*f.name)) {
            s.*f.name = kStandInFont;
        }
        s.*f.bold = core::ReadINI(file, "FONTS", prefix + "fontbold", core::iniBoolean).toBoolean();
        s.*f.italic = core::ReadINI(file, "FONTS", prefix + "fontitalic", core::iniBoolean).toBoolean();
        s.*f.size = core::ReadINI(file, "FONTS", prefix + "fontsize", core::iniInteger).toInteger();
    }

    // Runs after the font loop, which would otherwise overwrite the replaced sizes. A display with
    // no row keeps the skin's own sizes, however small.
    if (auto table = FontSizeTable(displayWidth())) {
        replaceSmallSizes(s, *table);
    }
}

// The values of a skin without a file: no pictures, light text on black,
// the stand-in font at the sizes of the display's row of the size table
// (the 800-pixel row for a display the table does not know).
void UseBuiltInSkin() {
    // Sets each field that ReadSkinFile sets, so nothing a failed read left behind survives; a
    // field added there must be added here too.
    Settings& s = core::settings();
    s.ScaleFactorY = 1.0f;
    s.BGmainmenu.clear();
    s.BGplaylist.clear();
    s.BGplaymp3.clear();
    for (const ColourKey& c : kColours) {
        s.*c.value = c.zeroIsWhite ? kWhite : 0;
    }
    // value_or has its argument evaluated even when the display has a row, so the 800 row must
    // stay in the table.
    const FontSizes sizes = FontSizeTable(displayWidth()).value_or(*FontSizeTable(800));
    for (const SkinFont& f : kFonts) {
        s.*f.name = kStandInFont;
        s.*f.bold = false;
        s.*f.italic = false;
        s.*f.size = sizes.*f.tableSize;
    }
}

// Turns a failed read into false so that LoadSkin can go on to its next choice.
bool tryReadSkinFile() {
    try {
        ReadSkinFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<FontSizes> FontSizeTable(int width) {
    switch (width) {
        case 640:
            // The values follow the member order of FontSizes: clock 10, headingbar 13, Listtext
            // 18, Title 20, artist 16.
            return FontSizes{10, 13, 18, 20, 16};
        case 800:
            return FontSizes{12, 15, 20, 22, 18};
        case 1024:
            return FontSizes{14, 17, 22, 24, 20};
        case 1152:
            return FontSizes{16, 19, 24, 28, 24};
        default:
            return std::nullopt;
    }
}

bool FontExists(const std::string& FontName) {
    if (FontName.empty()) {
        return false;
    }
    return runtime::equalsIgnoreCase(ui::suppliedFaceName(FontName), FontName);
}

void LoadSkin() {
    if (!tryReadSkinFile()) {
        ui::MsgBox("Skin Error.  Using Safe Mode Skin", ui::vbOKOnly);
        // Set before the retry because ReadSkinFile takes its file name from here. It stays so
        // afterwards, and SkinFolder points to the safe-mode skin even when the built-in values
        // are used.
        core::settings().ActiveSkin = kSafeModeSkin;
        // One retry only: a broken safe-mode skin must not bring the box up again.
        if (!tryReadSkinFile()) {
            UseBuiltInSkin();
            core::WriteDebugLog(std::string("The safe mode skin ") + kSafeModeSkin +
                                " could not be read either; using the built-in skin values");
        }
    }
    // Whatever skin was read, the screens we draw ourselves follow it.
    ui::look::setPalette(SkinPalette(core::settings()));
}

std::string SkinFolder() {
    const std::string& skin = core::settings().ActiveSkin;
    // A shorter name would make the unsigned size() - 4 wrap round. The last four characters are
    // cut whatever they are: "Zoveze.skn" gives "skins/Zoveze".
    if (skin.size() < 4) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "SkinFolder");
    }
    return core::appFile("skins/" + skin.substr(0, skin.size() - 4));
}

// Throws as SkinFolder does when ActiveSkin is too short.
std::string SkinFile(const std::string& name) {
    return profile::resolveFileName(SkinFolder() + "/" + name).string();
}

}  // namespace layout
