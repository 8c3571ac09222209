/*
 * Checks that key assignments from kb.ini and keys.ini reach the shared settings object. Keyboard
 * codes must be 16-bit numbers and are held as text, with "0" for a value that does not convert,
 * whereas remote codes stay as text and turn empty when missing. The tests load repeatedly into
 * the same object, so a load must also replace what an earlier one left.
 */
#include <gtest/gtest.h>

#include "core/defaultfiles.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "support/ProgramFolder.h"

using core::settings;

TEST(KeyMaps, DefaultKeyboardFileLoads) {
    testsupport::ProgramFolder folder;
    core::MakeKBFile();
    core::LoadKeyboardKeys();
    const core::Settings& s = settings();
    EXPECT_EQ(s.kbUp, "38");
    EXPECT_EQ(s.kbDown, "40");
    EXPECT_EQ(s.kbBack, "37");
    EXPECT_EQ(s.kbForward, "39");
    EXPECT_EQ(s.kbOk, "13");
    EXPECT_EQ(s.kbQuit, "27");
    EXPECT_EQ(s.kbVdown, "68");  // written "vdown", read "Vdown"
    EXPECT_EQ(s.kbpageup, "33");
    EXPECT_EQ(s.kbpagedown, "34");
    EXPECT_EQ(s.kbSearch, "0");
    EXPECT_EQ(s.kbStartvis, "0");
    EXPECT_EQ(s.kbPlay, "0");
}

TEST(KeyMaps, KeyboardValuesThatAreNotA16BitNumberLoadAsZero) {
    testsupport::ProgramFolder folder;
    // 70000 is numeric but above 32767. The valid kbpageup after the bad entry shows that one
    // failure does not stop the rest.
    for (const char* bad : {"abc", "70000", ""}) {
        folder.write("kb.ini", std::string("[keyboard]\r\nok=") + bad + "\r\nkbpageup=33\r\n");
        core::LoadKeyboardKeys();
        EXPECT_EQ(settings().kbOk, "0") << bad;
        EXPECT_EQ(settings().kbpageup, "33");
    }
}

TEST(KeyMaps, RemoteCodesAreKeptAsStoredAndEmptyWhenMissing) {
    testsupport::ProgramFolder folder;
    // Blanks around 12 are dropped, but the leading zeros of 00A1B2 must stay.
    folder.write("keys.ini", "[remote_keys]\r\nPLAY=00A1B2\r\nok=  12 \r\nShowGPS=x\r\n");
    core::LoadRemoteKeys();
    EXPECT_EQ(settings().irPlay, "00A1B2");
    EXPECT_EQ(settings().irOk, "12");
    EXPECT_EQ(settings().irShowGPS, "x");
    std::filesystem::remove(folder.path() / "keys.ini");
    core::LoadRemoteKeys();
    EXPECT_EQ(settings().irPlay, "");
    EXPECT_EQ(settings().irOk, "");
}
