#include <gtest/gtest.h>

#include "TagBytes.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Readers.h"

using namespace tagbytes;
using tagreader::Cover;
using tagreader::MemorySource;
using tagreader::TagInfo;

namespace {

TagInfo read(int major, const std::string& bytes, Cover cover = Cover::Keep) {
    MemorySource src(bytes);
    switch (major) {
        case 2:
            return tagreader::ReadID3V2_2(src);
        case 3:
            return tagreader::ReadID3V2_3(src, cover);
        default:
            return tagreader::ReadID3V2_4(src, cover);
    }
}

std::string frame(int major, const std::string& id3, const std::string& id4, const std::string& data) {
    return major == 2 ? frame22(id3, data) : major == 3 ? frame23(id4, data) : frame24(id4, data);
}

}  // namespace

TEST(ID3v2, GenreAndTrackFramesInEveryVersion) {
    struct Case {
        const char* genre;
        const char* track;
        const char* wantGenre;
        uint8_t wantId;
        int16_t wantTrack;
        bool error;
    } cases[] = {
        {"(17)Rock", "3/12", "Rock", 17, 3, false},
        {"(17)", "7", "", 17, 7, false},
        {"Rock", "A1", "Rock", 17, 0, false},
        {"(17) Rock", "", " Rock", 17, 0, false},
        {"(RX)", "12", "(RX)", 255, 12, false},
        {"(0)", "1", "(Unknown Genre)", 255, 1, false},
        {"  Jazz  ", " 4 ", "Jazz", 8, 4, false},
        {"(300)", "1", "", 0, 1, true},
        {"(-1)", "1", "", 0, 1, true},
        {"Pop", "40000", "Pop", 13, 0, true},
        {"(2.5)", "2.5", "", 2, 2, false},
    };
    for (int major : {2, 3, 4}) {
        for (const auto& c : cases) {
            std::string body = frame(major, "TT2", "TIT2", text("Title")) +
                               frame(major, "TCO", "TCON", text(c.genre)) +
                               frame(major, "TRK", "TRCK", text(c.track));
            TagInfo t = read(major, tag(static_cast<uint8_t>(major), body, 20));
            std::string label = std::to_string(major) + " " + c.genre + " / " + c.track;
            EXPECT_EQ(t.Title, "Title") << label;
            if (!c.error) {
                EXPECT_EQ(t.Genre, c.wantGenre) << label;
                EXPECT_EQ(t.GenreID, c.wantId) << label;
            }
            EXPECT_EQ(t.Track, c.wantTrack) << label;
            EXPECT_EQ(t.LastError.Description.empty(), !c.error) << label;
            EXPECT_EQ(t.HasTag, 0);
        }
    }
}

TEST(ID3v2, WalkEndsAndSkipsAsTheFramesSay) {
    const std::string title = frame23("TIT2", text("Title"));
    const std::string artist = frame23("TPE1", text("Artist"));
    struct Case {
        const char* name;
        std::string bytes;
        const char* title;
        const char* artist;
    } cases[] = {
        {"padding ends the walk", tag(3, title + std::string(30, '\0') + artist), "Title", ""},
        {"zero-size frame is skipped", tag(3, frame23("TXXX", "") + title + artist), "Title", "Artist"},
        {"stop flag ends the walk", tag(3, frame23("TALB", text("A"), 0x80) + title), "", ""},
        {"last frame wins", tag(3, title + frame23("TIT2", text("Again"))), "Again", ""},
        {"ids are case-sensitive", tag(3, frame23("tit2", text("x")) + artist), "", "Artist"},
        {"size beyond the file", tag(3, title + artist, 0, 0, 100000), "Title", "Artist"},
        {"tag size smaller than its frames", tag(3, title + artist, 0, 0, 5), "Title", ""},
        {"frame running past the end",
         tag(3, title, 0, 0, 100000) + "TPE1" + be32(5000) + std::string(2, '\0') + text("Art"), "Title",
         "Art"},
        {"unsynchronised tag read as it is", tag(3, frame23("TIT2", text("A\xff\x00\xe0")), 0, 0x80),
         "A\xc3\xbf", ""},
        {"utf-8 bytes stay bytes", tag(3, frame23("TIT2", std::string("\x03") + "\xc3\xa9")), "Ã©", ""},
        {"2.3 utf-16 title comes out empty",
         tag(3, frame23("TIT2", std::string("\x01\xff\xfeS\0o\0", 7)) + artist), "", "Artist"},
    };
    for (const auto& c : cases) {
        TagInfo t = read(3, c.bytes);
        EXPECT_EQ(t.Title, c.title) << c.name;
        EXPECT_EQ(t.Artist, c.artist) << c.name;
    }
    // 2.4: a little-endian UTF-16 title is its byte-order mark and first letter.
    TagInfo t = read(4, tag(4, frame24("TIT2", std::string("\x01\xff\xfeS\0o\0", 7))));
    EXPECT_EQ(t.Title, "ÿþS");
    // 2.3 big-endian UTF-16: empty after the encoding step, an error.
    t = read(3, tag(3, frame23("TIT2", std::string("\x01\xfe\xff\0S", 5)) + artist));
    EXPECT_FALSE(t.LastError.Description.empty());
    EXPECT_EQ(t.Artist, "Artist");
    // A 2.3 size of 2^31 or more ends the walk with an error.
    t = read(3, tag(3, title + "TPE1" + be32(0x80000001u) + std::string(2, '\0') + text("x")));
    EXPECT_EQ(t.Title, "Title");
    EXPECT_EQ(t.LastError.Number, 6);
    // 2.4 sizes are seven bits a byte; 2.2 has 3-byte ids and sizes.
    t = read(4, tag(4, frame24("TIT2", text(std::string(200, 'x'))) + frame24("TPE1", text("A"))));
    EXPECT_EQ(t.Title.size(), 200u);
    EXPECT_EQ(t.Artist, "A");
    t = read(2, tag(2, frame22("TT2", text("T")) + frame22("TP1", text("A")) + frame22("TAL", text("L"))));
    EXPECT_EQ(t.Title, "T");
    EXPECT_EQ(t.Artist, "A");
    EXPECT_EQ(t.Album, "L");
}

TEST(ID3v2, AttachedPictures) {
    const std::string jpeg =
        std::string("\xff\xd8\xff\xe0", 4) + std::string(5000, 'j') + std::string(1, '\0') + "end";
    const std::string apic = std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + '\0' + jpeg;
    for (int major : {3, 4}) {
        std::string bytes = tag(static_cast<uint8_t>(major),
                                frame(major, "", "APIC", apic) + frame(major, "", "TIT2", text("T")));
        TagInfo t = read(major, bytes, Cover::Keep);
        EXPECT_EQ(t.Picture, jpeg) << major;
        EXPECT_EQ(t.Title, "T");
        t = read(major, bytes, Cover::Skip);
        EXPECT_TRUE(t.Picture.empty());
        EXPECT_EQ(t.Title, "T");
        EXPECT_TRUE(t.LastError.Description.empty());
    }
    // With a description, and with none of the zero bytes it needs.
    std::string described = std::string(1, '\0') + "image/png" + '\0' + '\x03' + "Front" + '\0' + "PNGDATA";
    EXPECT_EQ(read(3, tag(3, frame23("APIC", described))).Picture, "PNGDATA");
    TagInfo bad =
        read(3, tag(3, frame23("APIC", std::string(1, '\0') + "image/png") + frame23("TIT2", text("T"))),
             Cover::Skip);
    EXPECT_FALSE(bad.LastError.Description.empty());
    EXPECT_EQ(bad.Title, "T");
    // 2.3 encoding 1 leaves no zero byte for the MIME type.
    bad = read(3, tag(3, frame23("APIC", std::string(1, '\x01') + "image/png" + '\0' + '\x03' + '\0' + "x")));
    EXPECT_FALSE(bad.LastError.Description.empty());
    // 2.2's PIC is not read.
    EXPECT_TRUE(
        read(2, tag(2, frame22("PIC", std::string(1, '\0') + "JPG" + '\x03' + '\0' + "x"))).Picture.empty());
}

TEST(ID3v2, FailedReadEndsTheWalk) {
    // A source that fails once the first frame has been read, as a pulled disc does.
    struct Failing : tagreader::ByteSource {
        std::string bytes;
        int reads = 0;
        uint64_t size() const noexcept override { return bytes.size(); }
        std::string_view at(uint64_t offset, size_t n) override {
            if (++reads > 3) {
                throw tagreader::ReadError();
            }
            return std::string_view(bytes).substr(std::min<uint64_t>(offset, bytes.size()), n);
        }
    } src;
    src.bytes = tag(3, frame23("TIT2", text("T")) + std::string(10000, 'x'));
    // The walk runs into the junk as frames; the failing read stops it.
    TagInfo t = tagreader::ReadID3V2_3(src, Cover::Skip);
    EXPECT_EQ(t.Title, "T");
    EXPECT_EQ(t.LastError.Number, 57);
}
