/*
 * Reads hand-built ID3v1 blocks from memory through ReadID3 and checks the fields, then checks the
 * lookup from genre name to number. The block is found at the end of the data, whatever comes
 * before it.
 */
#include <gtest/gtest.h>

#include "TagBytes.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Genres.h"
#include "tagreader/Readers.h"

using namespace tagbytes;
using tagreader::MemorySource;

TEST(ID3v1, Fields) {
    // Genre 0 comes back as 255 with a name, while 17 keeps its number and leaves the name empty.
    // For the track, 5 + 23 comment bytes are followed by 0 and 7: the zero before the last byte
    // makes that byte track 7. A last byte of 0 leaves the track at -1, and a comment using all 30
    // bytes has none.
    struct Case {
        const char* name;
        std::string bytes;
        const char* title;
        uint8_t genreId;
        const char* genre;
        int16_t track;
        const char* comment;
    } cases[] = {
        {"zero padded", "audio" + v1("Song", "Band", "Album", "2005", "nice", 17), "Song", 17, "", -1,
         "nice"},
        {"blank padded", v1("Song", "Band", "Album", "2005", "", 17, ' '), "Song", 17, "", -1, ""},
        {"leading blanks stay", v1("  Song", "Band", "", "", "", 1), "  Song", 1, "", -1, ""},
        {"genre 0", v1("S", "B", "", "", "", 0), "S", 255, "(Unknown Genre)", -1, ""},
        {"genre 255", v1("S", "B", "", "", "", 255), "S", 255, "", -1, ""},
        {"v1.1 track", v1("S", "B", "", "", std::string("hello") + std::string(23, '\0') + '\0' + '\x07', 2),
         "S", 2, "", 7, "hello"},
        {"track byte 0", v1("S", "B", "", "", std::string(30, '\0'), 2), "S", 2, "", -1, ""},
        {"full comment", v1("S", "B", "", "", std::string(30, 'c'), 2), "S", 2, "", -1,
         "cccccccccccccccccccccccccccccc"},
        {"latin-1 text", v1("Caf\xe9", "B", "", "", "", 2), "Café", 2, "", -1, ""},
    };
    for (const auto& c : cases) {
        MemorySource src(c.bytes);
        tagreader::TagInfo t = tagreader::ReadID3(src);
        // -1 stands for true here; a source without a tag gives 0.
        EXPECT_EQ(t.HasTag, -1) << c.name;
        EXPECT_EQ(t.Title, c.title) << c.name;
        EXPECT_EQ(t.GenreID, c.genreId) << c.name;
        EXPECT_EQ(t.Genre, c.genre) << c.name;
        EXPECT_EQ(t.Track, c.track) << c.name;
        EXPECT_EQ(t.Comment, c.comment) << c.name;
        EXPECT_TRUE(t.LastError.Description.empty()) << c.name;
    }
    // 3 + 3 * 30 + 4 + 30 + 1 = 128 bytes: the block is the entire source.
    const std::string block = v1("Song", "Band", "Album", "2005", "", 3);
    MemorySource exact(block);
    auto t = tagreader::ReadID3(exact);
    EXPECT_EQ(t.Artist, "Band");
    EXPECT_EQ(t.Album, "Album");
    EXPECT_EQ(t.Year, "2005");

    // Without its first byte the block is 127 bytes long and no longer starts with "TAG".
    const std::string tooShort = v1("Song", "", "", "", "", 3).substr(1);
    MemorySource shortFile(tooShort);
    EXPECT_EQ(tagreader::ReadID3(shortFile).HasTag, 0);
}

TEST(ID3v1, GenreNames) {
    struct Case {
        const char* name;
        uint8_t number;
    } cases[] = {{"ROCK", 17},  {"rock", 17},      {"Rock ", 255}, {"Folk-Rock", 255}, {"Folk/Rock", 81},
                 {"Bebob", 84}, {"Folklore", 114}, {"Blues", 0},   {"", 255},          {"Psychadelic", 67}};
    // Case is ignored, but the rest must match exactly: "Rock " with its blank gives 255, the
    // value for no match. 0 is a real match.
    for (const auto& c : cases) {
        EXPECT_EQ(tagreader::GenreStringToNum(c.name), c.number) << c.name;
    }
    // 115 names give the numbers 0 to 114, with Folklore last.
    EXPECT_EQ(tagreader::GenreNames().size(), 115u);
}
