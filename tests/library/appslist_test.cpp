/*
 * Follows an applications list from the file through its parsed entries to the row text, where a
 * program that is already running gets a mark.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "library/appslist.h"
#include "support/ProgramFolder.h"

TEST(AppsList, ReadsTheFileAndMarksRunningApplications) {
    testsupport::ProgramFolder folder;
    // No file: nothing to add.
    EXPECT_FALSE(navigation::ReadAppsList(navigation::AppsListPath()));

    // Mixes both kinds of line end, a blank line, short rows and a last line without an end; three
    // entries must result.
    folder.write("Apps.lst", "Navit|/usr/bin/navit|1|False|True\r\n\r\nTerm|/usr/bin/xterm -e top|0\nLast");
    EXPECT_EQ(navigation::AppsListPath(), folder.file("Apps.lst"));
    const auto text = navigation::ReadAppsList(navigation::AppsListPath());
    ASSERT_TRUE(text);
    const auto list = navigation::ToleratedApps(*text);
    ASSERT_EQ(list.size(), 3u);
    // The tag leaves out the name and keeps a place for each absent field, hence the two final
    // bars.
    EXPECT_EQ(navigation::AppRowTag(list[1]), "/usr/bin/xterm -e top|0||");
    EXPECT_EQ(list[2].name, "Last");

    // Running means the same whole command line.
    core::ExtAppInfo running;
    running.CommandLine = "/usr/bin/xterm -e top";
    core::ExtAppInfo other;
    // Starts with Navit's command line but has an argument more, so row 0 stays unmarked.
    other.CommandLine = "/usr/bin/navit --fullscreen";
    const std::vector<core::ExtAppInfo> launched = {other, running};
    const std::pair<size_t, std::string> rows[] = {{0, "Navit"}, {1, "LOADED: Term"}, {2, "Last"}};
    for (const auto& [i, shown] : rows) {
        const auto& e = list[i];
        EXPECT_EQ(library::appRowText(e, library::isAppRunning(e.commandLine, launched)), shown);
    }
    EXPECT_FALSE(library::isAppRunning("/usr/bin/navit", {}));
}
