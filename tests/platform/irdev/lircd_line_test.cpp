/*
 * Checks the reading of lircd's text output in three layers. The parser turns one line into a code
 * or refuses it, the splitter cuts lines out of arriving chunks, and the reader joins both and
 * leaves out reply blocks. Splitter and reader keep state between feeds, so the order of calls in
 * their tests matters.
 */
#include <gtest/gtest.h>

#include "platform/irdev/LircdLine.h"

namespace {

using irdev::LircdCode;

struct LineCase {
    const char* line;
    std::optional<LircdCode> expected;
};

TEST(LircdLine, ReadsCodeLinesAndRefusesAnythingElse) {
    // A line needs exactly four fields, parted by blanks or tabs: 16 hex digits, a hex repeat
    // count, the button and the remote. Thus "1f" gives 31 and "0a" gives 10. A closing carriage
    // return is dropped, while 9 or 17 digits, a fifth field or a control character refuse the
    // line.
    const LineCase cases[] = {
        {"000000037ff07bee 00 KEY_PLAY mceusb", LircdCode{"000000037ff07bee", 0, "KEY_PLAY", "mceusb"}},
        {"000000037FF07BEE 1f vol+ uirt\r", LircdCode{"000000037FF07BEE", 31, "vol+", "uirt"}},
        {"0000000000000001  0a\tOK  x10", LircdCode{"0000000000000001", 10, "OK", "x10"}},
        {"", std::nullopt},
        {"BEGIN", std::nullopt},
        {"SIGHUP", std::nullopt},
        {"END", std::nullopt},
        {"000000037ff07bee 00 KEY_PLAY", std::nullopt},
        {"000000037ff07bee 00 KEY_PLAY mceusb extra", std::nullopt},
        {"000000037ff07beg 00 KEY_PLAY mceusb", std::nullopt},
        {"0000000037ff07bee 00 KEY_PLAY mceusb", std::nullopt},
        {"37ff07bee 00 KEY_PLAY mceusb", std::nullopt},
        {"000000037ff07bee -1 KEY_PLAY mceusb", std::nullopt},
        {"000000037ff07bee 123456789 KEY_PLAY mceusb", std::nullopt},
        {"000000037ff07bee 00 KEY\x01PLAY mceusb", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(irdev::parseLircdLine(c.line), c.expected) << '"' << c.line << '"';
    }
}

TEST(LircdLine, SplitterKeepsPartialLinesAndDropsOverlongOnes) {
    irdev::LineSplitter splitter(8);
    EXPECT_TRUE(splitter.feed("abc").empty());
    EXPECT_EQ(splitter.pending(), 3u);
    // The kept "abc" joins "de", the empty line is reported too, and "h" waits for its end.
    EXPECT_EQ(splitter.feed("de\nfg\n\nh"), (std::vector<std::string>{"abcde", "fg", ""}));
    EXPECT_EQ(splitter.pending(), 1u);
    // Too long: the whole line goes, its tail included, and the buffer stays small.
    EXPECT_TRUE(splitter.feed("12345678").empty());
    EXPECT_LE(splitter.pending(), 8u);
    EXPECT_TRUE(splitter.feed("9tail").empty());
    // "more" still belongs to the dropped line; its newline ends the dropping, so "ok" is read
    // normally.
    EXPECT_EQ(splitter.feed("more\nok\n"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(splitter.pending(), 0u);
    // Exactly at the cap is still a line.
    EXPECT_EQ(splitter.feed("12345678\n"), (std::vector<std::string>{"12345678"}));
}

TEST(LircdLine, ReaderSkipsReplyBlocksAndJoinsSplitLines) {
    irdev::LircdReader reader;
    // No newline has come yet, so the code is held back until the next feed begins with one.
    EXPECT_TRUE(reader.feed("00000000000000aa 00 PLAY rc").empty());
    auto codes = reader.feed(
        "\nBEGIN\nLIST\nSUCCESS\nDATA\n1\n00000000000000bb 00 STOP rc\nEND\n"
        "BEGIN\nSIGHUP\nEND\n00000000000000aa 01 PLAY rc\n");
    // The STOP line would parse by itself, but it lies between BEGIN and END and so is no button
    // press.
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], (LircdCode{"00000000000000aa", 0, "PLAY", "rc"}));
    EXPECT_EQ(codes[1], (LircdCode{"00000000000000aa", 1, "PLAY", "rc"}));
}

}  // namespace
