/*
 * Checks how a channel number is turned into the path of a logo file. A fake channel table
 * supplies name and category, and a test program folder holds the logos and debug.log. The lookup
 * is judged by the path it returns and by what it logs. Lookup cases build their own fixture, so
 * files written for one are not meant for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/settings.h"
#include "radio/xmlogo.h"
#include "shell/screens/XMChannelInfo.h"
#include "support/ProgramFolder.h"

namespace {

// A table with one channel, 7, named and filed as the test says.
struct OneChannel : shell::XMChannelInfo {
    std::string name, category;
    core::XMChannel channel(int16_t ch) const override {
        // Only channel 7 is filled in; other numbers get a default-built record.
        core::XMChannel c;
        if (ch == 7) {
            c.ChanName = name;
            c.ChanCategory = category;
            c.ChanValid = true;
        }
        return c;
    }
};

struct LogoFixture {
    testsupport::ProgramFolder folder;
    OneChannel table;
    // Must stay below `table`: the scope refers to it, and members are destroyed in reverse order,
    // so the scope ends before the table does.
    runtime::Installed<shell::XMChannelInfo>::Scope installed{table};

    // Logos as copied from Windows: the folders and names in any case.
    void logo(const std::string& file) const { folder.write("Common/XMPics/" + file, "x"); }
    // The file is read only if it exists, so a lookup that logged nothing does not fail here.
    std::string log() const {
        return std::filesystem::exists(folder.path() / "debug.log") ? folder.read("debug.log") : "";
    }
    std::string path(const std::string& file) const { return folder.file("Common/XMPics/" + file); }
};

TEST(XMLogo, StemsDropMarksOnceInOrder) {
    struct Case {
        const char* name;
        const char* stem;
    };
    // A mark is tried once at most. In Rock_xl_sp the sp goes, but the xl it uncovers stays; in
    // SP_CM_XL_Jazz only the leading sp goes. A mark needs its underscore: "xl" stays whole, while
    // "_XL" leaves nothing.
    const Case cases[] = {
        {"The Hit List!", "the_hit_list"},
        {"Kid's Choice!", "kids_choice"},
        {"Rock_XL", "rock"},
        {"XL_Rock_CM", "rock"},
        {"Rock_xl_sp", "rock_xl"},
        {"SP_CM_XL_Jazz", "cm_xl_jazz"},
        {"xl", "xl"},
        {"_XL", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(radio::XMLogoStem(c.name), c.stem) << c.name;
    }
}

TEST(XMLogo, FindsTheFirstKindInAnyLetterCaseElseTheDefault) {
    struct Case {
        const char* name;
        const char* category;
        std::vector<const char*> files;
        const char* expected;  // a file of the logo folder; "" for none
        bool logged;
    };
    // A .gif wins over a .bmp even when the .bmp was written first. The category Traffic-Weather,
    // in exactly that letter case, looks for a file of its own name and tries neither the
    // channel's name nor the default, so metro.jpg is ignored. Jazz logs its miss when the default
    // steps in, but not when there are no files at all.
    const Case cases[] = {
        {"Hits 1", "Pop", {"hits_1.png", "default.gif"}, "hits_1.png", false},
        {"Hits 1", "Pop", {"HITS_1.BMP", "Hits_1.GIF"}, "Hits_1.GIF", false},
        {"Rock_XL", "Rock", {"rock.jpg", "rock_xl.jpg"}, "rock.jpg", false},
        {"Jazz", "Jazz", {"Default.GIF"}, "Default.GIF", true},
        {"Jazz", "Jazz", {}, "", false},
        {"", "Pop", {"default.gif"}, "default.gif", false},
        {"Metro", "Traffic-Weather", {"Traffic-Weather.png", "metro.jpg"}, "Traffic-Weather.png", false},
        {"Metro", "Traffic-Weather", {"metro.jpg", "default.gif"}, "", false},
        {"Metro", "traffic-weather", {"metro.jpg"}, "metro.jpg", false},
        // Receiver names that would leave the folder or name it find no own logo.
        {"AC/DC", "Rock", {"ac/dc.jpg", "default.gif"}, "default.gif", true},
        {"..", "Rock", {"...jpg", "default.gif"}, "default.gif", true},
        {"a\\b", "Rock", {"a\\b.jpg", "default.gif"}, "default.gif", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.category);
        LogoFixture f;
        f.table.name = c.name;
        f.table.category = c.category;
        // The files for the refused names are written too, such as "...jpg" for the name "..", so
        // a default result shows that the name was refused, not that its file was absent.
        for (const char* file : c.files) {
            f.logo(file);
        }
        // A row with no expected file is compared with an empty path, not with the path of the
        // logo folder.
        EXPECT_EQ(radio::GetXMLogo(7), *c.expected ? f.path(c.expected) : "");
        EXPECT_EQ(f.log().find("unable to find xm logo: \\COMMON\\XMPICS\\" + radio::XMLogoStem(c.name) +
                               ".jpg/.gif/.png/.bmp") != std::string::npos,
                  c.logged)
            << f.log();
    }
}

TEST(XMLogo, AChannelOutsideTheTableGivesTheDefaultPathAndALogLine) {
    for (const int32_t ch : {-1, 256, 32767}) {
        SCOPED_TRACE(ch);
        LogoFixture f;
        f.logo("default.gif");
        EXPECT_EQ(radio::GetXMLogo(ch), f.path("default.gif"));
        EXPECT_NE(f.log().find("Error occured in mdlXMShared.GetXMLogo()   : Subscript out of range"),
                  std::string::npos)
            << f.log();
        // The range error ends in the log and must not reach the user as a message box.
        EXPECT_TRUE(f.folder.messageBox().shown().empty());
    }
}

}  // namespace
