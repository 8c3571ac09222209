// The folder and extension rules of tab 1.
#include <gtest/gtest.h>

#include "platform/drives/SimDrives.h"
#include "settingsui/host/paths.h"

namespace {

// A mount point counts with or without a trailing slash, and "/" counts although the test adds
// just /media/usb0. A folder below a mount point, a parent of one and an empty path do not.
TEST(SettingsPaths, DriveRootsAreTheMountPoints) {
    drives::SimDrives sim;
    // Declared after sim, so it is taken out before sim is destroyed.
    drives::ScopedSystem installed{sim};
    sim.add("/media/usb0", drives::DriveType::Removable);
    for (const char* root : {"/", "/media/usb0", "/media/usb0/"}) {
        EXPECT_TRUE(settingsui::isDriveRoot(root)) << root;
    }
    for (const char* folder : {"/media/usb0/Music", "/media", ""}) {
        EXPECT_FALSE(settingsui::isDriveRoot(folder)) << folder;
    }
}

// Blanks around the text and one leading dot go, and the rest is put in upper case: "..ogg" keeps
// its second dot. The checks come after that, so "." is refused as empty and ".Wma" as already
// listed. Each refusal must also give a reason.
TEST(SettingsPaths, ATypedExtensionIsCleanedOrRefused) {
    const std::vector<std::string> listed{"MP3", "WMA"};
    struct Case {
        const char* typed;
        const char* kept;  // nullptr: refused
    };
    const Case cases[] = {
        {"ogg", "OGG"},   {" .flac ", "FLAC"}, {".m4a", "M4A"},   {"", nullptr},
        {"  ", nullptr},  {".", nullptr},      {"..ogg", ".OGG"}, {"a:b", nullptr},
        {"a|b", nullptr}, {"a b", nullptr},    {"mp3", nullptr},  {".Wma", nullptr},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto got = settingsui::acceptedExtension(c.typed, listed, why);
        if (c.kept == nullptr) {
            EXPECT_FALSE(got) << c.typed;
            EXPECT_FALSE(why.empty()) << c.typed;
        } else {
            EXPECT_EQ(got.value_or("refused"), c.kept) << c.typed;
        }
    }
}

// Separators go with the entry at the start, middle or end, and case is ignored. Only one match is
// removed, so MP3:MP3 leaves MP3; an unknown entry changes nothing.
TEST(SettingsPaths, RemovingAnEntryKeepsACleanList) {
    struct Case {
        const char* joined;
        const char* entry;
        const char* left;
    };
    const Case cases[] = {
        {"MP3:WMA:OGG", "WMA", "MP3:OGG"},
        {"MP3:WMA:OGG", "OGG", "MP3:WMA"},
        {"MP3:WMA:OGG", "MP3", "WMA:OGG"},
        {"MP3:WMA:OGG", "ogg", "MP3:WMA"},
        {"MP3", "MP3", ""},
        {"MP3:WMA", "FLAC", "MP3:WMA"},
        {"MP3:MP3", "MP3", "MP3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsui::removeExtensionEntry(c.joined, c.entry), c.left)
            << c.joined << " - " << c.entry;
    }
}

}  // namespace
