/*
 * Checks lookup and editing of INI text held in a string, with no file involved. findValue gives
 * an optional, so an absent key differs from an empty value, and setValue returns the new text and
 * leaves its input alone.
 */
#include <gtest/gtest.h>

#include "platform/profile/IniText.h"

using profile::findValue;
using profile::setValue;

namespace {

// Holds the awkward forms on purpose: a second [main], blanks around a name and value, a quoted
// value, a line without "=" and an empty line between sections.
const char* const kText =
    "[main]\r\n"
    "Version=2.3.6\r\n"
    "  kbPageUp = 33  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "NoValue\r\n"
    "\r\n"
    "[Audio_Player]\r\n"
    "CurrentTrack=4\r\n"
    "\r\n"
    "[main]\r\n"
    "Version=9.9.9\r\n";

}  // namespace

TEST(IniText, FindsKeysIgnoringCaseAndBlanks) {
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"main", "version", "2.3.6"},      // first section of a name wins
        {"MAIN", "kbpageup", "33"},        // blanks around "=" and the name ignored
        {"main", "quoted", "  spaced  "},  // matching quotes removed, inner blanks kept
        {"main", "NoValue", ""},
        {"audio_player", "currenttrack", "4"},
        {"main", "currenttrack", std::nullopt},
        {"missing", "version", std::nullopt},
        {"main", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findValue(kText, c.section, c.key), c.value) << c.section << "/" << c.key;
    }
    EXPECT_EQ(findValue("", "main", "x"), std::nullopt);
    EXPECT_EQ(findValue("[s]\nk=v", "s", "k"), "v");  // LF only, no final line end
}

TEST(IniText, RewritesAKeyInPlaceAndKeepsEveryOtherLine) {
    std::string out = setValue(kText, "MAIN", "KBPAGEUP", "40");
    std::string expected = kText;
    // The 17 characters are the whole old line without its line end. The new line loses the blanks
    // but keeps the file's spelling kbPageUp, although the call says KBPAGEUP.
    expected.replace(expected.find("  kbPageUp = 33  "), 17, "kbPageUp=40");
    EXPECT_EQ(out, expected);
}

TEST(IniText, AddsAKeyAfterTheLastEntryOfItsSection) {
    std::string out = setValue(kText, "audio_player", "Volume", "12");
    // The new line goes before the empty line that separates the sections, not after it.
    EXPECT_NE(out.find("CurrentTrack=4\r\nVolume=12\r\n\r\n[main]"), std::string::npos);
    // A last line without an end gets its CR LF first, or the new key would run on from "x=1".
    out = setValue("[a]\r\nx=1", "a", "y", "2");
    EXPECT_EQ(out, "[a]\r\nx=1\r\ny=2\r\n");
    out = setValue("[a]\r\n", "a", "y", "2");
    EXPECT_EQ(out, "[a]\r\ny=2\r\n");
}

TEST(IniText, CreatesTheSectionAtTheEnd) {
    EXPECT_EQ(setValue("", "Temp", "PWR", "0"), "[Temp]\r\nPWR=0\r\n");
    // An empty value writes "y=", whereas nullopt, as used below, removes the key.
    EXPECT_EQ(setValue("[a]\r\nx=1", "b", "y", ""), "[a]\r\nx=1\r\n[b]\r\ny=\r\n");
}

TEST(IniText, RemovesAKey) {
    EXPECT_EQ(setValue("[a]\r\nx=1\r\ny=2\r\n", "a", "x", std::nullopt), "[a]\r\ny=2\r\n");
    // Removing from a section that does not exist must not create it.
    EXPECT_EQ(setValue("[a]\r\n", "b", "x", std::nullopt), "[a]\r\n");
}
