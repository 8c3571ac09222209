/*
 * Tests splitting text into lines, both as a finished list from linesOf and step by step through
 * TextLines. The two agree when linesOf is left at its default; LastLineEnd decides whether a
 * final line feed ends the last line or starts an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/TextLines.h"

using runtime::LastLineEnd;

TEST(TextLines, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeOne) {
    using Lines = std::vector<std::string_view>;
    struct Case {
        // A string_view, so that the case with an embedded NUL can give its length; a plain
        // literal would end at the NUL.
        std::string_view text;
        Lines fileLines;     // LastLineEnd::endsLastLine
        // Empty text shows the difference best: no line in the first reading, one empty line in
        // this one.
        Lines captionLines;  // LastLineEnd::startsEmptyLine
    } cases[] = {
        {"a\nb\n", {"a", "b"}, {"a", "b", ""}},
        {"a\r\nb\r\n", {"a", "b"}, {"a", "b", ""}},
        {"a\r\nb", {"a", "b"}, {"a", "b"}},
        {"a\nb", {"a", "b"}, {"a", "b"}},
        // A lone carriage return breaks no line; one at the very end goes.
        {"a\rb\r\nc", {"a\rb", "c"}, {"a\rb", "c"}},
        {"a\r", {"a"}, {"a"}},
        {"\r\n", {""}, {"", ""}},
        {"a\n\n\nb", {"a", "", "", "b"}, {"a", "", "", "b"}},
        {"a\r\r\n", {"a\r"}, {"a\r", ""}},
        {"", {}, {""}},
        {"\n", {""}, {"", ""}},
        {std::string_view("a\0b\nc", 5),
         {std::string_view("a\0b", 3), "c"},
         {std::string_view("a\0b", 3), "c"}},
    };
    for (const Case& c : cases) {
        const std::string shown = "\"" + std::string(c.text) + "\"";
        EXPECT_EQ(runtime::linesOf(c.text), c.fileLines) << shown;
        EXPECT_EQ(runtime::linesOf(c.text, LastLineEnd::startsEmptyLine), c.captionLines) << shown;

        // The walk gives the same lines, then nothing however often asked.
        runtime::TextLines walk(c.text);
        Lines walked;
        // next() returns an optional, so an empty line still counts as a line and does not stop
        // the loop.
        while (auto line = walk.next()) {
            walked.push_back(*line);
        }
        EXPECT_EQ(walked, c.fileLines) << shown;
        EXPECT_FALSE(walk.next()) << shown;
    }
}
