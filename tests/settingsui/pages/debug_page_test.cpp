/*
 * Checks how the debug page shows, shortens and clears debug.log in the fixture's folder. The log
 * is written before the page loads, because its text is taken then; a later line shows only after
 * unload() and another load().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PageFixture.h"
#include "core/debuglog.h"
#include "settingsui/debug/settingsDebug.h"
#include "support/WidgetDriver.h"

namespace {

using settingsui::settingsDebug;
using DebugPage = testsupport::PageTest<settingsDebug>;

TEST_F(DebugPage, ShowsVersionAndNameWithoutALog) {
    load();
    EXPECT_EQ(page.lblVers.caption(), "Version 2.3.6");
    EXPECT_EQ(s.CurrentForm, "settingsDebug");
    EXPECT_EQ(page.DebugLog.Text(), "");
    // Clearing with no log present must neither fail nor create an empty file.
    widgetdriver::tap(page.btnClearLog);
    EXPECT_EQ(page.DebugLog.Text(), "");
    EXPECT_FALSE(std::filesystem::exists(menu.folder.file("debug.log")));
}

struct LogCase {
    const char* content;
    const char* shown;
};

// One final CR LF is dropped and no more: "one\r\n\r\n" keeps its first break, and a bare "\n"
// stays because it is not that pair.
TEST_F(DebugPage, ShowsTheLogWithoutItsClosingLineBreak) {
    const LogCase cases[] = {
        {"", ""},
        {"one\r\ntwo\r\n", "one\r\ntwo"},
        {"one\r\n\r\n", "one\r\n"},
        {"no break", "no break"},
        {"bare\n", "bare\n"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.content);
        menu.folder.write("debug.log", c.content);
        load();
        EXPECT_EQ(page.DebugLog.Text(), c.shown);
        EXPECT_EQ(page.DebugLog.SelStart(), page.DebugLog.Text().size());
        unload();
    }
}

TEST_F(DebugPage, LogPlacedAfterItsLoadShowsFromTheTopWhenItFits) {
    menu.folder.write("debug.log", "one\r\ntwo\r\nthree\r\n");
    // The host loads the page before it gives the page its place.
    page.Load();
    ui::Form host("host");
    page.embedIn(host, {0, 60, 1024, 600});
    // The caret is at the end of the text, yet three short lines fit, so the view must not stay
    // scrolled down to it.
    EXPECT_EQ(page.DebugLog.topLine(), 0);
    EXPECT_EQ(page.DebugLog.SelStart(), page.DebugLog.Text().size());
}

TEST_F(DebugPage, ShowsOnlyTheNewestMebibyteOfALargeLog) {
    std::string log;
    // Half as much again as the page shows, so the start must be cut off.
    for (int i = 0; log.size() < settingsDebug::kMaxShown * 3 / 2; ++i) {
        log += "12/17/2026 6:00:00 PM - line " + std::to_string(i) + "\r\n";
    }
    menu.folder.write("debug.log", log);
    load();
    const std::string& shown = page.DebugLog.Text();
    EXPECT_LE(shown.size(), settingsDebug::kMaxShown);
    // Each line is under 40 bytes, so dropping a partial first line and the final break costs well
    // under 100.
    EXPECT_GT(shown.size(), settingsDebug::kMaxShown - 100);
    // Whole lines from the first one on, ending with the last line.
    EXPECT_EQ(shown.rfind("12/17/2026", 0), 0u);
    // The 2 skips the final CR LF, which the page leaves out, so the shown text must equal the
    // log's end just before it.
    EXPECT_EQ(log.compare(log.size() - 2 - shown.size(), shown.size(), shown), 0);
}

TEST_F(DebugPage, ClearedLogShowsOnlyLaterLinesNextTime) {
    menu.folder.write("debug.log", "old line\r\n");
    load();
    widgetdriver::tap(page.btnClearLog);
    EXPECT_EQ(page.DebugLog.Text(), "");
    EXPECT_FALSE(std::filesystem::exists(menu.folder.file("debug.log")));
    unload();

    core::WriteDebugLog("new line");
    load();
    EXPECT_NE(page.DebugLog.Text().find("new line"), std::string::npos);
    EXPECT_EQ(page.DebugLog.Text().find("old line"), std::string::npos);
}

}  // namespace
