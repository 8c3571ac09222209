#include <gtest/gtest.h>

#include "core/settings.h"
#include "library/appslist.h"
#include "support/ProgramFolder.h"

TEST(AppsList, SplitsALineIntoTheShownNameAndTheTag) {
    struct Case {
        std::string_view line;
        std::string name;
        std::string command;
        std::string tag;
    } cases[] = {
        {"Navit|/usr/bin/navit --fullscreen|2|True|False", "Navit", "/usr/bin/navit --fullscreen",
         "/usr/bin/navit --fullscreen|2|True|False"},
        // Missing fields count as empty; fields after the fifth are dropped.
        {"Calc|/usr/bin/calc", "Calc", "/usr/bin/calc", "/usr/bin/calc|||"},
        {"Name only", "Name only", "", "|||"},
        {"A|b|c|d|e|f|g", "A", "b", "b|c|d|e"},
        {"|/bin/x||", "", "/bin/x", "/bin/x|||"},
        {" ", " ", "", "|||"},
    };
    for (const auto& c : cases) {
        auto e = library::parseAppsLine(c.line);
        ASSERT_TRUE(e) << c.line;
        EXPECT_EQ(e->name, c.name) << c.line;
        EXPECT_EQ(e->commandLine, c.command) << c.line;
        EXPECT_EQ(e->tag, c.tag) << c.line;
    }
    EXPECT_FALSE(library::parseAppsLine(""));
}

TEST(AppsList, ReadsTheFileAndMarksRunningApplications) {
    testsupport::ProgramFolder folder;
    EXPECT_FALSE(library::readAppsList(library::appsListPath()));  // no file: nothing to add

    folder.write("Apps.lst", "Navit|/usr/bin/navit|1|False|True\r\n\r\nTerm|/usr/bin/xterm -e top|0\nLast");
    EXPECT_EQ(library::appsListPath(), folder.file("Apps.lst"));
    auto list = library::readAppsList(library::appsListPath());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1].tag, "/usr/bin/xterm -e top|0||");
    EXPECT_EQ((*list)[2].name, "Last");

    // Running means the same whole command line.
    core::ExtAppInfo running;
    running.CommandLine = "/usr/bin/xterm -e top";
    core::ExtAppInfo other;
    other.CommandLine = "/usr/bin/navit --fullscreen";
    const std::vector<core::ExtAppInfo> launched = {other, running};
    const std::pair<size_t, std::string> rows[] = {{0, "Navit"}, {1, "LOADED: Term"}, {2, "Last"}};
    for (const auto& [i, text] : rows) {
        const auto& e = (*list)[i];
        EXPECT_EQ(library::appRowText(e, library::isAppRunning(e.commandLine, launched)), text);
    }
    EXPECT_FALSE(library::isAppRunning("/usr/bin/navit", {}));

    folder.write("Apps.lst", "\r\n\r\n");
    list = library::readAppsList(library::appsListPath());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());  // the caller shows its notice

    // A line past the record bound is no application: skipped and logged.
    folder.write("Apps.lst", "Big|/usr/bin/big|" + std::string(5000, '|') + "\r\nTerm|/usr/bin/xterm\r\n");
    list = library::readAppsList(library::appsListPath());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().name, "Term");
    EXPECT_NE(folder.read("debug.log").find("Skipped 1 line(s) longer than 4096 bytes in "),
              std::string::npos);
}
