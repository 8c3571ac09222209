/*
 * Runs the front end inside the test process without a real screen and judges it by the shared
 * settings store and the files in a throwaway program folder, which must outlive the checks
 * because its destructor resets that store.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings.h"
#include "shell/startup.h"
#include "support/ProgramFolder.h"

namespace {

TEST(Startup, HeadlessStartShowsTheSkinnedMainMenuAndEndsCleanly) {
    testsupport::ProgramFolder folder;
    shell::Options options;
    options.programFolder = folder.path();
    options.headless = true;
    EXPECT_EQ(shell::RunFrontEnd(options), 0);
    const core::Settings& s = core::settings();
    EXPECT_EQ(s.CurrentForm, "drivolantix");
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "skins" / "Zoveze.skn")) << "the bundled skin";
    EXPECT_EQ(s.BGmainmenu, "mainmenu.jpg");
    EXPECT_TRUE(s.ArrowUpPic.hasBitmap()) << "the menu was laid out";
    EXPECT_TRUE(folder.messageBox().shown().empty());
    EXPECT_EQ(s.ScreenWidth, 800) << "the whole (headless) screen, appsize 0";
    EXPECT_EQ(s.ScreenHeightTwips, 480 * 15);
    EXPECT_EQ(s.TwipsPerPixelX.toDouble(), 15.0);
    // A missing file also reads as an empty string, so these two checks cover both existence and
    // content.
    EXPECT_FALSE(folder.read("settings.ini").empty());
    EXPECT_FALSE(folder.read("kb.ini").empty());
}

TEST(Startup, ProgramAreaFollowsTheAppSizeSetting) {
    testsupport::ProgramFolder folder;
    // Has to be in place before the run. 640 by 400 differs from the 800 by 480 of a start without
    // this file, so an ignored setting would show.
    folder.write("settings.ini", "[main]\r\nappsize=6\r\nAppSizeCustomX=640\r\nAppSizeCustomY=400\r\n");
    shell::Options options;
    options.programFolder = folder.path();
    options.headless = true;
    shell::RunFrontEnd(options);
    EXPECT_EQ(core::settings().ScreenWidth, 640);
    EXPECT_EQ(core::settings().ScreenHeight, 400);
}

}  // namespace
