/*
 * Checks how tag fields are read from whole files: which reader a file gets, how long texts are
 * cut and what the file name supplies. Bytes are built in memory, written to a temporary folder
 * and read back through ReadTag, and the resulting TagInfo is compared field by field. File names
 * are therefore part of the test data, since a field the tag lacks may be filled from the name.
 * Version detection and name parsing are also called directly, without a file on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "TagBytes.h"
#include "platform/runtime/Locale.h"
#include "support/ProgramFolder.h"
#include "tagreader/ByteSource.h"
#include "tagreader/ID3.h"

using namespace tagbytes;
using tagreader::TagInfo;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the folder and the log are not shared
// between tests. Within one test both carry over from one read to the next.
class ReadTagTest : public ::testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is returned. A failed open is not reported: with a folder
    // that does not exist, the caller gets a path to no file.
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TagInfo read(const std::string& path,
                 tagreader::ErrorPolicy policy = tagreader::ErrorPolicy::KeepAndLog) {
        tagreader::ReadTagOptions options;
        options.errors = policy;
        options.cover = tagreader::Cover::Keep;
        // These are the type numbers that TagFromFileName takes below: 2 for .avi, 1 for
        // everything else.
        options.mediaType = [](const std::string& p) { return p.ends_with(".avi") ? 2 : 1; };
        options.log = [this](const std::string& line) { log_.push_back(line); };
        return tagreader::ReadTag(path, options);
    }

    // Members are built in order and destroyed in reverse, so the locale object outlives the
    // folder and the log.
    runtime::ScopedLocale locale_{runtime::LocaleInfo::usEnglish()};
    testsupport::TempDir dir_;
    std::vector<std::string> log_;
};

}  // namespace

// The expected values match the decimal digits of major and revision written after "2.": 2 and 10
// give 2.210, the same as 21 and 0. Flag 0x40 turns the result into 0, while 0x80 leaves it alone.
TEST_F(ReadTagTest, TagVersionFromTheHeader) {
    struct Case {
        uint8_t major, revision, flags;
        float version;
    } cases[] = {
        {3, 0, 0, 2.3f},   {4, 0, 0, 2.4f},   {2, 0, 0, 2.2f},  {2, 1, 0, 2.21f},
        {3, 1, 0, 2.31f},  {30, 0, 0, 2.3f},  {20, 0, 0, 2.2f}, {200, 0, 0, 2.2f},
        {2, 10, 0, 2.21f}, {21, 0, 0, 2.21f}, {3, 0, 0x40, 0},  {3, 0, 0x80, 2.3f},
    };
    for (const auto& c : cases) {
        std::string bytes = std::string("ID3") + static_cast<char>(c.major) + static_cast<char>(c.revision) +
                            static_cast<char>(c.flags) + std::string(20, '\0');
        tagreader::MemorySource src(bytes);
        EXPECT_EQ(tagreader::TagVersion(src), c.version) << int(c.major) << "," << int(c.revision);
    }
    std::string v1only = std::string(10, 'x') + v1("S", "", "", "", "", 1);
    tagreader::MemorySource a(v1only);
    EXPECT_EQ(tagreader::TagVersion(a), 1.0f);
    // An ID3v1 block takes the last 128 bytes. Of 138 bytes this drops 11, leaving 127, one too
    // few for a block.
    const std::string short127 = v1only.substr(11);
    tagreader::MemorySource b(short127);
    EXPECT_EQ(tagreader::TagVersion(b), 0.0f);
}

TEST_F(ReadTagTest, ChoosesTheReaderByNameAndHeader) {
    std::string ogg = oggComments({"TITLE=OggTitle", "ARTIST=OggArtist"});
    for (const char* name : {"song.OGG", "song.ogg", "song.Ogg"}) {
        EXPECT_EQ(read(write(name, ogg)).Title, "OggTitle") << name;
    }
    EXPECT_EQ(read(write("song.oga", ogg)).Title, "song");

    std::string v23 = tag(3, frame23("TIT2", text("Two")) + frame23("TPE1", text("Band")));
    std::string both = v23 + "audio" + v1("One", "Other", "", "", "", 1);
    EXPECT_EQ(read(write("a.mp3", both)).Title, "Two");
    both[5] = 0x40;  // an extended header: read as ID3v1
    TagInfo t = read(write("b.mp3", both));
    EXPECT_EQ(t.Title, "One");
    EXPECT_EQ(t.HasTag, -1);
    // With major version 5 neither tag is used: title and artist come from the file name although
    // an ID3v1 block is present, and the genre is 0 instead of the block's 1.
    for (uint8_t major : {uint8_t{5}}) {
        std::string odd = v23;
        odd[3] = static_cast<char>(major);
        t = read(write("Artist - Title.mp3", odd + v1("One", "", "", "", "", 1)));
        EXPECT_EQ(t.Title, "Title");
        EXPECT_EQ(t.Artist, "Artist");
        EXPECT_EQ(t.GenreID, 0);
    }
    // The file is the ID3v1 block alone, with no audio before it.
    std::string exact = v1("Exact", "B", "", "", "", 1);
    EXPECT_EQ(read(write("c.mp3", exact)).Title, "Exact");
    // The folder is missing, so no file is created and the title can only come from the path.
    EXPECT_EQ(read(write("missing-dir/none.mp3", "")).Title, "none");
}

// A text over 100 characters is cut to 50, not to 100: the title of 100 stays whole, the artist of
// 101 loses 51.
TEST_F(ReadTagTest, CapsAndFileNameFallback) {
    std::string t100(100, 't'), t101(101, 'u');
    TagInfo t = read(write("x.mp3", tag(3, frame23("TIT2", text(t100)) + frame23("TPE1", text(t101)) +
                                               frame23("TCON", text(std::string(51, 'g'))))));
    EXPECT_EQ(t.Title, t100);
    EXPECT_EQ(t.Artist, std::string(50, 'u'));
    EXPECT_EQ(t.Genre, std::string(50, 'g'));
    // Characters, not bytes: 101 "é" become 50.
    std::string e101;
    for (int i = 0; i < 101; ++i) {
        e101 += '\xe9';
    }
    // Each \xe9 byte becomes two bytes of UTF-8, so the 50 characters left measure 100 bytes.
    t = read(write("y.mp3", tag(3, frame23("TIT2", text(e101)) + frame23("TPE1", text("A")))));
    EXPECT_EQ(t.Title.size(), 100u);
    // A UTF-16 text counts its characters too: 100 "é" (four bytes each
    // there) stay, 101 become 50.
    std::string w100 = "\x01\xff\xfe", w101 = w100;
    for (int i = 0; i < 101; ++i) {
        w101 += std::string("\xe9\0", 2);
        if (i < 100) {
            w100 += std::string("\xe9\0", 2);
        }
    }
    t = read(write("z.mp3", tag(3, frame23("TIT2", w100) + frame23("TPE1", w101))));
    EXPECT_EQ(t.Title.size(), 200u);
    EXPECT_EQ(t.Artist.size(), 100u);

    // The fallback works per field: the tag has no artist, so "Band" comes from the name, but the
    // tagged title is not replaced by "Song".
    t = read(
        write("05-Band-Song.mp3", tag(3, frame23("TIT2", text("Tagged")) + frame23("TALB", text("LP")))));
    EXPECT_EQ(t.Title, "Tagged");
    EXPECT_EQ(t.Artist, "Band");
    EXPECT_EQ(t.Album, "LP");
}

// The artist frame follows the bad track number, so finding "Band" shows that reading went on
// after the error. Under DropRecord the title and artist come from the file name instead, and the
// error is cleared too.
TEST_F(ReadTagTest, ErrorsDropTheRecordOrAreLogged) {
    std::string bytes = tag(
        3, frame23("TIT2", text("Title")) + frame23("TRCK", text("99999")) + frame23("TPE1", text("Band")));
    std::string path = write("Name - Song.mp3", bytes);
    TagInfo kept = read(path, tagreader::ErrorPolicy::KeepAndLog);
    EXPECT_EQ(kept.Title, "Title");
    EXPECT_EQ(kept.Artist, "Band");
    EXPECT_EQ(kept.LastError.Number, 6);
    // Stops the test here if lines are missing, as the next checks index into the log.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "Error reading Tag Version 2.3 from filename " + path);
    EXPECT_EQ(log_[1], " - Overflow");

    log_.clear();
    TagInfo dropped = read(path, tagreader::ErrorPolicy::DropRecord);
    EXPECT_EQ(dropped.Title, "Song");
    EXPECT_EQ(dropped.Artist, "Name");
    EXPECT_EQ(dropped.GenreID, 0);
    EXPECT_EQ(dropped.Genre, "");
    EXPECT_TRUE(dropped.LastError.Description.empty());
}

// A two-digit number before "_" or "-" is removed, but the single digit in "1 Title" stays. Dots
// in folder names are not taken for an extension.
TEST(TagFromFileName, Forms) {
    struct Case {
        std::string path;
        int type;
        const char* title;
        const char* artist;
    } cases[] = {
        {"/m/05_Some Title.mp3", 1, "Some Title", "(Unknown Artist)"},
        {"/m/05-Artist-Title.mp3", 1, "Title", "Artist"},
        {"/m/Artist - Title.mp3", 1, "Title", "Artist"},
        {"/m/01 - Artist - Title.mp3", 1, "Artist - Title", ""},
        {"/m/Title.mp3", 1, "Title", "(Unknown Artist)"},
        {"/m/My_Clip.avi", 2, "My Clip", ""},
        {"/m/1 Title.mp3", 1, "1 Title", "(Unknown Artist)"},
        {"/m.d/a.b/x", 1, "x", ""},
        {"/m/" + std::string(60, 'n') + ".mp3", 1, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
         "(Unknown Artist)"},
    };
    for (const auto& c : cases) {
        TagInfo t = tagreader::TagFromFileName(c.path, c.type);
        EXPECT_EQ(t.Title, c.title) << c.path;
        EXPECT_EQ(t.Artist, c.artist) << c.path;
        EXPECT_EQ(t.GenreID, 0);
    }
}

TEST_F(ReadTagTest, ReadsAcrossAndBeyondTheReadWindow) {
    using namespace std::string_literals;
    const std::string picture = "\xff\xd8"s + std::string(10000, 'p');
    struct Case {
        const char* name;
        std::string bytes;
        const char* title;
        // Empty does not mean that no artist is expected; it selects the length check in the loop.
        const char* artist;
    } cases[] = {
        {"frame across the first 4 KB",
         tag(3,
             frame23("TXXX", text(std::string(4080, 'x'))) + frame23("TIT2", text("Across")) +
                 frame23("TPE1", text("A")),
             100),
         "Across", "A"},
        {"frames after a large picture",
         tag(3, frame23("APIC", "\0image/jpeg\0\x03\0"s + picture) + frame23("TIT2", text("After"))) +
             std::string(9000, '\xff'),
         "After", "(Unknown Artist)"},
        {"last frame runs past the end",
         tag(4, frame24("TPE1", text(std::string(5000, 'a'))) + "TIT2" + syncsafe(9000) + "\0\0\0Short"s, 0,
             0, 20000),
         "Short", ""},
        {"ID3v1 after 10 KB", std::string(10000, '\xff') + v1("Tail", "B", "", "", "", 1), "Tail", "B"},
    };
    // Each case overwrites the same file, whose name holds no artist, hence "(Unknown Artist)"
    // where the tag has none.
    for (const auto& c : cases) {
        TagInfo t = read(write("x_y.mp3", c.bytes));
        EXPECT_EQ(t.Title, c.title) << c.name;
        if (std::string_view(c.artist).empty()) {
            EXPECT_EQ(t.Artist.size(), 50u) << c.name;  // 5000 "a", capped
        } else {
            EXPECT_EQ(t.Artist, c.artist) << c.name;
        }
        EXPECT_TRUE(t.LastError.Description.empty()) << c.name << ": " << t.LastError.Description;
    }
    // Index 1 must remain the case with the large picture.
    TagInfo t = read(write("p.mp3", cases[1].bytes));
    EXPECT_EQ(t.Picture, picture);
    // Vorbis comments whose setup header lies far into the file.
    t = read(write("far.ogg", oggComments({"TITLE=Far", "X=" + std::string(9000, 'x')})));
    EXPECT_EQ(t.Title, "Far");
    EXPECT_TRUE(t.LastError.Description.empty());
}

// Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
// reader that simply opened it would hang the test.
TEST_F(ReadTagTest, APipeWithAMediaNameReadsAsNoFile) {
    for (const char* name : {"Band - Song.mp3", "Band - Song.ogg"}) {
        const auto path = dir_.path() / name;
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        TagInfo t = read(path.string());
        EXPECT_EQ(t.Title, "Song") << name;
        EXPECT_EQ(t.Artist, "Band") << name;
        EXPECT_EQ(t.Genre, "") << name;
        EXPECT_EQ(t.GenreID, 0) << name;
        EXPECT_TRUE(t.LastError.Description.empty()) << name;
    }
}
