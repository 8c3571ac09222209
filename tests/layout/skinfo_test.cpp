/*
 * Writes small skin files into a temporary program folder, loads them with layout::LoadSkin and
 * checks what it leaves in the global core::settings(). Those settings are both input and output:
 * the active skin, scaling flag and screen height go in, and colours, fonts, pictures and the
 * scale factor come out. A test therefore builds its fixture first, since the constructor
 * overwrites some settings, then adjusts them and writes the skin, and only then loads. Later
 * tests follow the fallback from a broken skin to Zoveze.skn and on to built-in values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "support/ProgramFolder.h"

namespace {

constexpr int32_t kWhite = 16777215;

// A program folder on a headless display of the given size.
struct SkinFixture {
    // The desktop is built from the loop, and the loop from the clock, so the members below must
    // stay declared in that order.
    explicit SkinFixture(ui::Size display = {800, 480}) : desktop(loop, ui::makeHeadlessBackend(display)) {
        core::Settings& s = core::settings();
        s.ScreenWidth = display.width;
        s.ScreenHeight = display.height;
        s.ActiveSkin = "Test.skn";
    }

    void skin(const std::string& text, const std::string& name = "Test.skn") {
        folder.write("skins/" + name, text);
    }
    // Reads the file again on each call. The returned reference is to a member, so the next call
    // replaces its text.
    const std::string& log() {
        logText = folder.read("debug.log");
        return logText;
    }

    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::ScopedDesktop installed{desktop};
    std::string logText;
};

TEST(LoadSkin, ScaleFactorFollowsTheScreenHeight) {
    struct Case {
        bool scaling;
        int32_t screenHeight;
        const char* nativeRes;
        float expected;
    };
    // The scaled results match (screen height / Y) to the power 0.04: 480 / 600 = 0.8 gives
    // 0.9911, and 768 / 600 = 1.28 gives 1.0099. With scaling off the resolution is not judged, so
    // even X=0 and Y=-3 give 1.0 without a message.
    const Case cases[] = {
        {false, 480, "", 1.0f},
        {false, 480, "[NativeRes]\nX=0\nY=-3\n", 1.0f},
        {true, 480, "[NativeRes]\nX=800\nY=600\n", 0.99111396f},
        {true, 768, "[NativeRes]\nX=800\nY=600\n", 1.0099233f},
        {true, 600, "[NativeRes]\nX=800\nY=600\n", 1.0f},
    };
    for (const Case& c : cases) {
        SkinFixture f;
        // The height must be set after the fixture is built, because its constructor stores the
        // display's height there.
        core::Settings& s = core::settings();
        s.UseScaling = c.scaling;
        s.ScreenHeight = c.screenHeight;
        f.skin(c.nativeRes);
        layout::LoadSkin();
        EXPECT_FLOAT_EQ(s.ScaleFactorY, c.expected) << c.nativeRes;
        EXPECT_EQ(s.ActiveSkin, "Test.skn");
        EXPECT_TRUE(f.folder.messageBox().shown().empty());
    }
}

// Only an exact 0 is replaced by white: the heading bar foreground keeps its 1. Backgrounds and
// the line colour may stay black.
TEST(LoadSkin, TenForegroundColoursCannotBeBlack) {
    SkinFixture f;
    f.skin(
        "[Colors]\nClockForegroundClr=0\nClockBackgroundClr=0\nHeadingBarForegroundClr=1\n"
        "OutlineBoxClr=16106798\n[colors]\nOSKTextClr=0\nLineClr=0\n");
    layout::LoadSkin();
    const core::Settings& s = core::settings();
    EXPECT_EQ(s.ClockForegroundClr, kWhite);
    EXPECT_EQ(s.ClockBackgroundClr, 0);
    EXPECT_EQ(s.HeadingBarForegroundClr, 1);
    EXPECT_EQ(s.OutlineBoxClr, 16106798);
    EXPECT_EQ(s.OSKTextClr, kWhite);
    EXPECT_EQ(s.LineClr, 0);
    // Missing keys read as 0 and follow the same rules.
    for (int32_t v : {s.ListForegroundClr, s.PlayListFolderClr, s.ListTextSelectedClr, s.currentsongclr,
                      s.OSKSelBoxClr, s.ListTitleClr, s.ListTitleSelectedClr}) {
        EXPECT_EQ(v, kWhite);
    }
    for (int32_t v :
         {s.HeadingBarBackgroundClr, s.ListSelectedBackgroundClr, s.OSKBGClr, s.OSKSearchTextClr}) {
        EXPECT_EQ(v, 0);
    }
}

// Sizes below 10 are replaced by a table value that depends on the display and the font's role: on
// 1024 x 768 a title of 8 becomes 24 and a heading of 9 becomes 17, while a clock size of exactly
// 10 is kept.
TEST(LoadSkin, SmallFontSizesComeFromTheTableOnKnownDisplays) {
    const std::string text =
        "[FONTS]\nTitlefontsize=8\nclockfontsize=10\nartistfontsize=-2\nheadingbarfontsize=9\n";
    {
        SkinFixture f({1024, 768});
        f.skin(text);
        layout::LoadSkin();
        const core::Settings& s = core::settings();
        EXPECT_EQ(s.Titlefontsize, 24);
        EXPECT_EQ(s.clockfontsize, 10);
        EXPECT_EQ(s.artistfontsize, 20) << "a negative size is below 10 too";
        EXPECT_EQ(s.headingbarfontsize, 17);
        EXPECT_EQ(s.Listtextfontsize, 22) << "a missing size reads as 0";
    }
    {
        // This display has no row in the table, so small, negative and missing sizes pass through
        // as read.
        SkinFixture f({1280, 720});
        f.skin(text);
        layout::LoadSkin();
        const core::Settings& s = core::settings();
        EXPECT_EQ(s.Titlefontsize, 8);
        EXPECT_EQ(s.clockfontsize, 10);
        EXPECT_EQ(s.artistfontsize, -2);
        EXPECT_EQ(s.Listtextfontsize, 0);
    }
    {
        // The display, not the program area, picks the row.
        SkinFixture f({640, 480});
        // The title's 8 turns into 20 here, not the 24 that a display 1024 wide gave above.
        core::settings().ScreenWidth = 1024;
        f.skin(text);
        layout::LoadSkin();
        EXPECT_EQ(core::settings().Titlefontsize, 20);
    }
}

// Section and key names ignore letter case, but values keep theirs, as Back.JPG shows. Both "true"
// and "1" switch a font style on.
TEST(LoadSkin, NamesMatchInAnyLetterCaseAndMissingFacesBecomeVerdana) {
    SkinFixture f;
    f.skin(
        "[fonts]\nlisttextfontname=dejavu sans\nlisttextfontsize=14\nLISTTEXTFONTBOLD=true\n"
        "Titlefontname=No Such Face Anywhere\nTitlefontitalic=1\n"
        "[bgimages]\nMAINMENU=Back.JPG\n");
    layout::LoadSkin();
    const core::Settings& s = core::settings();
    EXPECT_EQ(s.Listtextfontname, "dejavu sans") << "installed: kept as written";
    EXPECT_EQ(s.Listtextfontsize, 14);
    EXPECT_TRUE(s.Listtextfontbold);
    EXPECT_EQ(s.Titlefontname, "Verdana");
    EXPECT_TRUE(s.Titlefontitalic);
    EXPECT_EQ(s.clockfontname, "Verdana") << "an empty name is never installed";
    EXPECT_EQ(s.BGmainmenu, "Back.JPG");
}

// These names need the DejaVu and Liberation fonts installed on the machine that runs the test.
TEST(FontExists, ComparesTheSuppliedFace) {
    EXPECT_TRUE(layout::FontExists("DejaVu Sans"));
    EXPECT_TRUE(layout::FontExists("LIBERATION SANS"));
    EXPECT_FALSE(layout::FontExists("No Such Face Anywhere"));
    EXPECT_FALSE(layout::FontExists(""));
}

// An absent file is not an error while scaling is off: keys read as empty or 0, then the usual
// colour and font rules apply, and the active skin keeps its name.
TEST(LoadSkin, MissingFileWithoutScalingGivesTheEmptySkin) {
    SkinFixture f;
    core::settings().ActiveSkin = "Nowhere.skn";
    layout::LoadSkin();
    const core::Settings& s = core::settings();
    EXPECT_TRUE(f.folder.messageBox().shown().empty());
    EXPECT_EQ(s.ActiveSkin, "Nowhere.skn");
    EXPECT_TRUE(s.BGmainmenu.empty());
    EXPECT_EQ(s.ClockForegroundClr, kWhite);
    EXPECT_EQ(s.ClockBackgroundClr, 0);
    EXPECT_EQ(s.artistfontname, "Verdana");
    EXPECT_EQ(s.artistfontsize, 18) << "800-pixel display";
    EXPECT_FLOAT_EQ(s.ScaleFactorY, 1.0f);
}

// Y equals the fixture's screen height of 480, so this skin loads with scaling on and gives a
// factor of exactly 1.0.
const char* kSafeSkin =
    "[NativeRes]\nX=800\nY=480\n[BGimages]\nmainmenu=safe.jpg\n[Colors]\nClockBackgroundClr=42\n";

// X=0 breaks the skin only because scaling is on. The loader then switches ActiveSkin to the safe
// mode skin and loads again, so nothing of the broken file, such as broken.jpg, remains.
TEST(LoadSkin, ABrokenSkinShowsOneMessageAndLoadsTheSafeModeSkin) {
    SkinFixture f;
    core::Settings& s = core::settings();
    s.UseScaling = true;
    f.skin("[NativeRes]\nX=0\nY=600\n[BGimages]\nmainmenu=broken.jpg\n");
    f.skin(kSafeSkin, "Zoveze.skn");
    layout::LoadSkin();
    ASSERT_EQ(f.folder.messageBox().shown().size(), 1u);
    EXPECT_EQ(f.folder.messageBox().shown()[0].prompt, "Skin Error.  Using Safe Mode Skin");
    EXPECT_EQ(f.folder.messageBox().shown()[0].style, ui::vbOKOnly);
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_EQ(s.BGmainmenu, "safe.jpg");
    EXPECT_EQ(s.ClockBackgroundClr, 42);
    EXPECT_FLOAT_EQ(s.ScaleFactorY, 1.0f);
    EXPECT_EQ(f.log().find("skin"), std::string::npos) << "nothing logged";
}

// Here the skin that fails is already the fallback, its Y being absent. Values that could be read,
// half.jpg and 42, are dropped too, and unlike the first fallback this one is logged.
TEST(LoadSkin, ABrokenSafeModeSkinEndsInTheBuiltInValues) {
    SkinFixture f({1280, 720});
    core::Settings& s = core::settings();
    s.UseScaling = true;
    s.ActiveSkin = "Zoveze.skn";
    f.skin("[NativeRes]\nX=800\n[BGimages]\nmainmenu=half.jpg\n[Colors]\nClockBackgroundClr=42\n",
           "Zoveze.skn");
    layout::LoadSkin();
    EXPECT_EQ(f.folder.messageBox().shown().size(), 1u) << "asked once, retried once";
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_TRUE(s.BGmainmenu.empty());
    EXPECT_EQ(s.ClockBackgroundClr, 0);
    EXPECT_EQ(s.ClockForegroundClr, kWhite);
    EXPECT_EQ(s.Titlefontname, "Verdana");
    // An ordinary load on this display would have left a missing size at 0; the built-in values
    // fill it in.
    EXPECT_EQ(s.Titlefontsize, 22) << "the 800-pixel row where the table has none";
    EXPECT_FLOAT_EQ(s.ScaleFactorY, 1.0f);
    EXPECT_NE(f.log().find("safe mode skin Zoveze.skn could not be read"), std::string::npos);
}

TEST(LoadSkin, TheShippedDefaultSkinReadsCleanly) {
    SkinFixture f;
    core::Settings& s = core::settings();
    s.UseScaling = true;
    s.ActiveSkin = "Zoveze.skn";
    // LoadSkin reads from the program folder, so the shipped file is copied there first. Scaling
    // is on to have its native resolution checked as well.
    std::filesystem::create_directories(f.folder.path() / "skins");
    std::filesystem::copy_file(std::filesystem::path(DX_ASSETS_DIR) / "skins" / "Zoveze.skn",
                               f.folder.path() / "skins" / "Zoveze.skn");
    layout::LoadSkin();
    EXPECT_TRUE(f.folder.messageBox().shown().empty());
    EXPECT_FLOAT_EQ(s.ScaleFactorY, 1.0f) << "made for 800 x 480";
    EXPECT_EQ(s.BGmainmenu, "mainmenu.jpg");
    EXPECT_EQ(s.ClockForegroundClr, 14734537);
    EXPECT_EQ(s.OutlineBoxClr, 16106798);
    EXPECT_EQ(s.ListTextSelectedClr, kWhite);
    // Every face it names is installed by the project's packages.
    EXPECT_EQ(s.clockfontname, "DejaVu Sans");
    EXPECT_EQ(s.Listtextfontname, "Liberation Sans");
    EXPECT_EQ(s.artistfontname, "Liberation Sans");
    EXPECT_EQ(s.Titlefontsize, 22);
    EXPECT_TRUE(s.Titlefontbold);
    // The pictures are looked up in the assets folder because only the .skn file was copied.
    for (const char* picture : {"mainmenu.jpg", "playlist.jpg", "playmp3.jpg", "loading.jpg", "quit.gif",
                                "cpl.jpg", "arrowup.gif", "arrowdown.gif", "settings.jpg"}) {
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(DX_ASSETS_DIR) / "skins" / "Zoveze" / picture))
            << picture;
    }
}

// Night.skn gives skins/Night, and SkinFile appends the picture's name to that folder. A bare
// three-letter name has no extension to remove and raises an error instead of yielding a folder.
TEST(SkinFolder, IsTheSkinNameWithoutItsExtension) {
    testsupport::ProgramFolder folder;
    core::settings().ActiveSkin = "Night.skn";
    EXPECT_EQ(layout::SkinFolder(), (folder.path() / "skins" / "Night").string());
    EXPECT_EQ(layout::SkinFile("quit.gif"), (folder.path() / "skins" / "Night" / "quit.gif").string());
    core::settings().ActiveSkin = "abc";
    EXPECT_THROW(layout::SkinFolder(), runtime::Error);
}

}  // namespace
