/*
 * Checks the saved address list: building a line from the navigator's address, appending it to the
 * file and turning the file back into entries for display. The order of fields changes on the way,
 * since the navigator gives the city first while a saved line has the house number first after the
 * name. Reading tells a missing file, which gives no value, from one that cannot be read, which
 * gives an empty list and a log line. Tests that touch the disk build a ProgramFolder before they
 * ask for the path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "navigation/gps/GPSList.h"
#include "support/ProgramFolder.h"

namespace {

using navigation::GPSListEntry;

TEST(GPSList, SavesLinesAsTheNavigatorGivesTheAddress) {
    testsupport::ProgramFolder folder;
    const auto file = navigation::GPSListPath();
    // The address comes as city, street, number, country and is saved as name, number, street,
    // city, country.
    const navigation::GPSAddress home = navigation::SplitGPSAddress("Springfield|Evergreen Terrace|742|US");
    EXPECT_EQ(home.houseNumber, "742");
    EXPECT_EQ(navigation::GPSListLine("My home", home), "My home|742|Evergreen Terrace|Springfield|US");
    // Missing parts stay as empty fields, so the line keeps its four bars and the city is still
    // found in fourth place.
    EXPECT_EQ(navigation::GPSListLine("Short", navigation::SplitGPSAddress("Town|Street")),
              "Short||Street|Town|");

    ASSERT_TRUE(navigation::AppendGPSList(file, "A|1|S|C|X"));
    // The accented letter is two bytes in UTF-8, and they must reach the file unchanged.
    ASSERT_TRUE(navigation::AppendGPSList(file, navigation::GPSListLine("Caf\xc3\xa9", home)));
    EXPECT_EQ(folder.read("gps.lst"), "A|1|S|C|X\r\nCaf\xc3\xa9|742|Evergreen Terrace|Springfield|US\r\n");

    // A last line left without its line end is ended before the next.
    folder.write("gps.lst", "Old|1|S|C");
    ASSERT_TRUE(navigation::AppendGPSList(file, "New|2|S|C|X"));
    EXPECT_EQ(folder.read("gps.lst"), "Old|1|S|C\r\nNew|2|S|C|X\r\n");
}

// An append replaces the file whole, never writing into it, so a power cut
// leaves the old list or the new one; no temporary stays beside it.
TEST(GPSList, AnAppendReplacesTheFileWhole) {
    testsupport::ProgramFolder folder;
    folder.write("gps.lst", "Old|1|S|C|X\r\n");
    const auto file = navigation::GPSListPath();
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_TRUE(navigation::AppendGPSList(file, "New|2|S|C|X"));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A file written in place keeps its inode number. A different one shows that a new file has
    // taken over the name.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(folder.read("gps.lst"), "Old|1|S|C|X\r\nNew|2|S|C|X\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        // The dot after the name matters: it matches a temporary called gps.lst plus a suffix, but
        // not gps.lst itself.
        EXPECT_EQ(entry.path().filename().string().find("gps.lst."), std::string::npos) << entry.path();
    }
}

TEST(GPSList, ListsLinesOfFourFieldsOrMore) {
    const std::string text =
        "Work|10|Main St|Boston|MA\r\n"
        "name only\r\n"
        "two|separators|only\r\n"
        "\r\n"
        "Four|1|Elm|Salem\n"
        "Extra|1|Elm|Salem|x|y\r\n"
        "Caf\xe9|5|Rue|Paris|FR";  // Windows-1252 from an older file
    // Each entry holds a heading, the address to show and the choice string of number, street and
    // city. Three fields are too few, and those after the fourth are left out. The single byte e9
    // is not valid UTF-8 and is converted to c3 a9, while a last line without a line end is still
    // read.
    const std::vector<GPSListEntry> expected = {
        {"Work - ", "10 Main St Boston", "10|Main St|Boston"},
        {"Four - ", "1 Elm Salem", "1|Elm|Salem"},
        {"Extra - ", "1 Elm Salem", "1|Elm|Salem"},
        {"Caf\xc3\xa9 - ", "5 Rue Paris", "5|Rue|Paris"},
    };
    EXPECT_EQ(navigation::GPSListEntries(text), expected);
    // Splits the third string of an entry. Its order is number, street, city, so SplitGPSAddress
    // would put the parts in the wrong places.
    const auto choice = navigation::SplitGPSListChoice("10|Main St|Boston");
    EXPECT_EQ(std::tie(choice.houseNumber, choice.street, choice.city),
              std::make_tuple(std::string("10"), std::string("Main St"), std::string("Boston")));
}

TEST(GPSList, OverlongLinesAreSkippedWithALogLine) {
    testsupport::ProgramFolder folder;
    // The first line is all separators and the second would be a proper record but for its long
    // city; the short line after them must still be listed.
    folder.write("gps.lst", std::string(100'000, '|') + "\r\nWork|10|Main St|" + std::string(5000, 'B') +
                                "\r\nHome|1|Elm|Salem\r\n");
    const auto read = navigation::ReadGPSList(navigation::GPSListPath());
    const std::vector<GPSListEntry> expected = {{"Home - ", "1 Elm Salem", "1|Elm|Salem"}};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(folder.read("debug.log"), "3/7/2005 2:05:09 PM - Skipped 2 line(s) longer than 4096 bytes in " +
                                            folder.file("gps.lst") + "\r\n");
}

TEST(GPSList, MissingAndUnreadableFiles) {
    testsupport::ProgramFolder folder;
    EXPECT_EQ(navigation::ReadGPSList(navigation::GPSListPath()), std::nullopt);

    // The name on disk is found in any case, here in capitals.
    folder.write("GPS.LST", "Work|10|Main St|Boston|MA\r\n");
    const auto read = navigation::ReadGPSList(navigation::GPSListPath());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 1u);

    // Unreadable: logged, and the program carries on with nothing listed.
    std::filesystem::remove(folder.path() / "GPS.LST");
    // A folder with the name of the list exists but cannot be read as a file, which brings about
    // the read failure whatever the user's rights are.
    std::filesystem::create_directory(folder.path() / "gps.lst");
    const auto unreadable = navigation::ReadGPSList(navigation::GPSListPath());
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->empty());
    EXPECT_NE(folder.read("debug.log").find("Could not read " + (folder.path() / "gps.lst").string()),
              std::string::npos);
}

}  // namespace
