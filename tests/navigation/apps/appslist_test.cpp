/*
 * Checks the bar-separated application list at three levels: one line, a whole text and the file
 * on disk. A line holds name, command line, bar corner and two maximise settings, and the same
 * text is read by a strict and a tolerant rule whose results differ on purpose. The text-level
 * functions take strings and return strings or records, so those tests need no disk. The file
 * tests build a ProgramFolder first, because the path of the list and the log that is read back
 * both belong to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "navigation/apps/AppsList.h"
#include "support/ProgramFolder.h"

namespace {

using navigation::ExtAppLine;

// The corner is read as a number and falls back to 0 outside its range: "02" gives 2, "3.4" gives
// 3, while 9, -1 and "top" give 0. A flag is on for "true" in any case or for "1"; "yes", an empty
// field and a missing field all leave it off.
TEST(AppsList, StartSettingsOfALine) {
    const struct {
        const char* line;
        int corner;
        bool maximise, force;
    } cases[] = {
        {"N|/usr/bin/xclock|2|True|False", 2, true, false},
        {"N|/usr/bin/xclock|02|true|TRUE", 2, true, true},
        {"N|/usr/bin/xclock|3.4|1|0", 3, true, false},
        {"N|/usr/bin/xclock|9|yes|", 0, false, false},
        {"N|/usr/bin/xclock|-1|False|True", 0, false, true},
        {"N|/usr/bin/xclock|top", 0, false, false},
    };
    for (const auto& c : cases) {
        const auto s = navigation::ExtAppStartOf(c.line);
        // The rows share one name and command line, so these are compared with constants and the
        // table holds just what varies.
        EXPECT_EQ(std::tie(s.name, s.commandLine),
                  std::make_tuple(std::string("N"), std::string("/usr/bin/xclock")));
        EXPECT_EQ(std::tie(s.barCorner, s.maximise, s.forceMaximise), std::tie(c.corner, c.maximise, c.force))
            << c.line;
    }
}

// The settings page lists a line by the strict rule, the media library's
// application list by the tolerant one; the same lines read by both.
TEST(AppsList, TheStrictAndTheTolerantRuleOnTheSameLines) {
    // An empty optional means the rule makes no entry of the line, which differs from an entry
    // whose fields are empty. The line " " shows it: the tolerant rule keeps it with a blank as
    // its name, and drops only the line with nothing in it.
    const struct {
        std::string_view line;
        std::optional<ExtAppLine> strict;
        std::optional<ExtAppLine> tolerant;
        std::string tag;  // the library row's, when tolerated
    } cases[] = {
        {"Navit|/usr/bin/navit --fullscreen|2|True|False",
         ExtAppLine{"Navit", "/usr/bin/navit --fullscreen", "2", "True", "False"},
         ExtAppLine{"Navit", "/usr/bin/navit --fullscreen", "2", "True", "False"},
         "/usr/bin/navit --fullscreen|2|True|False"},
        // Missing fields: no entry of the page's, empty fields of the library's.
        {"Calc|/usr/bin/calc", std::nullopt, ExtAppLine{"Calc", "/usr/bin/calc", "", "", ""},
         "/usr/bin/calc|||"},
        {"Name only", std::nullopt, ExtAppLine{"Name only", "", "", "", ""}, "|||"},
        // Fields after the fifth: no entry of the page's, dropped by the library.
        {"A|b|c|d|e|f|g", std::nullopt, ExtAppLine{"A", "b", "c", "d", "e"}, "b|c|d|e"},
        // No name: no entry of the page's, an empty name of the library's.
        {"|/bin/x|0|True|False", std::nullopt, ExtAppLine{"", "/bin/x", "0", "True", "False"},
         "/bin/x|0|True|False"},
        {"|/bin/x||", std::nullopt, ExtAppLine{"", "/bin/x", "", "", ""}, "/bin/x|||"},
        {" ", std::nullopt, ExtAppLine{" ", "", "", "", ""}, "|||"},
        {"", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // Strict means exactly five fields and a name that is not empty; the content of the fields
        // is not judged here.
        EXPECT_EQ(navigation::StrictAppLine(c.line), c.strict) << c.line;
        EXPECT_EQ(navigation::TolerantAppLine(c.line), c.tolerant) << c.line;
        // A row tag needs a tolerated line. It joins the four fields after the name with three
        // bars even when they are empty, so "Calc|/usr/bin/calc" becomes "/usr/bin/calc|||" and a
        // reader can count on the positions.
        if (c.tolerant) {
            EXPECT_EQ(navigation::AppRowTag(*c.tolerant), c.tag) << c.line;
        }
    }

    // Whole files by each rule: blank lines are nothing to either.
    const std::string text = "Navit|/usr/bin/navit|1|False|True\r\n\r\nTerm|/usr/bin/xterm -e top|0\nLast";
    // Term has three fields and Last has one, so the strict rule leaves Navit alone. Last also has
    // no line end and still counts as a line under the tolerant rule below.
    EXPECT_EQ(navigation::ListedApps(text),
              (std::vector<ExtAppLine>{{"Navit", "/usr/bin/navit", "1", "False", "True"}}));
    EXPECT_EQ(navigation::ToleratedApps(text), (std::vector<ExtAppLine>{
                                                   {"Navit", "/usr/bin/navit", "1", "False", "True"},
                                                   {"Term", "/usr/bin/xterm -e top", "0", "", ""},
                                                   {"Last", "", "", "", ""},
                                               }));
    EXPECT_TRUE(navigation::ToleratedApps("\r\n\r\n").empty());
}

TEST(AppsList, ThePagesListAddAndRemoval) {
    const std::string text =
        "Clock|/usr/bin/xclock -digital|02|True|False\r\n"
        "Four|/usr/bin/four|0|True\r\n"
        "|/usr/bin/unnamed|0|False|False\r\n"
        "\r\n"
        "Six|/usr/bin/six|0|False|False|extra\r\n"
        "Eyes|/usr/bin/xeyes|1|odd|False\n";
    // Four has four fields, Six has six and the third line has no name, so two entries remain.
    // Their fields come back as written: "02" and "odd" are not corrected until the list is turned
    // into text again.
    const std::vector<ExtAppLine> listed = navigation::ListedApps(text);
    const std::vector<ExtAppLine> expected = {
        {"Clock", "/usr/bin/xclock -digital", "02", "True", "False"},
        {"Eyes", "/usr/bin/xeyes", "1", "odd", "False"},
    };
    EXPECT_EQ(listed, expected);
    // The removal's rewrite keeps only what is listed, normalised.
    EXPECT_EQ(navigation::AppsListText(listed),
              "Clock|/usr/bin/xclock -digital|2|True|False\r\nEyes|/usr/bin/xeyes|1|False|False\r\n");
    // Writing applies the reading rules of the start settings: "many" is no number and becomes 0,
    // "1" becomes True and "0" becomes False.
    EXPECT_EQ(navigation::AppsListText({{"X", "/x", "many", "1", "0"}}), "X|/x|0|True|False\r\n");

    // A new line starts in corner 0. The force flag counts only together with maximise, so false
    // with true is written as False|False.
    EXPECT_EQ(navigation::AddedAppLine("Clock", "/usr/bin/xclock", true, true),
              "Clock|/usr/bin/xclock|0|True|True");
    EXPECT_EQ(navigation::AddedAppLine("Clock", "/usr/bin/xclock", true, false),
              "Clock|/usr/bin/xclock|0|True|False");
    EXPECT_EQ(navigation::AddedAppLine("Clock", "/usr/bin/xclock", false, true),
              "Clock|/usr/bin/xclock|0|False|False");

    // The whole command line is compared, arguments included, so plain xclock does not match
    // "xclock -digital". Four is found although the page does not list it: the duplicate check
    // accepts lines that the strict rule refuses. An empty command matches nothing, not even the
    // blank line in the text.
    const std::pair<const char*, bool> duplicates[] = {
        {"/usr/bin/xclock -digital", true},
        {"/usr/bin/xclock", false},
        {"/usr/bin/four", true},
        {"/usr/bin/xeyes", true},
        {"", false},
    };
    for (const auto& [command, found] : duplicates) {
        EXPECT_EQ(navigation::HasAppCommandLine(text, command), found) << command;
    }
    // A line without a command line is compared by its first field.
    EXPECT_TRUE(navigation::HasAppCommandLine("/usr/bin/bare\r\n", "/usr/bin/bare"));
    // An empty second field counts as missing, so the first field is compared here too.
    EXPECT_TRUE(navigation::HasAppCommandLine("/usr/bin/bare||0\r\n", "/usr/bin/bare"));
}

TEST(AppsList, BarCornerGoesToEveryMatchingWholeLine) {
    const std::string text =
        "A|/usr/bin/xclock|0|True|False\r\n"
        "Short|/usr/bin/xclock|0\r\n"
        "B|/usr/bin/xclock|3|False|False|x\n"
        "C|/usr/bin/xclock -digital|0|True|True\r\n"
        "\r\n"
        "last line";
    // A and B change because they have at least five fields and exactly this command line. Short
    // has too few fields and C has an argument, so both keep their text. B also loses its sixth
    // field, and each line comes out ended by CR LF, whatever ended it before.
    EXPECT_EQ(navigation::WithBarCorner(text, "/usr/bin/xclock", 2),
              "A|/usr/bin/xclock|2|True|False\r\n"
              "Short|/usr/bin/xclock|0\r\n"
              "B|/usr/bin/xclock|2|False|False\r\n"
              "C|/usr/bin/xclock -digital|0|True|True\r\n"
              "\r\n"
              "last line\r\n");
}

TEST(AppsList, OverlongLinesAreSkippedAndKept) {
    testsupport::ProgramFolder folder;
    // A record that would list but for its length, and a line of separators.
    const std::string padded = "Long|/usr/bin/xclock|0|True|" + std::string(5000, 'F');
    // Split up, this line would give 100,001 empty fields; its length rules it out as it does the
    // padded record.
    const std::string bars(100'000, '|');
    const std::string text = padded + "\r\n" + bars + "\r\nClock|/usr/bin/xclock|1|True|False\r\n";
    const std::vector<ExtAppLine> expected = {{"Clock", "/usr/bin/xclock", "1", "True", "False"}};
    EXPECT_EQ(navigation::ListedApps(text), expected);
    EXPECT_EQ(navigation::ToleratedApps(text), expected);
    // An overlong line does not count as a duplicate either, although its second field is the same
    // command.
    EXPECT_FALSE(navigation::HasAppCommandLine(padded, "/usr/bin/xclock"));
    // The corner save leaves them as they were.
    EXPECT_EQ(navigation::WithBarCorner(text, "/usr/bin/xclock", 3),
              padded + "\r\n" + bars + "\r\nClock|/usr/bin/xclock|3|True|False\r\n");

    folder.write("apps.lst", text);
    ASSERT_TRUE(navigation::ReadAppsList(navigation::AppsListPath()));
    // The whole log is compared. The calls on plain text above have therefore logged nothing, and
    // reading the file reports both lines in one entry with their count.
    EXPECT_EQ(folder.read("debug.log"), "3/7/2005 2:05:09 PM - Skipped 2 line(s) longer than 4096 bytes in " +
                                            folder.file("apps.lst") + "\r\n");
}

TEST(AppsList, FilesOfTheProgramFolder) {
    testsupport::ProgramFolder folder;
    // Taken after the folder exists, since the path has to point into it.
    const auto file = navigation::AppsListPath();
    // No file: the corner saves nothing and the file stays missing.
    EXPECT_TRUE(navigation::SaveBarCorner(file, "/usr/bin/xclock", 1));
    EXPECT_FALSE(std::filesystem::exists(file));
    // A missing file gives no value, which a caller can tell from an empty list.
    EXPECT_EQ(navigation::ReadAppsList(file), std::nullopt);

    // The first append creates the file.
    ASSERT_TRUE(navigation::AppendAppsLine(file, "Clock|/usr/bin/xclock|0|True|False"));
    ASSERT_TRUE(navigation::AppendAppsLine(file, "Eyes|/usr/bin/xeyes|0|False|False"));
    ASSERT_TRUE(navigation::SaveBarCorner(file, "/usr/bin/xeyes", 3));
    EXPECT_EQ(navigation::ReadAppsList(file),
              "Clock|/usr/bin/xclock|0|True|False\r\nEyes|/usr/bin/xeyes|3|False|False\r\n");

    // The old line has no line end, so the append must add one first; otherwise both records would
    // run together into one line.
    folder.write("apps.lst", "Old|/x|0|True|True");
    ASSERT_TRUE(navigation::AppendAppsLine(file, "New|/y|0|False|False"));
    EXPECT_EQ(folder.read("apps.lst"), "Old|/x|0|True|True\r\nNew|/y|0|False|False\r\n");
    // Writing replaces the former content and normalises it: the two old lines are gone and "01"
    // becomes 1.
    ASSERT_TRUE(navigation::WriteAppsList(file, {{"Only", "/z", "01", "True", "False"}}));
    EXPECT_EQ(folder.read("apps.lst"), "Only|/z|1|True|False\r\n");
}

}  // namespace
