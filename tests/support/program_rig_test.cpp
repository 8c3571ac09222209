// The walks' rig without a display: the installed folder and the waits on
// state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ProgramRig.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::InstalledFolder;

// Runs the same checks for both starting states. The inner block bounds the folder object's life,
// so the check after it sees what destruction leaves behind.
TEST(ProgramRig, AnInstalledFolderIsPastItsFirstRunOrBeforeIt) {
    for (const auto firstRun : {InstalledFolder::FirstRun::over, InstalledFolder::FirstRun::ahead}) {
        std::string runtimeDir;
        {
            const InstalledFolder at(firstRun);
            runtimeDir = at.runtimeDir();
            EXPECT_TRUE(fs::is_symlink(at.path() / "vaskorune"));
            EXPECT_TRUE(fs::is_symlink(at.path() / "dxamp"));
            EXPECT_TRUE(fs::exists(at.path() / "registry.ini")) << "the database server registered itself";
            EXPECT_TRUE(fs::is_directory(at.path() / "skins")) << "the bundled files";
            ASSERT_NE(std::getenv("DRIVOLANTIX_RUNTIME_DIR"), nullptr);
            EXPECT_EQ(std::getenv("DRIVOLANTIX_RUNTIME_DIR"), runtimeDir);
            // Past the first run the Setup value is already stored; before it there is no
            // settings.ini at all, so the settings calls belong to the first branch.
            if (firstRun == InstalledFolder::FirstRun::over) {
                EXPECT_EQ(at.ini("main", "Setup"), "true");
                at.setting("main", "MediaDir", "/media/stick");
                EXPECT_EQ(at.ini("main", "MediaDir"), "/media/stick");
            } else {
                EXPECT_FALSE(fs::exists(at.path() / "settings.ini"));
            }
            // The CRLF has to come back unchanged: neither write nor read may translate line ends.
            at.write("lists/a.m3u", "x\r\n");
            EXPECT_EQ(at.read("lists/a.m3u"), "x\r\n");
        }
        EXPECT_EQ(std::getenv("DRIVOLANTIX_RUNTIME_DIR"), nullptr);
    }
}

TEST(ProgramRig, AWaitEndsWithTheReadingThatHoldsOrTheLastAtItsBound) {
    int readings = 0, seen = 0;
    const auto count = [&] { return ++readings; };
    // The readings go 1, 2, 3 and the wait stops at 3. The observer is also called for the reading
    // that ends the wait, hence three calls.
    EXPECT_EQ(testsupport::readUntil<int>(
                  count, [](int n) { return n == 3; }, 10s, [&](int) { ++seen; }),
              3);
    EXPECT_EQ(seen, 3);
    // The condition never holds, so the 50 ms bound ends the wait. Equality with the counter shows
    // that no reading was taken after the one returned.
    const int last = testsupport::readUntil<int>(
        count, [](int) { return false; }, 50ms);
    EXPECT_EQ(last, readings) << "the last reading";
    EXPECT_FALSE(testsupport::waitUntil([] { return false; }, 30ms));
    // A bound of zero still tests the condition once.
    EXPECT_TRUE(testsupport::waitUntil([] { return true; }, 0ms));
}

TEST(ProgramRig, AControlIsTouchableOnlyWhenShownWithASize) {
    EXPECT_TRUE((testsupport::ControlPlace{10, 10, 5, 5, true}.touchable()));
    EXPECT_FALSE((testsupport::ControlPlace{10, 10, 5, 5, false}.touchable()));
    // Shown, but with a zero in its size, so there is no area to touch.
    EXPECT_FALSE((testsupport::ControlPlace{10, 10, 0, 5, true}.touchable()));
    testsupport::ScreenDriver nowhere(":99999");
    EXPECT_FALSE(nowhere.connected());
    EXPECT_FALSE(nowhere.touch(std::nullopt)) << "nothing to touch";
}
