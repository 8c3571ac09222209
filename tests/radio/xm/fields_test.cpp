/*
 * Checks how text, two-byte numbers and a signal percentage are read out of raw receiver messages.
 * The tests build the bytes by hand, pass them to the field readers and compare the results with
 * UTF-8 strings or whole percentages. Table rows carry a label that is printed when their check
 * fails, so one loop can serve many cases.
 */
#include <gtest/gtest.h>

#include "radio/xm/fields.h"
#include "radio/xm/frames.h"

namespace {

using radio::xm::Bytes;

// Builds a zero-filled message and copies each text to its offset, so the gaps between texts are
// zero bytes. Offset plus length must stay within `size`, because the writes are not bounds
// checked.
Bytes message(size_t size, std::initializer_list<std::pair<size_t, std::string>> texts) {
    Bytes m(size, 0);
    for (const auto& [at, text] : texts) {
        for (size_t i = 0; i < text.size(); ++i) {
            m[at + i] = static_cast<uint8_t>(text[i]);
        }
    }
    return m;
}

TEST(XmFields, TextRule) {
    // The first text fills bytes 3 to 10, so the zero at 11 ends it although 16 bytes are asked
    // for. AB, the zero at 14 and CD are the five bytes from 12, and bytes 18 to 23 are all zero.
    const Bytes m = message(24, {{3, "  Jazz\xe9 "}, {12, "AB"}, {15, "CD"}});
    struct Case {
        const char* what;
        std::string got;
        std::string want;
    } cases[] = {
        {"stops at a zero, trimmed", radio::xm::TextField(m, 3, 16, true), "Jazz\xc3\xa9"},
        {"not trimmed", radio::xm::TextField(m, 3, 16, false), "  Jazz\xc3\xa9 "},
        {"all taken keeps zeros", radio::xm::AllTakenField(m, 12, 5), std::string("AB\0CD", 5)},
        {"zeros as blanks", radio::xm::BlankedZeroField(m, 12, 5), "AB CD"},
        {"all-zero id is blank", radio::xm::TrimSpaces(radio::xm::BlankedZeroField(m, 18, 6)), ""},
        {"past the end gives what is there", radio::xm::TextField(m, 15, 16, true), "CD"},
        {"wholly past the end", radio::xm::TextField(m, 40, 16, true), ""},
        {"0x80 is the euro sign", radio::xm::TextField(Bytes{0x80}, 0, 1, false), "\xe2\x82\xac"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
    // The high byte comes first. In the second check only one byte is left at offset 1, and the
    // answer is 0, not half a word.
    EXPECT_EQ(radio::xm::Word(Bytes{0x00, 0x01, 0x02}, 1), 0x0102);
    EXPECT_EQ(radio::xm::Word(Bytes{0x00, 0x01}, 1), 0);
}

TEST(XmFields, TwoCutProgrammeTitlesAreCompleted) {
    // Both cut titles are exactly 16 characters long. The shorter "Howard Stern" must come back
    // unchanged, so a matching beginning is not enough.
    EXPECT_EQ(radio::xm::CompleteArtist("Howard Stern Sho"), "Howard Stern Show");
    EXPECT_EQ(radio::xm::CompleteArtist("The Opie & Antho"), "The Opie & Anthony");
    EXPECT_EQ(radio::xm::CompleteArtist("Howard Stern"), "Howard Stern");
}

TEST(XmFields, SignalPercent) {
    // Word 680 and quality bytes of 6 or less add nothing, so a row can test one input alone. A
    // quality byte loses 6 before the sums in the row notes apply: 46 becomes the 40 and 60
    // becomes the 54.
    struct Case {
        const char* what;
        uint16_t word;  // bytes 16-17
        uint8_t b24, b25;
        int percent;
    } cases[] = {
        {"both qualities at the top round 99.9 up", 680, 70, 70, 100},
        {"all three at nothing", 680, 6, 6, 0},
        {"qualities below 6 count as nothing", 2000, 0, 3, 0},
        {"first value alone", 340, 0, 0, 50},
        {"first value at 0 is capped", 0, 0, 0, 100},
        {"low band of a quality", 680, 46, 0, 67},     // 40 * 80 / 48 = 66.7
        {"middle band of a quality", 680, 60, 0, 88},  // (54 - 48) * 20 / 16 + 80 = 87.5, to even
        {"a half goes to even", 680, 30, 0, 40},       // 24 * 80 / 48 = 40
    };
    for (const auto& c : cases) {
        // 26 bytes just reach the last quality byte at 25. The word is stored high byte first, so
        // 680 becomes 02 A8.
        Bytes m(26, 0);
        m[0] = 0xC3;
        m[16] = static_cast<uint8_t>(c.word >> 8);
        m[17] = static_cast<uint8_t>(c.word & 0xFF);
        m[24] = c.b24;
        m[25] = c.b25;
        EXPECT_EQ(radio::xm::SignalPercent(m), c.percent) << c.what;
    }
}

}  // namespace
