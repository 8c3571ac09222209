// Files of the program folder by name, whatever the letter case on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "support/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AppFile, NamesTheFileOnDiskInAnyLetterCase) {
    testsupport::TempDir dir;
    core::ScopedAppPath installed(dir.path());
    fs::create_directories(dir.path() / "Skins" / "Night");
    std::ofstream(dir.path() / "Apps.lst") << "x";
    std::ofstream(dir.path() / "Skins" / "Night.SKN") << "x";
    std::ofstream(dir.path() / "kb.ini") << "x";
    struct Case {
        const char* asked;
        const char* found;  // below the program folder
    };
    const Case cases[] = {
        {"apps.lst", "Apps.lst"},
        {"kb.ini", "kb.ini"},
        {"skins/night.skn", "Skins/Night.SKN"},
        {"skins/night/none.gif", "Skins/Night/none.gif"},  // missing: the folders found, the name as asked
        {"dx_audio.m3u", "dx_audio.m3u"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::appFile(c.asked), (dir.path() / c.found).string()) << c.asked;
    }
}

}  // namespace
