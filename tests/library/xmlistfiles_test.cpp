// The channel list files as the XM menu names them, and the channel rows'
// texts.
#include <gtest/gtest.h>

#include <string>

#include "library/xmlistfiles.h"

namespace {

TEST(XmListFiles, AnyLetterCaseOfTheExtensionIsAList) {
    const std::pair<const char*, bool> cases[] = {
        {"jazz.xcl", true}, {"ROCK.XCL", true}, {"Mix.Xcl", true},    {".xcl", true},
        {"xcl", false},     {"jazzxcl", false}, {"a.xcl.bak", false}, {"a.xc", false},
    };
    for (const auto& [name, list] : cases) {
        EXPECT_EQ(library::isXmListFileName(name), list) << name;
    }
}

TEST(XmListFiles, TheMenuShowsTheNameAndTagsTheFolderPath) {
    const struct {
        const char* file;
        const char* text;
        const char* path;
    } cases[] = {
        {"jazz.xcl", "Jazz", "/prog/Jazz.xcl"},
        {"favorites.xcl", "Favorites", "/prog/Favorites.xcl"},
        // The extension goes only in small letters, once, from the end: the
        // name the editor was given ("a.xcl" is saved as a.xcl.xcl).
        {"ROCK.XCL", "ROCK.XCL", "/prog/ROCK.XCL"},
        {"a.xcl.xcl", "A.xcl", "/prog/A.xcl.xcl"},
        {"a.xc.xcll.xcl", "A.xc.xcll", "/prog/A.xc.xcll.xcl"},
        {"my.xcl.list.xcl", "My.xcl.list", "/prog/My.xcl.list.xcl"},
        {"mix.Xcl", "Mix.Xcl", "/prog/Mix.Xcl"},
        // Blanks go from the text, not from the path.
        {" road.xcl ", "Road", "/prog/ road.xcl "},
        {"9am.xcl", "9am", "/prog/9am.xcl"},
        {"\xc3\xa9t\xc3\xa9.xcl", "\xc3\xa9t\xc3\xa9", "/prog/\xc3\xa9t\xc3\xa9.xcl"},
    };
    for (const auto& c : cases) {
        const library::XmListFileEntry entry = library::xmListFileEntry("/prog/", c.file);
        EXPECT_EQ(entry.text, c.text) << c.file;
        EXPECT_EQ(entry.path, c.path) << c.file;
    }
}

TEST(XmListFiles, ChannelRowsWithAndWithoutTheNumber) {
    EXPECT_EQ(library::xmShortRowText(12, "Jazz", false), "12 - Jazz");
    EXPECT_EQ(library::xmShortRowText(0, "Preview", true), "Preview");
    EXPECT_EQ(library::xmLongRowText(12, "Jazz", "Trio", false), "12 - Jazz - Trio - ");
    EXPECT_EQ(library::xmLongRowText(12, "Jazz", "", true), "Jazz -  - ");
}

}  // namespace
