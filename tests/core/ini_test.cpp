/*
 * Checks how ReadINI turns stored text into a Variant chosen by a numeric type code, what it gives
 * when the key is missing or the text does not convert, and how fractions fare when the decimal
 * separator changes. The fixture writes with WriteINI and reads back with ReadINI from one file,
 * so most tests cover both directions together. The locale tests also lean on shared state: the
 * installed runtime locale and the DecimalSeparator setting.
 */
#include <gtest/gtest.h>

#include "core/ini.h"
#include "core/settings.h"
#include "platform/runtime/Locale.h"
#include "support/ProgramFolder.h"

using core::ReadINI;
using runtime::Variant;

namespace {

class ReadINITest : public ::testing::Test {
protected:
    testsupport::ProgramFolder folder;
    // Must stay declared after folder, whose path its initializer uses.
    std::string file = folder.file("test.ini");

    Variant read(const std::string& key, int32_t type) { return ReadINI(file, "s", key, type); }
    void store(const std::string& key, const std::string& value) { core::WriteINI(file, "s", key, value); }
};

}  // namespace

TEST_F(ReadINITest, TypeTable) {
    store("empty", "");
    store("word", "letters");
    store("num", "1.5");
    // A missing key gives "" for codes 0, 9 and -1, false for 1 and "0" for 2 to 7. Code 4 hands
    // text through, so "letters" survives, yet an empty value still becomes "0". Stored "1.5"
    // becomes 2 under the whole-number codes 2 and 3.
    struct Case {
        const char* key;
        int32_t type;
        Variant expected;
    } cases[] = {
        {"missing", 0, Variant("")},     {"missing", 1, Variant(false)},
        {"missing", 2, Variant("0")},    {"missing", 3, Variant("0")},
        {"missing", 4, Variant("0")},    {"missing", 5, Variant("0")},
        {"missing", 6, Variant("0")},    {"missing", 7, Variant("0")},
        {"missing", 9, Variant("")},     {"missing", -1, Variant("")},
        {"empty", 4, Variant("0")},      {"word", 1, Variant(false)},
        {"word", 2, Variant("0")},       {"word", 3, Variant("0")},
        {"word", 4, Variant("letters")}, {"word", 5, Variant("0")},
        {"word", 6, Variant("0")},       {"word", 7, Variant("0")},
        {"num", 0, Variant("1.5")},      {"num", 5, Variant(1.5f)},
        {"num", 7, Variant(1.5)},        {"num", 6, Variant(*runtime::Decimal::parse("1.5"))},
        {"num", 2, Variant(int32_t{2})}, {"num", 3, Variant(int16_t{2})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.key, c.type), c.expected) << c.key << " as " << c.type;
    }
}

TEST_F(ReadINITest, WholeNumbersRoundHalvesToEvenAndCheckTheirRange) {
    store("a", "2.5");
    store("b", "3.5");
    store("big", "70000");
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 70000 is above 32767, so the
    // 16-bit code 3 falls back to "0" while the 32-bit code 2 holds it.
    EXPECT_EQ(read("a", 2), Variant(int32_t{2}));
    EXPECT_EQ(read("b", 2), Variant(int32_t{4}));
    EXPECT_EQ(read("big", 3), Variant("0"));
    EXPECT_EQ(read("big", 2), Variant(int32_t{70000}));
}

TEST_F(ReadINITest, BooleanWordsAndNumbers) {
    // Besides nonzero numbers only the word true counts, in either letter case; "yes" is false
    // like any other word tried here.
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"true", true},   {"-1", true},   {"5", true},
        {"0", false},   {"false", false}, {"yes", false}, {"", false},
    };
    for (const auto& [text, expected] : cases) {
        store("b", text);
        EXPECT_EQ(read("b", 1), Variant(expected)) << text;
    }
}

TEST_F(ReadINITest, CommaLocaleReadsPointFractionsAndTextKeepsItsPoint) {
    runtime::ScopedLocale de(runtime::LocaleInfo::commaDecimal());
    // Set to the same comma as the locale, so that stored "1.5" still reads as one and a half
    // under code 7.
    core::settings().DecimalSeparator = ",";
    store("f", "1.5");
    EXPECT_EQ(read("f", 7), Variant(1.5));
    EXPECT_EQ(read("f", 0), Variant("1.5"));
    // Every code but 0 replaces the point, text codes included.
    EXPECT_EQ(read("f", 4), Variant("1,5"));
    EXPECT_EQ(read("f", 12), Variant("1,5"));
}

TEST_F(ReadINITest, AFractionWrittenUnderACommaLocaleReadsBackUnderAPointLocale) {
    store("currentfreq", "96,5");
    // Taking the comma for a thousands separator would give 965 here.
    EXPECT_EQ(read("currentfreq", 7), Variant(96.5));
    EXPECT_EQ(read("currentfreq", 6).toString(), "96.5");
    // And the program writes its own fractions with a point.
    EXPECT_EQ(core::IniNumber(96.5), "96.5");
    runtime::ScopedLocale de(runtime::LocaleInfo::commaDecimal());
    EXPECT_EQ(core::IniNumber(96.5), "96.5");
}

TEST_F(ReadINITest, LongValuesAreCutTo254Characters) {
    store("long", std::string(300, 'a'));
    EXPECT_EQ(read("long", 0).toString().size(), 254u);
}

TEST_F(ReadINITest, WriteINIReportsItsResult) {
    EXPECT_EQ(core::WriteINI(file, "s", "k", "v"), 1);
    // The parent folders do not exist, so the write fails; the 0 is the only sign of it, as no
    // message box appears.
    EXPECT_EQ(core::WriteINI(folder.file("no/such/folder.ini"), "s", "k", "v"), 0);
    EXPECT_TRUE(folder.messageBox().shown().empty());
}

TEST(FileExists, FilesAndFoldersButNotTheEmptyPath) {
    testsupport::ProgramFolder folder;
    folder.write("a.txt", "x");
    EXPECT_TRUE(core::FileExists(folder.file("a.txt")));
    EXPECT_TRUE(core::FileExists(folder.path().string()));
    EXPECT_FALSE(core::FileExists(folder.file("b.txt")));
    EXPECT_FALSE(core::FileExists(""));
}
