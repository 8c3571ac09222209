/*
 * Drives the external applications page through its own buttons against an apps.lst in the test's
 * folder, then compares the file and the rows shown. A test writes the list, calls load(), queues
 * answers for the scripted dialogs and message boxes, and taps a button. The answers have to be
 * queued before the tap, because the add handler asks its questions while the tap runs. The last
 * test leaves the page out and calls the line removal directly on strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "navigation/apps/AppsList.h"
#include "navigation/settings/AppsLineRemoval.h"
#include "navigation/settings/settingsExternalApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "support/PeFixture.h"
#include "support/WidgetDriver.h"

namespace {

using navigation::settingsExternalApp;

struct ExtAppsPage : testsupport::PageTest<settingsExternalApp> {
    ui::ScriptedDialogs dialogs;
    // Members are built in the order written and destroyed in reverse, so dialogs exists before
    // the scope that installs it and outlives that scope.
    ui::ScopedDialogService dialogsInstalled{dialogs};

    // Gives the file's text with its line ends, so the comparisons below also catch a changed or
    // lost \r\n.
    std::string apps() const { return menu.folder.read("apps.lst"); }
    bool hasApps() const { return std::filesystem::exists(menu.folder.file("apps.lst")); }
    // Puts the row back in the order of the file's fields: name, command line, then the three
    // remaining fields. The index is not checked here, so assert the count first.
    std::vector<std::string> row(int i) const {
        const auto& it = page.lstExtApps.item(i);
        return {it.text, it.subItems[0], it.subItems[1], it.subItems[2], it.subItems[3]};
    }
};

using Row = std::vector<std::string>;

// Seven lines give three rows. Left out are the line with four fields, the one with an empty name,
// the one with six and the empty one. A bare \n and a missing line end are both accepted. "02",
// "yes" and "no" come back as written, so the fields must stay text and not be parsed into numbers
// or booleans.
TEST_F(ExtAppsPage, ListsOnlyFiveFieldLinesWithANameAsStored) {
    menu.folder.write("apps.lst",
                      "Maps|/opt/maps|02|True|False\r\n"
                      "Four|/bin/four|0|True\r\n"
                      "|/bin/noname|0|True|True\r\n"
                      "Six|/bin/six|0|True|True|x\r\n"
                      "\r\n"
                      "Bare|/bin/bare -f|1|False|False\n"
                      "Last|/bin/last|3|yes|no");
    load();
    EXPECT_EQ(s.CurrentForm, "settingsExternalApp");
    ASSERT_EQ(page.lstExtApps.count(), 3);
    EXPECT_EQ(row(0), (Row{"Maps", "/opt/maps", "02", "True", "False"}));
    EXPECT_EQ(row(1), (Row{"Bare", "/bin/bare -f", "1", "False", "False"}));
    EXPECT_EQ(row(2), (Row{"Last", "/bin/last", "3", "yes", "no"}));
    EXPECT_EQ(page.lstExtApps.columnHeader(4), "Force Maximize");
}

TEST_F(ExtAppsPage, AddAsksAndAppendsTheLine) {
    struct Case {
        const char* label;
        // A refused text makes the same box ask again. So {"a|b", "c|d", "-q", "P"} is three tries
        // at the arguments followed by one name.
        std::vector<std::optional<std::string>> inputs;  // arguments, then name(s)
        // Each refusal takes one vbOK. Then comes the maximise question, and the force question
        // follows only after vbYes.
        std::vector<int> answers;                        // message boxes in turn
        const char* line;
        // Equals the number of answers in each case, so a question too many or too few shows up as
        // a wrong count.
        size_t boxes;
    };
    // Only the outer blanks of the arguments go, and one blank joins the rest to the program: "
    // -f  --x " gives "/opt/a/player -f  --x", with the two inner blanks kept.
    const Case cases[] = {
        {"maximise and force", {"", "Player"}, {ui::vbYes, ui::vbYes}, "Player|/opt/a/player|0|True|True", 2},
        {"maximise only", {"", "Player"}, {ui::vbYes, ui::vbNo}, "Player|/opt/a/player|0|True|False", 2},
        {"no maximise, no second question",
         {"", "Player"},
         {ui::vbNo},
         "Player|/opt/a/player|0|False|False",
         1},
        {"arguments trimmed to one blank",
         {"  -f  --x ", "P"},
         {ui::vbNo},
         "P|/opt/a/player -f  --x|0|False|False",
         1},
        {"a pipe in the arguments is asked again",
         {"a|b", "c|d", "-q", "P"},
         {ui::vbOK, ui::vbOK, ui::vbNo},
         "P|/opt/a/player -q|0|False|False",
         3},
        {"a pipe in the name is asked again",
         {"", "A|B", "AB"},
         {ui::vbOK, ui::vbNo},
         "AB|/opt/a/player|0|False|False",
         2},
        {"blanks alone are no arguments", {"   ", "P"}, {ui::vbNo}, "P|/opt/a/player|0|False|False", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts again from one stored line and empty queues, so the new entry has to
        // land at row 1 and the box counts belong to this case alone.
        menu.folder.write("apps.lst", "Old|/bin/old|2|False|False\r\n");
        menu.folder.messageBox().clear();
        dialogs.clear();
        load();
        dialogs.answerFile("/opt/a/player");
        for (const auto& in : c.inputs) {
            dialogs.answerInput(in);
        }
        for (int a : c.answers) {
            menu.folder.messageBox().answer(a);
        }
        widgetdriver::tap(page.bAddExternalApp);
        EXPECT_EQ(apps(), std::string("Old|/bin/old|2|False|False\r\n") + c.line + "\r\n");
        EXPECT_EQ(menu.folder.messageBox().shown().size(), c.boxes);
        // Picks out the two cases that begin with a refusal. Three boxes occur only for the pipe
        // in the arguments, and a line starting with 'A' only for the pipe in the name ("AB|...").
        // The refusal is the first box in both.
        if (c.boxes == 3 || c.line[0] == 'A') {
            EXPECT_EQ(prompts()[0], c.boxes == 3
                                        ? "You cannot use the redirect pipe \"|\" in your command line"
                                        : "You cannot use the redirect pipe \"|\" in the application name");
            EXPECT_EQ(menu.folder.messageBox().shown()[0].style, ui::vbCritical);
        }
        ASSERT_EQ(page.lstExtApps.count(), 2);
        const auto added = page.lstExtApps.item(1);
        // Joins the row's fields with pipes again, which shows that the page lists exactly what it
        // wrote to the file.
        EXPECT_EQ(added.text + "|" + added.subItems[0] + "|" + added.subItems[1] + "|" + added.subItems[2] +
                      "|" + added.subItems[3],
                  c.line);
        unload();
    }
    // What the boxes said, from the last cases.
    const auto& asked = dialogs.asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].prompt, "Application Files (*.exe)|*.exe|All Files (*.*)|*.*");
    EXPECT_EQ(asked[0].preset, "/");
    EXPECT_EQ(asked[0].title, "Browse to application executable...");
    // The boxes come in the order file, arguments, name. The last case answers the arguments once,
    // so the name box is number 2. Its blank arguments add nothing to the suggested name.
    EXPECT_EQ(asked[2].title, "Application Name");
    EXPECT_EQ(asked[2].preset, "player") << "the text after the last slash";
}

TEST_F(ExtAppsPage, CancelledOrUnnamedOrDuplicateAddsNothing) {
    struct Case {
        const char* label;
        // Without a value no answer is queued, and the file box then counts as cancelled.
        std::optional<std::string> file;
        std::vector<std::optional<std::string>> inputs;
        // nullptr means that no message is compared, not that the page is known to show none.
        const char* message;
    };
    // The duplicate is found by command line, not by name: "/opt/b/nav" with "-x" gives
    // "/opt/b/nav -x", which Nav already has, although the new name "Again" differs.
    const Case cases[] = {
        {"file box cancelled", std::nullopt, {}, nullptr},
        {"name left empty", "/opt/b/nav", {"", ""}, nullptr},
        {"name box cancelled", "/opt/b/nav", {"", std::nullopt}, nullptr},
        {"same command line",
         "/opt/b/nav",
         {"-x", "Again"},
         "You already have an External Application pointing to that executable file.\r\n/opt/b/nav -x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string before = "Nav|/opt/b/nav -x|0|True|True\r\nfour|/opt/b/nav|1|True\r\n";
        menu.folder.write("apps.lst", before);
        menu.folder.messageBox().clear();
        dialogs.clear();
        load();
        if (c.file) {
            dialogs.answerFile(*c.file);
        }
        for (const auto& in : c.inputs) {
            dialogs.answerInput(in);
        }
        widgetdriver::tap(page.bAddExternalApp);
        EXPECT_EQ(apps(), before);
        // The line with four fields stays in the file but is not listed, so an unchanged list
        // shows one row.
        EXPECT_EQ(page.lstExtApps.count(), 1);
        if (c.message != nullptr) {
            EXPECT_EQ(prompts().back(), c.message);
        }
        unload();
    }
}

TEST_F(ExtAppsPage, SuggestedNameIsTheFileDescriptionWhenNoArgumentsWereGiven) {
    const auto image =
        testsupport::peWithVersionResource(testsupport::versionBlock(testsupport::VersionFields{}));
    menu.folder.write("streets", std::string(image.begin(), image.end()));
    const std::string program = menu.folder.file("streets");
    struct Case {
        const char* arguments;
        const char* suggested;
    };
    // Both cases use the same file, so the arguments alone decide the suggestion: none gives the
    // description held in the file, while "-x" gives the file name followed by the arguments.
    for (const Case c : {Case{"", "Navigation Module"}, Case{"-x", "streets -x"}}) {
        SCOPED_TRACE(c.arguments);
        dialogs.clear();
        load();
        dialogs.answerFile(program);
        dialogs.answerInput(c.arguments);
        widgetdriver::tap(page.bAddExternalApp);  // the name box is cancelled
        // Only the file and the arguments are answered, so the name box is the third and last. The
        // count is asserted because the next line reads index 2.
        ASSERT_EQ(dialogs.asked().size(), 3u);
        EXPECT_EQ(dialogs.asked()[2].preset, c.suggested);
        unload();
    }
    // Two abandoned attempts must not leave even an empty list behind.
    EXPECT_FALSE(hasApps());
}

// The first input is the arguments and the second the name. One vbNo settles both flags, since the
// force question is not asked after a no.
TEST_F(ExtAppsPage, AddToAMissingListCreatesItWithTheOneLine) {
    load();
    dialogs.answerFile("/usr/bin/true");
    dialogs.answerInput("-v");
    dialogs.answerInput("True");
    menu.folder.messageBox().answer(ui::vbNo);
    widgetdriver::tap(page.bAddExternalApp);
    EXPECT_EQ(apps(), "True|/usr/bin/true -v|0|False|False\r\n");
}

TEST_F(ExtAppsPage, RemovalTakesOnlyTheSelectedLine) {
    const std::string others[] = {"four|/bin/four|0|True\r\n", "|/bin/noname|0|True|True\r\n",
                                  "Zero|/bin/zero|02|True|False\n"};
    const std::string gone = "Maps|/opt/maps|1|True|False\r\n";
    // The selected entry is the second line of the file but row 0 of the page, because the line
    // before it has only four fields. Removal therefore has to find the line by its content; using
    // the row number would delete the wrong one.
    menu.folder.write("apps.lst", others[0] + gone + others[1] + others[2]);
    load();
    ASSERT_EQ(page.lstExtApps.count(), 2);
    // Nothing selected: nothing written.
    const auto stamp = std::filesystem::last_write_time(menu.folder.file("apps.lst"));
    widgetdriver::tap(page.bDeleteExternalApp);
    // The write time is compared as well as the rows, because a rewrite with the same text would
    // not show in the content.
    EXPECT_EQ(std::filesystem::last_write_time(menu.folder.file("apps.lst")), stamp);
    EXPECT_EQ(page.lstExtApps.count(), 2);

    page.lstExtApps.setSelectedIndex(0);
    widgetdriver::tap(page.bDeleteExternalApp);
    EXPECT_EQ(apps(), others[0] + others[1] + others[2]);
    ASSERT_EQ(page.lstExtApps.count(), 1);
    EXPECT_EQ(page.lstExtApps.item(0).text, "Zero");
}

TEST_F(ExtAppsPage, RemovalShowsTheFileAsItNowStands) {
    menu.folder.write("apps.lst", "A|/bin/a|0|True|True\r\nB|/bin/b|0|True|True\r\n");
    load();
    // Another writer changed the file meanwhile.
    menu.folder.write("apps.lst", "B|/bin/b|0|True|True\r\nC|/bin/c|0|False|False\r\n");
    // Row 0 still shows A, but the first line of the file is now B. Deleting by position would
    // lose B; matching by content removes nothing, and the list is then read again.
    page.lstExtApps.setSelectedIndex(0);
    widgetdriver::tap(page.bDeleteExternalApp);
    EXPECT_EQ(apps(), "B|/bin/b|0|True|True\r\nC|/bin/c|0|False|False\r\n");
    ASSERT_EQ(page.lstExtApps.count(), 2);
    EXPECT_EQ(page.lstExtApps.item(1).text, "C");
}

TEST_F(ExtAppsPage, FailedRemovalIsLoggedAndTheListReadAgain) {
    menu.folder.write("apps.lst", "A|/bin/a|0|True|True\r\n");
    load();
    // Something that cannot be read as the file stands in its place now.
    std::filesystem::remove(menu.folder.file("apps.lst"));
    std::filesystem::create_directory(menu.folder.file("apps.lst"));
    page.lstExtApps.setSelectedIndex(0);
    widgetdriver::tap(page.bDeleteExternalApp);
    EXPECT_NE(menu.folder.read("debug.log").find("Could not remove A from "), std::string::npos);
    // A's row disappears although its removal failed, because the rows come from reading the path
    // again and no entries can be had from a directory.
    EXPECT_EQ(page.lstExtApps.count(), 0);
}

TEST_F(ExtAppsPage, AnAddedEntryIsOfferedByTheLibraryAndRemovedAgain) {
    menu.folder.write("apps.lst", "Old|/bin/old|0|False|False\r\n");
    load();
    dialogs.answerFile("/opt/radio/tuner");
    dialogs.answerInput("");
    dialogs.answerInput("Tuner");
    menu.folder.messageBox().answer(ui::vbNo);
    widgetdriver::tap(page.bAddExternalApp);

    // What the library's application list reads.
    const auto offered = [] {
        // Reads the file anew on each call, through the library's own path and parser, so page and
        // library must agree on both. A list that cannot be read counts as no applications.
        const auto text = navigation::ReadAppsList(navigation::AppsListPath());
        return text ? navigation::ToleratedApps(*text) : std::vector<navigation::ExtAppLine>{};
    };
    auto apps = offered();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps.back().name, "Tuner");
    EXPECT_EQ(apps.back().commandLine, "/opt/radio/tuner");
    // The tag holds the command line and the last three fields, without the name.
    EXPECT_EQ(navigation::AppRowTag(apps.back()), "/opt/radio/tuner|0|False|False");

    page.lstExtApps.setSelectedIndex(1);
    widgetdriver::tap(page.bDeleteExternalApp);
    apps = offered();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps.front().name, "Old");
}

// All five fields are compared as text, so "02" does not match "2", and a line with four fields
// matches nothing. Of two equal lines only one goes. The remaining lines keep their own ends, and
// no match gives nullopt.
TEST(AppsLineRemoval, MatchesTheListedFieldsAndKeepsLineEnds) {
    const navigation::ExtAppLine a{"A", "/bin/a", "02", "True", "False"};
    struct Case {
        const char* text;
        std::optional<std::string> left;
    };
    const Case cases[] = {
        {"A|/bin/a|02|True|False\r\nB|/b|0|x|y\n", "B|/b|0|x|y\n"},
        {"B|/b|0|x|y\nA|/bin/a|02|True|False", "B|/b|0|x|y\n"},
        {"A|/bin/a|2|True|False\r\n", std::nullopt},
        {"A|/bin/a|02|True\r\n", std::nullopt},
        {"A|/bin/a|02|True|False\r\nA|/bin/a|02|True|False\r\n", "A|/bin/a|02|True|False\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(navigation::WithoutAppLine(c.text, a), c.left);
    }
}

}  // namespace
