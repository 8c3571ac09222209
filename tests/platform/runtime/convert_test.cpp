/*
 * Fixes how text becomes numbers and booleans and how numbers become text again. Parsing takes a
 * NumberStyle built from a LocaleInfo and answers nullopt for bad text, while the narrowing
 * conversions throw an Error when a value does not fit. The last test switches the C library to a
 * German locale to show that the passed style or separator alone decides the result.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"

using namespace runtime;

namespace {

NumberStyle us() {
    return NumberStyle::of(LocaleInfo::usEnglish());
}
NumberStyle comma() {
    return NumberStyle::of(LocaleInfo::commaDecimal());
}

}  // namespace

TEST(Convert, ParsesNumbersAsWrittenInTheLocale) {
    // The whole text has to be a number, so "12abc" and "1e" fail. D marks an exponent just as E
    // does: 2.5D-1 is 0.25. Four hex digits are read as a signed 16-bit value, which turns &HFFFF
    // into -1 while &HFF stays 255.
    struct Case {
        const char* text;
        NumberStyle style;
        std::optional<double> expected;
    } cases[] = {
        {"1.5", us(), 1.5},
        {"1,5", comma(), 1.5},
        {"1,000", us(), 1000.0},  // grouping skipped
        {"1.000,25", comma(), 1000.25},
        {"  -42  ", us(), -42.0},
        {"+7", us(), 7.0},
        {"1E3", us(), 1000.0},
        {"2.5D-1", us(), 0.25},
        {"&HFF", us(), 255.0},
        {"&HFFFF", us(), -1.0},
        {"&O17", us(), 15.0},
        {"", us(), std::nullopt},
        {"abc", us(), std::nullopt},
        {"12abc", us(), std::nullopt},
        {"1e", us(), std::nullopt},
        {".", us(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseNumber(c.text, c.style), c.expected) << c.text;
    }
}

TEST(Convert, EitherPointReadsBothSeparators) {
    NumberStyle style;
    style.decimalSeparator = ".";
    style.eitherPoint = true;
    EXPECT_EQ(parseNumber("96,5", style), 96.5);
    EXPECT_EQ(parseNumber("96.5", style), 96.5);
    // With eitherPoint the comma is a decimal point and not a grouping mark, so a second one makes
    // the text invalid.
    EXPECT_EQ(parseNumber("1,2,3", style), std::nullopt);
}

TEST(Convert, WholeNumbersRoundHalfToEvenAndCheckRange) {
    EXPECT_EQ(toInteger(2.5), 2);
    EXPECT_EQ(toInteger(3.5), 4);
    EXPECT_EQ(toInteger(-2.5), -2);
    EXPECT_EQ(toLong(0.5), 0);
    EXPECT_EQ(toLong(1.5), 2);
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, whereas the tie
    // 32767.5 goes to the even 32768 and overflows.
    EXPECT_EQ(toInteger(32767.4), 32767);
    EXPECT_EQ(toInteger(-32768), -32768);
    for (double outOfRange : {32767.5, 70000.0, -32769.0}) {
        try {
            toInteger(outOfRange);
            // Reached when nothing was thrown; it records the value and lets the loop go on to the
            // next one.
            ADD_FAILURE() << outOfRange;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.description(), "Overflow");
        }
    }
    EXPECT_EQ(toLong(70000), 70000);
    EXPECT_THROW(toLong(3e9), Error);
    EXPECT_THROW(toSingle(1e300), Error);
}

TEST(Convert, BooleansFromWordsAndNumbers) {
    EXPECT_EQ(parseBoolean("TRUE", us()), true);
    EXPECT_EQ(parseBoolean("false", us()), false);
    EXPECT_EQ(parseBoolean("-1", us()), true);
    EXPECT_EQ(parseBoolean("0", us()), false);
    EXPECT_EQ(parseBoolean("yes", us()), std::nullopt);
}

TEST(Convert, NumbersToTextAsTheRuntimeShowsThem) {
    EXPECT_EQ(doubleToText(1.5, "."), "1.5");
    EXPECT_EQ(doubleToText(1.5, ","), "1,5");
    EXPECT_EQ(doubleToText(87.7, "."), "87.7");
    EXPECT_EQ(doubleToText(0, "."), "0");
    EXPECT_EQ(doubleToText(1e20, "."), "1E+20");
    // The sum is 0.30000000000000004 as a double, so the text must be rounded to fewer digits than
    // the type can hold.
    EXPECT_EQ(doubleToText(0.1 + 0.2, "."), "0.3");
    EXPECT_EQ(singleToText(0.2f, "."), "0.2");
    EXPECT_EQ(singleToText(0.99111396f, "."), "0.991114");
}

TEST(Convert, TextHelpers) {
    EXPECT_TRUE(equalsIgnoreCase("Settings.INI", "settings.ini"));
    EXPECT_FALSE(equalsIgnoreCase("a", "ab"));
    EXPECT_EQ(replaceAll("1.2.3", ".", ","), "1,2,3");
    // An empty search text matches at every position, so it has to be handled as a case of its own
    // and leave the text as it is.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(trimBlanks("  x y \t"), "x y");
}

// The C library's own locale (setlocale) must not change how numbers are
// read or written: the program sets it from the environment at start-up.
TEST(Convert, NumbersIgnoreTheCLibraryLocale) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/dxlocale.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    std::string command =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
    }
    ::setenv("LOCPATH", folder, 1);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer. LOCPATH, set just above, makes glibc look for de_DE.UTF-8 in the new
    // folder.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // Under this locale strtod would stop at the point and read 1, and printf would write 1,5. The
    // checks below fail if a conversion falls back on either.
    EXPECT_EQ(parseNumber("1.5", us()), 1.5);
    EXPECT_EQ(parseNumber("1,5", comma()), 1.5);
    EXPECT_EQ(doubleToText(1.5, "."), "1.5");
    EXPECT_EQ(formatGeneral(2.5e20, 15), "2.5E+20");
    EXPECT_EQ(Decimal::fromDouble(96.5)->toString(), "96.5");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, previous.c_str());
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
}
