#include <gtest/gtest.h>

#include "TagBytes.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Readers.h"

using namespace tagbytes;
using tagreader::MemorySource;
using tagreader::TagInfo;

namespace {

TagInfo read(const std::string& bytes) {
    MemorySource src(bytes);
    return tagreader::ReadOGGTag(src);
}

}  // namespace

TEST(OggVorbis, Comments) {
    struct Case {
        const char* name;
        std::vector<std::string> comments;
        const char* title;
        const char* genre;
        uint8_t genreId;
        int16_t track;
    } cases[] = {
        {"usual keys", {"TITLE=Song", "ARTIST=Band", "TRACKNUMBER=7"}, "Song", "(Unknown Genre)", 255, 7},
        {"other letter case ignored", {"Tracknumber=7", "Title=Song"}, "Song", "(Unknown Genre)", 255, 0},
        {"no slash handling", {"TRACKNUMBER=3/12"}, "", "(Unknown Genre)", 255, 0},
        {"genre name", {"GENRE=Rock"}, "", "Rock", 17, 0},
        {"genre number", {"GENREID=17"}, "", "", 17, 0},
        {"empty title", {"TITLE="}, "", "(Unknown Genre)", 255, 0},
        {"split at the first =", {"TITLE=A=B"}, "A=B", "(Unknown Genre)", 255, 0},
        {"no =", {"TITLE"}, "", "(Unknown Genre)", 255, 0},
        {"trimmed", {"title=  Spaced  "}, "Spaced", "(Unknown Genre)", 255, 0},
        {"last wins", {"TITLE=One", "title=Two"}, "Two", "(Unknown Genre)", 255, 0},
        {"no comments", {}, "", "(Unknown Genre)", 255, 0},
        {"UTF-8",
         {"TITLE=Beyonc\xc3\xa9 \xe2\x82\xac", "GENRE=M\xc3\xbasica"},
         "Beyoncé €",
         "Música",
         255,
         0},
        {"not UTF-8: Windows-1252", {"TITLE=Beyonc\xe9", "GENRE=\xc3"}, "Beyoncé", "Ã", 255, 0},
    };
    for (const auto& c : cases) {
        TagInfo t = read(oggComments(c.comments));
        EXPECT_EQ(t.Title, c.title) << c.name;
        EXPECT_EQ(t.Genre, c.genre) << c.name;
        EXPECT_EQ(t.GenreID, c.genreId) << c.name;
        EXPECT_EQ(t.Track, c.track) << c.name;
        EXPECT_TRUE(t.LastError.Description.empty()) << c.name << ": " << t.LastError.Description;
    }
}

TEST(OggVorbis, MarkersAcrossBlocksAndBadLengths) {
    // The comment marker must be in the first 256 bytes.
    TagInfo t = read(oggComments({"TITLE=Song"}, std::string(250, 'p')));
    EXPECT_EQ(t.Title, "");
    EXPECT_EQ(t.Genre, "(Unknown Genre)");
    EXPECT_TRUE(t.LastError.Description.empty());

    // A long comment puts the setup marker far away, split across reads.
    for (size_t fill : {4000u, 4085u, 4090u, 9000u}) {
        t = read(oggComments({"TITLE=Song", "ALBUM=" + std::string(fill, 'a'), "ARTIST=Band"}));
        EXPECT_EQ(t.Title, "Song") << fill;
        EXPECT_EQ(t.Artist, "Band") << fill;
        EXPECT_EQ(t.Album.size(), fill) << fill;
    }

    // A setup marker before the comment marker in the first block is not the end.
    std::string early = std::string("\x05vorbis", 7) + oggComments({"TITLE=Song"}, "").substr(0, 40);
    t = read(early);
    EXPECT_FALSE(t.LastError.Description.empty());

    // No setup marker at all: an error; the comments are still read.
    std::string noSetup = oggComments({"TITLE=Song"});
    noSetup.resize(noSetup.find("\x05vorbis"));
    t = read(noSetup);
    EXPECT_FALSE(t.LastError.Description.empty());
    EXPECT_EQ(t.Title, "Song");

    // More comments announced than present: the loop ends where the data does.
    t = read(oggComments({"TITLE=Song"}, "OggS", 1000));
    EXPECT_EQ(t.Title, "Song");
    EXPECT_FALSE(t.LastError.Description.empty());

    // Negative lengths (2^31 and more) are errors, not allocations.
    std::string bad = std::string("\x03vorbis", 7) + le32(0x80000000u) + "rest" + '\x01' + "\x05vorbis";
    t = read(bad);
    EXPECT_FALSE(t.LastError.Description.empty());
    bad = std::string("\x03vorbis", 7) + le32(0) + le32(1) + le32(0xFFFFFFF0u) + "TITLE=x" + '\x01' +
          "\x05vorbis";
    t = read(bad);
    EXPECT_FALSE(t.LastError.Description.empty());
    EXPECT_EQ(t.Title, "");
    // A comment length beyond the data takes what there is.
    bad = std::string("\x03vorbis", 7) + le32(0) + le32(1) + le32(500) + "TITLE=x" + '\x01' + "\x05vorbis";
    EXPECT_EQ(read(bad).Title, "x");

    // A comment packet split over two Ogg pages: the page header is read as
    // comment bytes and what follows is misread, but nothing runs away.
    std::string packet = oggComments({"TITLE=Song", "ARTIST=" + std::string(300, 'b'), "ALBUM=Record"});
    std::string paged = packet.substr(0, 120) + "OggS\0\0\0\0\0\0\0\0\0\0" + packet.substr(120);
    t = read(paged);
    EXPECT_EQ(t.Title, "Song");
    EXPECT_NE(t.Album, "Record");
    // A comment marker with no setup marker after it: the search stops at
    // its bound instead of holding the whole file.
    std::string endless = std::string("\x03vorbis", 7) + le32(0) + le32(1) + le32(10) + "TITLE=Long";
    endless.resize(40u * 1024u * 1024u, 'x');
    t = read(endless);
    EXPECT_FALSE(t.LastError.Description.empty());
    EXPECT_EQ(t.Title, "Long");
    // A track number that does not fit is an error; the rest still counts.
    t = read(oggComments({"TRACK=99999", "TITLE=Song"}));
    EXPECT_EQ(t.Title, "Song");
    EXPECT_EQ(t.LastError.Number, 6);
}
