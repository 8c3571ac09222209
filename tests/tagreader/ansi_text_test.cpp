/*
 * Checks the text helpers of the tag reader: UTF-8 validation, UTF-16 conversion in both byte
 * orders, and cutting wide text at its terminator. The inputs sit on the edges where a valid form
 * turns into an invalid one.
 */
#include <gtest/gtest.h>

#include "tagreader/AnsiText.h"

using tagreader::ByteOrder;

TEST(AnsiText, Utf8Validity) {
    using namespace std::string_literals;
    // Most rows pair the last accepted form with its refused neighbour: E0 A0 80 is U+0800, while
    // E0 9F BF would spell U+07FF, which fits in two bytes.
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\0"s, true},
        {"\xc2\x80", true},           // U+0080, the first two-byte form
        {"\xc1\xbf", false},          // overlong U+007F
        {"\xe0\xa0\x80", true},       // U+0800
        {"\xe0\x9f\xbf", false},      // overlong U+07FF
        {"\xed\x9f\xbf", true},       // U+D7FF
        {"\xed\xa0\x80", false},      // U+D800, a surrogate
        {"\xef\xbf\xbf", true},       // U+FFFF
        {"\xf0\x90\x80\x80", true},   // U+10000
        {"\xf0\x8f\xbf\xbf", false},  // overlong U+FFFF
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\x80", false},          // a continuation byte alone
        {"a\xe2\x82", false},     // cut short
        {"\xe2\x82\x41", false},  // continuation missing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tagreader::isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

TEST(AnsiText, Utf16) {
    using namespace std::string_literals;
    EXPECT_EQ(tagreader::utf16ToUtf8("A\0\xac\x20"s, ByteOrder::Little), "A€");
    EXPECT_EQ(tagreader::utf16ToUtf8("\0A\x20\xac"s, ByteOrder::Big), "A€");
    // The pair DBFF DFFF gives 0x10000 + (0x3FF << 10) + 0x3FF = U+10FFFF, the highest code point.
    EXPECT_EQ(tagreader::utf16ToUtf8("\xff\xdb\xff\xdf"s, ByteOrder::Little), "\xf4\x8f\xbf\xbf");
    EXPECT_EQ(tagreader::utf16ToUtf8("", ByteOrder::Little), "");
    // Odd byte counts, a high surrogate at the end, a low one without a high one, and two high
    // ones. The whole text is refused, not just the bad unit.
    for (const std::string& bad : {"A"s, "A\0B"s, "\x00\xd8"s,
                                   "\x00\xdc"
                                   "A\0"s,
                                   "\x00\xd8\x00\xd8"s}) {
        EXPECT_EQ(tagreader::utf16ToUtf8(bad, ByteOrder::Little), std::nullopt)
            << testing::PrintToString(bad);
    }
    // The terminator must be one whole unit. In the second text the zeros at bytes 1 and 2 belong
    // to different units, so nothing is cut.
    EXPECT_EQ(tagreader::beforeWideNul("A\0\0\0B\0"s), "A\0"s);
    EXPECT_EQ(tagreader::beforeWideNul("A\0\0B"s), "A\0\0B"s);
}
