/*
 * Pins the channel file's byte format and what saving and loading do to a table. A line is one
 * channel byte, the name, a zero byte, the category and CR LF, with Windows-1252 text in the file
 * and UTF-8 in memory. The first two tests work on bytes in memory, one for each direction; the
 * others go through real files in a folder made for the test. Loading is all or nothing: one bad
 * line leaves 256 blank entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "radio/xm/channelfile.h"

namespace {

using radio::xm::Bytes;
using radio::xm::ChannelTable;

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Fills entries of an empty table by channel number, so the order of the rows has no effect. Each
// row gets an artist, which must not turn up in the file's bytes.
ChannelTable tableWith(std::initializer_list<std::tuple<int, std::string, std::string, bool>> rows) {
    ChannelTable t = radio::xm::EmptyChannelTable();
    for (const auto& [ch, name, category, valid] : rows) {
        t[ch].ChanName = name;
        t[ch].ChanCategory = category;
        t[ch].ChanArtist = "someone";
        t[ch].ChanValid = valid;
    }
    return t;
}

TEST(XmChannelFile, WritesValidNamedChannelsInOrder) {
    // Given out of order; the lines come out by channel number as 10, 13, 20 and 255.
    const ChannelTable t = tableWith({
        {20, "XM Cafe", "Rock", true},
        {10, "Line\r\nFeed", "Pop\n", true},
        {13, "Thirteen", "", true},
        {4, "", "Pop", true},       // no name: not kept
        {5, "Gone", "Pop", false},  // not valid: not kept
        {0, "Preview", "", true},   // channel 0 is never kept
        {255, "Caf\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad", "x", true},
    });
    // CR and LF inside a text each become a space, or they would end the line early:
    // "Line\r\nFeed" is written with two spaces. The accented e becomes E9, the euro sign 80, and
    // a character Windows-1252 lacks becomes '?'. The zero is added as a char because a string
    // literal would end at it.
    const std::string want = std::string("\x0A") + "Line  Feed" + '\0' + "Pop " + "\r\n" + "\x0D" +
                             "Thirteen" + '\0' + "\r\n" + "\x14" + "XM Cafe" + '\0' + "Rock\r\n" + "\xFF" +
                             "Caf\xe9 \x80 ?" + '\0' + "x\r\n";
    EXPECT_EQ(radio::xm::ChannelFileBytes(t), bytesOf(want));
}

// The channel byte has to be taken before the search for CR LF: in the first case 0A opens the
// file as channel 10, and the 0D right after the first CR LF is channel 13.
TEST(XmChannelFile, ReadsLines) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::tuple<int, std::string, std::string>> lines;  // empty with bad = true: rejected
        bool bad = false;
    } cases[] = {
        {"channels 10 and 13 are not line ends",
         std::string("\x0A") + "Ten" + '\0' + "A\r\n\x0D" + "Thirteen" + '\0' + "B\r\n",
         {{10, "Ten", "A"}, {13, "Thirteen", "B"}}},
        {"an empty file", "", {}},
        {"no CR LF after the last line",
         std::string("\x07") + "Seven" + '\0' + "Rock",
         {{7, "Seven", "Rock"}}},
        {"an empty category", std::string("\x07") + "Seven" + '\0' + "\r\n", {{7, "Seven", ""}}},
        {"a third piece is ignored",
         std::string("\x07") + "A" + '\0' + "B" + '\0' + "C\r\n",
         {{7, "A", "B"}}},
        {"Windows-1252 text",
         std::string("\x08") + "Caf\xe9" + '\0' + "\x80\r\n",
         {{8, "Caf\xc3\xa9", "\xe2\x82\xac"}}},
        {"a line without a zero byte",
         std::string("\x07") + "Seven" + '\0' + "Rock\r\n\x08" + "Eight\r\n",
         {},
         true},
        {"a lone channel byte at the end", std::string("\x07") + "Seven" + '\0' + "Rock\r\n\x09", {}, true},
    };
    for (const auto& c : cases) {
        const auto lines = radio::xm::ParseChannelFile(bytesOf(c.bytes));
        // A rejected file gives no list at all, unlike an empty file, which gives a list without
        // lines.
        if (c.bad) {
            EXPECT_FALSE(lines) << c.what;
            continue;
        }
        ASSERT_TRUE(lines) << c.what;
        ASSERT_EQ(lines->size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ((*lines)[i].channel, std::get<0>(c.lines[i])) << c.what;
            EXPECT_EQ((*lines)[i].ChanName, std::get<1>(c.lines[i])) << c.what;
            EXPECT_EQ((*lines)[i].ChanCategory, std::get<2>(c.lines[i])) << c.what;
        }
    }
}

class XmChannelFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("xmchan-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path file() const { return dir_ / "xm_channels.dat"; }
    // Binary mode keeps CR LF and zero bytes as given. The temporary stream closes at the end of
    // the statement, so the bytes are in the file before the next read.
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }

    std::filesystem::path dir_;
    const runtime::Date now_ = runtime::Date::fromParts(2005, 3, 7, 14, 5, 9);
};

TEST_F(XmChannelFileOnDisk, SaveThenLoadKeepsNamesAndCategories) {
    ChannelTable saved = radio::xm::EmptyChannelTable();
    // Covers the channels a file can hold, among them 10 and 13, whose channel bytes equal LF and
    // CR. Even channels get an empty category.
    for (int ch = 1; ch < 256; ++ch) {
        saved[ch].ChanName = "Name " + std::to_string(ch);
        saved[ch].ChanCategory = ch % 2 ? "Odd" : "";
        saved[ch].ChanArtist = "kept in memory only";
        saved[ch].ChanValid = true;
    }
    ASSERT_TRUE(radio::xm::SaveChannelFile(file(), saved));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "xm_channels.dat.new"));
    ChannelTable loaded;
    ASSERT_TRUE(radio::xm::LoadChannelFile(file(), loaded, now_));
    ASSERT_EQ(loaded.size(), 256u);
    EXPECT_FALSE(loaded[0].ChanValid);
    for (int ch = 1; ch < 256; ++ch) {
        EXPECT_EQ(loaded[ch].ChanName, saved[ch].ChanName) << ch;
        EXPECT_EQ(loaded[ch].ChanCategory, saved[ch].ChanCategory) << ch;
        // The artist is not part of a line, so it loads as empty; LastUpdate is the time passed to
        // the load.
        EXPECT_EQ(loaded[ch].ChanArtist, "") << ch;
        EXPECT_TRUE(loaded[ch].ChanValid) << ch;
        EXPECT_EQ(loaded[ch].LastUpdate.serial(), now_.serial()) << ch;
    }
}

TEST_F(XmChannelFileOnDisk, ABadLineLeavesTheTableEmpty) {
    write(std::string("\x07") + "Seven" + '\0' + "Rock\r\n\x08" + "Eight\r\n");
    ChannelTable t = radio::xm::EmptyChannelTable();
    // Set beforehand to show that a failed load also clears what the table held, not just channel
    // 7 from the good line ahead of the bad one.
    t[3].ChanValid = true;
    EXPECT_FALSE(radio::xm::LoadChannelFile(file(), t, now_));
    ASSERT_EQ(t.size(), 256u);
    for (const auto& e : t) {
        EXPECT_FALSE(e.ChanValid);
        EXPECT_TRUE(e.ChanName.empty());
    }
}

TEST_F(XmChannelFileOnDisk, AnEmptyFileIsAnEmptyTable) {
    write("");
    ChannelTable t;
    EXPECT_TRUE(radio::xm::LoadChannelFile(file(), t, now_));
    EXPECT_EQ(t.size(), 256u);
}

// A link planted under a name a save could write leads nowhere: the save
// writes only the file, and a save that cannot write says so.
TEST_F(XmChannelFileOnDisk, ASaveWritesOnlyTheFile) {
    write("old");
    std::ofstream(dir_ / "victim", std::ios::binary) << "mine";
    // A save that wrote through this link would change `victim`, so its text and the link itself
    // are both checked afterwards.
    std::filesystem::create_symlink(dir_ / "victim", dir_ / "xm_channels.dat.new");
    ASSERT_TRUE(radio::xm::SaveChannelFile(file(), tableWith({{1, "One", "", true}})));
    ChannelTable t;
    ASSERT_TRUE(radio::xm::LoadChannelFile(file(), t, now_));
    EXPECT_EQ(t[1].ChanName, "One");
    std::ifstream victim(dir_ / "victim", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "xm_channels.dat.new"));
    // The channel file, `victim` and the link; a fourth entry would be a temporary file left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
              3);

    // The folder "gone" is not there, so the save has nowhere to write.
    EXPECT_FALSE(
        radio::xm::SaveChannelFile(dir_ / "gone" / "xm_channels.dat", tableWith({{1, "One", "", true}})));
}

}  // namespace
