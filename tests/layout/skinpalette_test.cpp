// The palette of the screens we draw ourselves follows the skin each time
// one is loaded, the default skin's colours standing in for any it omits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Palette.h"
#include "support/ProgramFolder.h"

namespace {

using ui::Color;
using ui::look::Palette;

std::string hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red(), c.green(), c.blue());
    return text;
}

void expectPalette(const Palette& got, const Palette& want) {
    const std::pair<const char*, Color Palette::*> slots[] = {
        {"background", &Palette::background},
        {"surface", &Palette::surface},
        {"field", &Palette::field},
        {"text", &Palette::text},
        {"dimText", &Palette::dimText},
        {"edge", &Palette::edge},
        {"accent", &Palette::accent},
        {"selection", &Palette::selection},
        {"selectionText", &Palette::selectionText},
    };
    for (const auto& [name, slot] : slots) {
        EXPECT_EQ(hex(got.*slot), hex(want.*slot)) << name;
    }
}

// What a skin's [Colors] key holds for a colour: red + 256 green + 65536 blue.
std::string ole(int r, int g, int b) {
    return std::to_string(r + 256 * g + 65536 * b);
}

TEST(SkinPalette, FollowsEachSkinLoadedAndTakesTheDefaultsForWhatOneLeavesOut) {
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop(loop, ui::makeHeadlessBackend({800, 480}));
    ui::ScopedDesktop installed{desktop};
    struct RestorePalette {
        ~RestorePalette() { ui::look::setPalette(ui::look::kDefaultPalette); }
    } restore;

    std::filesystem::create_directories(folder.path() / "skins");
    std::filesystem::copy_file(std::filesystem::path(DX_ASSETS_DIR) / "skins" / "Zoveze.skn",
                               folder.path() / "skins" / "Zoveze.skn");
    folder.write("skins/Night.skn",
                 "[Colors]\nClockBackgroundClr=" + ole(0, 0, 8) + "\nHeadingBarBackgroundClr=" +
                     ole(8, 8, 16) + "\nListForegroundClr=" + ole(200, 40, 40) +
                     "\nListSelectedBackgroundClr=" + ole(90, 0, 0) + "\nOutlineBoxClr=" + ole(255, 80, 60) +
                     "\nListTextSelectedClr=" + ole(255, 200, 200) + "\nLineClr=" + ole(40, 16, 16) +
                     "\nOSKBGClr=" + ole(4, 4, 10) + "\nListTitleClr=" + ole(150, 60, 60) + "\n");
    // Only the accent and the list text; the rest read as 0.
    folder.write("skins/Sparse.skn", "[Colors]\nOutlineBoxClr=" + ole(250, 180, 0) +
                                         "\nListForegroundClr=" + ole(230, 230, 200) + "\n");

    Palette d = ui::look::kDefaultPalette;
    Palette sparse = d;
    sparse.accent = Color(250, 180, 0);
    sparse.text = Color(230, 230, 200);
    // The loader makes a missing text colour white.
    sparse.dimText = Color::white();
    const struct Case {
        const char* skin;
        Palette expected;
    } cases[] = {
        // The constant and the shipped skin must not drift apart.
        {"Zoveze.skn", d},
        {"Night.skn",
         {Color(0, 0, 8), Color(8, 8, 16), Color(4, 4, 10), Color(200, 40, 40), Color(150, 60, 60),
          Color(40, 16, 16), Color(255, 80, 60), Color(90, 0, 0), Color(255, 200, 200)}},
        {"Sparse.skn", sparse},
        // Back to the day skin after the night one.
        {"Zoveze.skn", d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        core::settings().ActiveSkin = c.skin;
        layout::LoadSkin();
        ASSERT_TRUE(folder.messageBox().shown().empty()) << "the skin reads cleanly";
        expectPalette(ui::look::palette(), c.expected);
    }
}

}  // namespace
