/*
 * Checks how InstallBundledFiles() fills a program folder from a list of candidate source folders,
 * and that the build's own candidates lead to the data. The calls name sources only, so a
 * ProgramFolder must exist first to be the destination.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/startup/bundledfiles.h"
#include "support/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(BundledFiles, AProgramFolderWithoutTheDefaultSkinGetsItAndKeepsItsOwnFiles) {
    testsupport::ProgramFolder folder;
    folder.write("watermark.gif", "mine");
    const fs::path nowhere = folder.path() / "nowhere";
    EXPECT_FALSE(shell::InstallBundledFiles({nowhere}));
    EXPECT_FALSE(fs::exists(folder.path() / "skins"));

    // A candidate that does not exist is passed over: alone it gives false and creates nothing,
    // but with the assets folder after it the install succeeds.
    ASSERT_TRUE(shell::InstallBundledFiles({nowhere, fs::path(DX_ASSETS_DIR)}));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "skins" / "Zoveze.skn"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "skins" / "Zoveze" / "mainmenu.jpg"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "COMMON" / "XMPICS" / "default.gif"));
    EXPECT_EQ(folder.read("watermark.gif"), "mine") << "nothing is overwritten";
    EXPECT_FALSE(fs::exists(folder.path() / ".gitattributes"));
    EXPECT_FALSE(fs::exists(folder.path() / "skins" / "src")) << "only the skin itself";
}

TEST(BundledFiles, AFolderThatHasTheSkinIsLeftAlone) {
    testsupport::ProgramFolder folder;
    folder.write("skins/Zoveze.skn", "[NativeRes]\nX=640\n");
    // True here means that the skin is present, not that files were copied: watermark.gif stays
    // absent because finding the skin file skips the whole install.
    EXPECT_TRUE(shell::InstallBundledFiles({fs::path(DX_ASSETS_DIR)}));
    EXPECT_EQ(folder.read("skins/Zoveze.skn"), "[NativeRes]\nX=640\n");
    EXPECT_FALSE(fs::exists(folder.path() / "watermark.gif"));
}

TEST(BundledFiles, TheBuildLaysTheSkinOutBesideItsPrograms) {
    // The test programs sit two folders below the build tree, as the front end does.
    EXPECT_TRUE(shell::findBundledData(shell::bundledDataCandidates()).has_value());
}

}  // namespace
