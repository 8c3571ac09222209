/*
 * Checks how a GPS skin file is chosen and how its records are read into a GPSSkin. SkinFolders
 * sets up the paths and screen size, and its load() writes the text to the skin folder and runs
 * the loader on a skin passed in. A record is known by the first character of its line, and its
 * fields update the given skin, so values that are absent or bad leave the earlier ones in place.
 * The log shows which conditions are reported and which pass in silence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "navigation/gps/GPSSkinFile.h"
#include "support/ProgramFolder.h"

namespace {

using navigation::GPSPictureSet;
using navigation::GPSSkin;

// A program folder with an active skin folder "skins/Night" and the common
// GPS pictures; the screen is 1280 x 720.
struct SkinFolders {
    // Has to stay ahead of context, whose initialiser calls folder.path(); members are initialised
    // in the order of their declaration.
    testsupport::ProgramFolder folder;
    navigation::GPSSkinContext context{folder.path() / "skins" / "Night", folder.path(), 1280, 720};

    // A log that was never written reads as empty, so a test for silence is a plain comparison.
    std::string log() const {
        return std::filesystem::exists(folder.path() / "debug.log") ? folder.read("debug.log") : "";
    }
    // The skin is taken by value: the loader changes the copy, and a caller can still compare with
    // the one it passed in.
    GPSSkin load(const std::string& text, GPSSkin skin = {}) const {
        folder.write("skins/Night/GPSMain.isn", text);
        navigation::LoadGPSSkin(skin, context.skinFolder / "GPSMain.isn", context);
        return skin;
    }
};

TEST(GPSSkinFile, ReadsEachRecord) {
    SkinFolders f;
    // One picture lies in the skin folder and one in the common folder, so both places are
    // searched. The file is spelled differently from the record, so the match must ignore case.
    f.folder.write("skins/Night/gpsbar_off.JPG", "x");
    f.folder.write("Common/GpsPics/gpsbar_on.jpg", "x");
    const GPSSkin skin = f.load(
        "/ native 800 x 480, a comment whatever follows: B,1,1,1,1,QUIT\r\n"
        "\r\n"
        "N,800,480\r\n"
        "G,noaudiodestoff,GPSBAR_OFF.jpg\r\n"
        "G,NOAUDIODESTON,gpsbar_on.jpg\r\n"
        "G,AUDIOEXTON,missing.jpg\r\n"
        "G,SOMETHING,gpsbar_on.jpg\r\n"
        "S, 10 ,400,600.5,14, Arial Narrow ,TRUE,0, unused \r\n"
        "B,0,400,99.5,480,Back\r\n"
        "BUTTON,100,400,200,480,QUIT\r\n"
        "A,0,0,800,380,standard\r\n"
        "A,0,0,500,380,Music\r\n"
        "A,1,1,1,1,MUSIC\r\n"
        "A,9,9,9,9,other\r\n"
        "L,700,10,12,Tahoma,255,false,1,Speed\r\n"
        "L,5,5,5,x,5,1,1,ALTITUDE\r\n"
        " B,0,0,800,480,blank first\r\n"
        "b,0,0,800,480,lower case letter\r\n"
        "x,0,0\n");
    // The scale is screen size over native size: 1280 / 800 = 1.6 and 720 / 480 = 1.5.
    EXPECT_FLOAT_EQ(skin.GPSScaleX, 1.6f);
    EXPECT_FLOAT_EQ(skin.GPSScaleY, 1.5f);
    EXPECT_EQ(skin.picture(GPSPictureSet::NOAUDIODESTOFF),
              (f.context.skinFolder / "gpsbar_off.JPG").string());
    EXPECT_EQ(skin.picture(GPSPictureSet::NOAUDIODESTON),
              (f.folder.path() / "Common/GpsPics/gpsbar_on.jpg").string());
    // A named picture that is found nowhere gives an empty path, the same as one with no record at
    // all, and the empty log below shows that neither is reported.
    EXPECT_EQ(skin.picture(GPSPictureSet::AUDIOEXTON), "");
    EXPECT_EQ(skin.picture(GPSPictureSet::AUDIODESTON), "");

    const auto& s = skin.ScrollerStyle;
    // Blanks around a field are cut off, but the one inside "Arial Narrow" stays. 600.5 becomes
    // 600, while the button's 99.5 below becomes 100: a half is rounded to the even neighbour.
    EXPECT_EQ(std::tie(s.x, s.y, s.width, s.fontSize, s.fontName, s.bold, s.italic),
              std::make_tuple(10, 400, 600, 14, std::string("Arial Narrow"), true, false));
    // "BUTTON" counts because its first character is B. The line with a leading blank and the one
    // with a small b are passed over, as is the comment that contains a button record.
    ASSERT_EQ(skin.GPSButtons.size(), 2u);
    const auto& b = skin.GPSButtons[0];
    EXPECT_EQ(std::tie(b.x, b.y, b.width, b.height, b.name),
              std::make_tuple(0, 400, 100, 480, std::string("Back")));
    EXPECT_EQ(skin.GPSButtons[1].name, "QUIT");
    EXPECT_EQ(skin.NavAreaStandard.width, 800);
    // Layout names in any case: the later record wins.
    EXPECT_EQ(std::tie(skin.NavAreaMusic.x, skin.NavAreaMusic.width), std::make_tuple(1, 1));
    const auto& l = skin.labelStyles.lbGPSSpeed;
    EXPECT_EQ(std::tie(l.x, l.y, l.fontSize, l.fontName, l.colour, l.bold, l.italic),
              std::make_tuple(700, 10, 12, std::string("Tahoma"), 255, false, true));
    EXPECT_EQ(skin.labelStyles.lbGPSStatus.x, 0);
    EXPECT_EQ(f.log(), "");
}

TEST(GPSSkinFile, ABadFieldKeepsTheOldValueAndTheLineGoesOn) {
    SkinFolders f;
    // Each value set here differs from the default, so a field that keeps it can be told from one
    // that was reset. The button and the picture are there to be cleared.
    GPSSkin before;
    before.ScrollerStyle.x = 7;
    before.ScrollerStyle.fontName = "Old";
    before.NavAreaStandard.height = 99;
    before.GPSScaleX = 2;
    before.GPSScaleY = 3;
    before.GPSButtons.push_back({});
    before.GPSButtonPics[0] = "/old.jpg";
    const GPSSkin skin = f.load(
        "S,abc,5\r\n"
        "A,1,,3,,STANDARD\r\n"
        "N,0,240\r\n"
        "B,1,x\r\n"
        "L,1,2,3\r\n",
        before);
    // "abc" is no number, so x stays 7, yet the 5 after it is still read. The font name is beyond
    // the end of the line and keeps its value.
    EXPECT_EQ(std::tie(skin.ScrollerStyle.x, skin.ScrollerStyle.y, skin.ScrollerStyle.fontName),
              std::make_tuple(7, 5, std::string("Old")));
    // Empty fields count as bad ones: "1,,3," sets x and width and leaves the height at 99.
    EXPECT_EQ(std::tie(skin.NavAreaStandard.x, skin.NavAreaStandard.width, skin.NavAreaStandard.height),
              std::make_tuple(1, 3, 99));
    EXPECT_FLOAT_EQ(skin.GPSScaleX, 2);  // a zero native width is ignored
    EXPECT_FLOAT_EQ(skin.GPSScaleY, 3);
    // A second load clears only the pictures and the buttons.
    ASSERT_EQ(skin.GPSButtons.size(), 1u);
    // The only button is the new one. A record with a bad second number and no further fields
    // still adds a button.
    EXPECT_EQ(skin.GPSButtons[0].x, 1);
    EXPECT_EQ(skin.picture(GPSPictureSet::AUDIODESTON), "");
    EXPECT_EQ(f.log(), "");
}

// Without an N record there is nothing to divide by, so both scales become 1 and the log tells
// why.
TEST(GPSSkinFile, NoNativeSizeScalesByOneAndSaysSo) {
    SkinFolders f;
    const GPSSkin skin = f.load("B,0,0,100,100,QUIT\r\n");
    EXPECT_FLOAT_EQ(skin.GPSScaleX, 1);
    EXPECT_FLOAT_EQ(skin.GPSScaleY, 1);
    EXPECT_NE(f.log().find("gives no native resolution: using scale 1"), std::string::npos);
}

TEST(GPSSkinFile, ChoosesTheSkinsFileThenTheDefault) {
    SkinFolders f;
    // Neither file exists yet, so there is no choice, and the log names both the search and its
    // failure.
    EXPECT_FALSE(navigation::ChooseGPSSkinFile(f.context));
    const std::string log = f.log();
    EXPECT_NE(log.find("Searching for APP.PATH\\COMMON\\GPSPICS\\DEFAULT.isn\r\n"), std::string::npos);
    EXPECT_NE(log.find("Could not use default GPS skin.. Default GPS skin missing\r\n"), std::string::npos);

    // Removes the log so that the next check sees the lines of the next call alone.
    std::filesystem::remove(f.folder.path() / "debug.log");
    f.folder.write("common/gpspics/default.ISN", "N,800,480\r\n");
    // The default is found in any case and returned as it is spelled on disk.
    EXPECT_EQ(navigation::ChooseGPSSkinFile(f.context), f.folder.path() / "common/gpspics/default.ISN");
    const std::string fallback = f.log();
    EXPECT_NE(fallback.find("Current skin does not contain GPS information. Using Default GPS skin"),
              std::string::npos);
    // A single line means that the search message of the failed case above is not written when the
    // default is found.
    EXPECT_EQ(std::count(fallback.begin(), fallback.end(), '\n'), 1);

    std::filesystem::remove(f.folder.path() / "debug.log");
    f.folder.write("skins/Night/gpsmain.isn", "N,800,480\r\n");
    // The default still exists at this point, so this shows that the skin's own file comes first.
    // That is the normal case and logs nothing.
    EXPECT_EQ(navigation::ChooseGPSSkinFile(f.context), f.context.skinFolder / "gpsmain.isn");
    EXPECT_EQ(f.log(), "");
}

}  // namespace
