/*
 * Checks the text of the debug log and of the daily sync log against a fixed wall clock, and that
 * only MakeDebugLog starts a log afresh with a header.
 */
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/debuglog.h"
#include "support/ProgramFolder.h"

TEST(DebugLog, LinesCarryTheGeneralDateAndNoHeaderUnlessMade) {
    testsupport::ProgramFolder folder;
    core::WriteDebugLog("first");
    core::WriteDebugLog("second");
    EXPECT_EQ(folder.read("debug.log"), "3/7/2005 2:05:09 PM - first\r\n3/7/2005 2:05:09 PM - second\r\n");
}

TEST(DebugLog, MakeDebugLogWritesTheHeaderAndAnEmptyLine) {
    testsupport::ProgramFolder folder;
    folder.write("debug.log", "old content\r\n");
    core::MakeDebugLog();
    core::WriteDebugLog("x");
    EXPECT_EQ(folder.read("debug.log"),
              "Drivolantix Version 2.3.6 - Logfile created on 3/7/2005\r\n\r\n3/7/2005 2:05:09 PM - x\r\n");
}

TEST(DebugLog, AnUnwritableLogDropsTheLine) {
    testsupport::ProgramFolder folder;
    // The folder "missing" is never created, so the log can't be opened and the error must stay
    // inside the call.
    core::ScopedAppPath missing(folder.path() / "missing");
    EXPECT_NO_THROW(core::WriteDebugLog("lost"));
}

TEST(SyncLog, OneFilePerDayWithoutHeader) {
    testsupport::ProgramFolder folder;
    EXPECT_EQ(core::SyncLogName(), "dx_sync_03072005.log");
    core::WriteSyncLog("copied");
    EXPECT_EQ(folder.read("dx_sync_03072005.log"), "3/7/2005 2:05:09 PM - copied\r\n");
    // The name holds month, day and year of the wall time, so a new day starts another file.
    folder.setWallTime(testsupport::ProgramFolder::localTime(2006, 12, 25, 8, 0, 0));
    EXPECT_EQ(core::SyncLogName(), "dx_sync_12252006.log");
}
