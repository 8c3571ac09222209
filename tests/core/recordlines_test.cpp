/*
 * Checks how a record line is split into a limited number of fields, and how overlong lines are
 * counted into a single log entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/recordlines.h"
#include "core/textlines.h"
#include "support/ProgramFolder.h"

namespace {

using Fields = std::vector<std::string_view>;

TEST(RecordLines, SplitsNoMoreThanTheRecordsParts) {
    const struct {
        std::string_view text;
        size_t maxParts;
        Fields fields;
    } cases[] = {
        {"a|b|c", std::string_view::npos, {"a", "b", "c"}},
        {"", std::string_view::npos, {""}},
        {"a||", std::string_view::npos, {"a", "", ""}},
        // The last part keeps the rest whole.
        {"a|b|c|d", 2, {"a", "b|c|d"}},
        {"a|b", 3, {"a", "b"}},
        {"a|b", 1, {"a|b"}},
        {"||||", 3, {"", "", "||"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::splitFields(c.text, '|', c.maxParts), c.fields) << c.text << " " << c.maxParts;
    }
    // A hostile line costs the parts asked for, not one per separator.
    EXPECT_EQ(core::splitFields(std::string(100'000, '|'), '|', 6).size(), 6u);
}

TEST(RecordLines, LongLinesAreCountedInOneLogLine) {
    testsupport::ProgramFolder folder;
    // One byte over the limit, while the next string is exactly at it and must still pass; its
    // line end does not count towards the length.
    const std::string longLine(core::kMaxRecordLine + 1, '|');
    const std::string fitting(core::kMaxRecordLine, 'x');
    core::LogLongRecordLines("a|b\r\n" + fitting + "\r\n", "apps.lst");
    // With nothing skipped, the log file is not even created.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "debug.log"));
    // The second long line has no line end and is still counted, which makes two.
    core::LogLongRecordLines(longLine + "\r\nA|b\r\n" + longLine, "apps.lst");
    EXPECT_EQ(folder.read("debug.log"),
              "3/7/2005 2:05:09 PM - Skipped 2 line(s) longer than 4096 bytes in apps.lst\r\n");
}

}  // namespace
