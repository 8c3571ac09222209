/*
 * Runs hand-built ID3v2 tags through the readers for versions 2.2, 2.3 and 2.4. One helper picks
 * the frame layout and another the reader, so a single table of cases can cover several versions.
 * The tests follow a tag from the walk over its frames to text decoding, the genre and track
 * rules, and attached pictures. Trouble is reported in LastError, and fields read before it keep
 * their values.
 */
#include <gtest/gtest.h>

#include "TagBytes.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Readers.h"

using namespace tagbytes;
using tagreader::Cover;
using tagreader::MemorySource;
using tagreader::TagInfo;

namespace {

// `cover` has no effect for version 2, whose reader takes no such argument.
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

// `id3` is the three-letter id used for 2.2 and `id4` the four-letter one for the others. A caller
// that leaves out a version may pass "" for its id.
std::string frame(int major, const std::string& id3, const std::string& id4, const std::string& data) {
    return major == 2 ? frame22(id3, data) : major == 3 ? frame23(id4, data) : frame24(id4, data);
}

}  // namespace

TEST(ID3v2, GenreAndTrackFramesInEveryVersion) {
    // A number in parentheses sets the id and the text after it the name, with its leading blank
    // kept: "(17) Rock" gives " Rock". Without a number the name is looked up, so "Pop" gives 13,
    // and "(RX)" is a plain name with id 255. A track ends at the slash, and one without a leading
    // number is 0. 300 and -1 don't fit the one-byte id, nor 40000 the 16-bit track; these set the
    // error.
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
            // The track comes after the genre, so a row with a bad genre and track 1 shows that
            // the walk goes on past the error.
            std::string body = frame(major, "TT2", "TIT2", text("Title")) +
                               frame(major, "TCO", "TCON", text(c.genre)) +
                               frame(major, "TRK", "TRCK", text(c.track));
            TagInfo t = read(major, tag(static_cast<uint8_t>(major), body, 20));
            std::string label = std::to_string(major) + " " + c.genre + " / " + c.track;
            EXPECT_EQ(t.Title, "Title") << label;
            // Rows with an error leave the genre fields unchecked.
            if (!c.error) {
                EXPECT_EQ(t.Genre, c.wantGenre) << label;
                EXPECT_EQ(t.GenreID, c.wantId) << label;
            }
            EXPECT_EQ(t.Track, c.wantTrack) << label;
            EXPECT_EQ(t.LastError.Description.empty(), !c.error) << label;
            // These readers fill the fields but leave HasTag at 0, unlike ReadID3, which sets it
            // to -1 for a tag it finds.
            EXPECT_EQ(t.HasTag, 0);
        }
    }
}

TEST(ID3v2, WalkEndsAndSkipsAsTheFramesSay) {
    const std::string title = frame23("TIT2", text("Title"));
    const std::string artist = frame23("TPE1", text("Artist"));
    // The title frame is 10 header bytes and 6 of data. With a tag size of 5 it is still read,
    // because it starts inside the tag; the artist starts at 16 and is not. A size past the end of
    // the file lets the walk run to the last byte, so a TPE1 claiming 5000 bytes yields the "Art"
    // that is there. The stop flag is 0x80 in the second flag byte, and it ends the walk before
    // the title.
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
    };
    for (const auto& c : cases) {
        TagInfo t = read(3, c.bytes);
        EXPECT_EQ(t.Title, c.title) << c.name;
        EXPECT_EQ(t.Artist, c.artist) << c.name;
    }
    // A 2.3 size of 2^31 or more ends the walk with an error.
    TagInfo t = read(3, tag(3, title + "TPE1" + be32(0x80000001u) + std::string(2, '\0') + text("x")));
    EXPECT_EQ(t.Title, "Title");
    EXPECT_EQ(t.LastError.Number, 6);
    // 2.4 sizes are seven bits a byte; 2.2 has 3-byte ids and sizes.
    t = read(4, tag(4, frame24("TIT2", text(std::string(200, 'x'))) + frame24("TPE1", text("A"))));
    // The data is 201 bytes with its encoding byte, stored as 01 49 in seven-bit form. Read as a
    // plain number that would be 329 and the walk would miss the artist frame.
    EXPECT_EQ(t.Title.size(), 200u);
    EXPECT_EQ(t.Artist, "A");
    t = read(2, tag(2, frame22("TT2", text("T")) + frame22("TP1", text("A")) + frame22("TAL", text("L"))));
    EXPECT_EQ(t.Title, "T");
    EXPECT_EQ(t.Artist, "A");
    EXPECT_EQ(t.Album, "L");
}

TEST(ID3v2, TextInTheDeclaredEncoding) {
    using namespace std::string_literals;
    // Text that is invalid in its declared encoding is read again as Windows-1252, from just after
    // the encoding byte to the first zero. A byte order mark then shows up as "ÿþ": FF FE 41 00 42
    // gives "ÿþA". The valid pair D834 DD1E gives U+1D11E. Some literals are split because a hex
    // escape takes in any hex digits that follow, such as the B of "B\0".
    struct Case {
        const char* name;
        std::string data;  // the encoding byte and the text bytes
        const char* want;
    } cases[] = {
        {"0: Windows-1252", "\0Beyonc\xe9 \x80"s, "Beyoncé €"},
        {"0: ends at a zero byte", "\0A\0B"s, "A"},
        {"1: little-endian mark",
         "\x01\xff\xfe"
         "B\0\xe9\0"s,
         "Bé"},
        {"1: big-endian mark", "\x01\xfe\xff\0B\0\xe9"s, "Bé"},
        {"1: no mark is little-endian",
         "\x01"
         "B\0\xe9\0"s,
         "Bé"},
        {"1: surrogate pair",
         "\x01\xff\xfe\x34\xd8\x1e\xdd"
         "A\0"s,
         "\xf0\x9d\x84\x9e"
         "A"},
        {"1: ends at 00 00",
         "\x01\xff\xfe"
         "A\0\0\0"
         "B\0"s,
         "A"},
        {"2: big-endian", "\x02\0B\0\xe9\x20\xac"s, "Bé€"},
        {"2: 00 00 across two units is no end", "\x02\0A\x01\0\0B\0\0\0C"s, "AĀB"},
        {"3: UTF-8",
         "\x03"
         "Beyonc\xc3\xa9"s,
         "Beyoncé"},
        {"3: ends at a zero byte", "\x03\xc3\xa9\0junk"s, "é"},
        {"3: four-byte form", "\x03\xf0\x9f\x8e\xb5"s, "\xf0\x9f\x8e\xb5"},
        {"unknown encoding as Windows-1252", "\x07\xe9t\xe9"s, "été"},
        // Bytes not valid in the declared encoding: Windows-1252 to the first zero byte.
        {"1: odd byte count",
         "\x01\xff\xfe"
         "A\0B"s,
         "ÿþA"},
        {"1: lone high surrogate",
         "\x01\xff\xfe\x34\xd8"
         "A\0"s,
         "ÿþ4Ø"
         "A"},
        {"1: high surrogate at the end",
         "\x01\xff\xfe"
         "A\0\x34\xd8"s,
         "ÿþA"},
        {"2: lone low surrogate", "\x02\xdc\x01\0A"s, "Ü\x01"},
        {"3: Windows-1252 bytes",
         "\x03"
         "Beyonc\xe9"s,
         "Beyoncé"},
        {"3: overlong form", "\x03\xc0\xaf"s, "À¯"},
        {"3: encoded surrogate", "\x03\xed\xa0\x80"s, "í\xc2\xa0€"},
        {"3: cut short",
         "\x03"
         "ab\xc3"s,
         "abÃ"},
        {"3: beyond U+10FFFF", "\x03\xf4\x90\x80\x80"s, "ô\xc2\x90€€"},
    };
    // The artist behind each title shows that bad text doesn't upset the walk. Falling back to
    // Windows-1252 is not an error, so LastError stays empty.
    for (int major : {2, 3, 4}) {
        for (const auto& c : cases) {
            TagInfo t =
                read(major, tag(static_cast<uint8_t>(major), frame(major, "TT2", "TIT2", c.data) +
                                                                 frame(major, "TP1", "TPE1", text("A"))));
            EXPECT_EQ(t.Title, c.want) << major << " " << c.name;
            EXPECT_EQ(t.Artist, "A") << major << " " << c.name;
            EXPECT_TRUE(t.LastError.Description.empty()) << major << " " << c.name;
        }
    }
    // Genre and track rules apply to the decoded text.
    for (int major : {2, 3, 4}) {
        // "(17)R" in little-endian and "3/12" in big-endian: the parentheses and the slash are
        // recognised only after decoding. The literals are split before digits because \0 followed
        // by 1 would be read as one octal escape.
        TagInfo t = read(major, tag(static_cast<uint8_t>(major), frame(major, "TCO", "TCON",
                                                                       "\x01\xff\xfe(\0"
                                                                       "1\0"
                                                                       "7\0)\0R\0"s) +
                                                                     frame(major, "TRK", "TRCK",
                                                                           "\x01\xfe\xff\0"
                                                                           "3\0/\0"
                                                                           "1\0"
                                                                           "2"s)));
        EXPECT_EQ(t.Genre, "R") << major;
        EXPECT_EQ(t.GenreID, 17) << major;
        EXPECT_EQ(t.Track, 3) << major;
    }
}

TEST(ID3v2, AttachedPictures) {
    // The zero byte near the end checks that picture data runs to the end of its frame and isn't
    // cut like text.
    const std::string jpeg =
        std::string("\xff\xd8\xff\xe0", 4) + std::string(5000, 'j') + std::string(1, '\0') + "end";
    // Encoding byte, MIME type with its zero, picture type 3, an empty description that is just
    // its zero, then the image.
    const std::string apic = std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + '\0' + jpeg;
    for (int major : {3, 4}) {
        std::string bytes = tag(static_cast<uint8_t>(major),
                                frame(major, "", "APIC", apic) + frame(major, "", "TIT2", text("T")));
        TagInfo t = read(major, bytes, Cover::Keep);
        EXPECT_EQ(t.Picture, jpeg) << major;
        EXPECT_EQ(t.Title, "T");
        // Skipping the picture is no error, and the title behind it is still reached.
        t = read(major, bytes, Cover::Skip);
        EXPECT_TRUE(t.Picture.empty());
        EXPECT_EQ(t.Title, "T");
        EXPECT_TRUE(t.LastError.Description.empty());
    }
    // With a description, and with none of the zero bytes it needs.
    std::string described = std::string(1, '\0') + "image/png" + '\0' + '\x03' + "Front" + '\0' + "PNGDATA";
    EXPECT_EQ(read(3, tag(3, frame23("APIC", described))).Picture, "PNGDATA");
    // The MIME type has no closing zero. The error is reported even though the picture was to be
    // skipped, and the title is read all the same.
    TagInfo bad =
        read(3, tag(3, frame23("APIC", std::string(1, '\0') + "image/png") + frame23("TIT2", text("T"))),
             Cover::Skip);
    EXPECT_FALSE(bad.LastError.Description.empty());
    EXPECT_EQ(bad.Title, "T");
    // A UTF-16 description ends at 00 00 on a 2-byte boundary, not at its
    // first zero byte; a single-byte one at its first zero byte.
    using namespace std::string_literals;
    for (int major : {3, 4}) {
        for (const std::string& encoding : {"\x01\xff\xfe"s, "\x02"s}) {
            // The byte order mark, if there is one, belongs to the description, so it goes after
            // the type byte. "A\0\0A\0\0" has zeros at bytes 1 and 2 in different units; the real
            // end is at bytes 4 and 5. Stopping at the first pair would put description bytes in
            // front of the picture.
            std::string wide = encoding.substr(0, 1) + "image/png\0\x03"s + encoding.substr(1) +
                               "A\0\0A\0\0"s + "PNG\0DATA"s;
            EXPECT_EQ(read(major, tag(static_cast<uint8_t>(major), frame(major, "", "APIC", wide))).Picture,
                      "PNG\0DATA"s)
                << major;
        }
        // UTF-8 counts as single-byte here: one zero ends the description and the image follows
        // directly.
        std::string utf8 = "\x03image/png\0\x03\xc3\xa9\0PNG"s;
        EXPECT_EQ(read(major, tag(static_cast<uint8_t>(major), frame(major, "", "APIC", utf8))).Picture,
                  "PNG");
    }
    // A UTF-16 description without its terminator.
    bad = read(4, tag(4, frame24("APIC",
                                 "\x01image/png\0\x03\xff\xfe"
                                 "A\0\0"s)));
    // After the mark come the unit 41 00 and one lone zero, so there is no 00 00 on a 2-byte
    // boundary to end the description.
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
            // Three reads succeed and the fourth throws. That is enough for the title, so it has
            // to survive the failure.
            if (++reads > 3) {
                throw tagreader::ReadError();
            }
            // The offset is clamped because substr throws when it starts past the end. Near the
            // end the result is shorter than `n`, and it points into `bytes`, which must stay
            // unchanged while it is used.
            return std::string_view(bytes).substr(std::min<uint64_t>(offset, bytes.size()), n);
        }
    } src;
    // Read as a frame size, "xxxx" is 0x78787878. That is below 2^31, so the walk doesn't end
    // early with the oversize error, number 6.
    src.bytes = tag(3, frame23("TIT2", text("T")) + std::string(10000, 'x'));
    // The walk runs into the junk as frames; the failing read stops it.
    TagInfo t = tagreader::ReadID3V2_3(src, Cover::Skip);
    EXPECT_EQ(t.Title, "T");
    // The exception doesn't leave the reader: it arrives as an error number, and a different one
    // from the oversize case.
    EXPECT_EQ(t.LastError.Number, 57);
}
