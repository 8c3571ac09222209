/*
 * Checks the io file functions: name patterns, copying and moving, folder listings and the
 * comparison of write times. The pattern and time tests run through tables and touch no disk. The
 * other two build real files in a temporary folder of their own, so no state passes between tests.
 * Within the copy test the order matters, because later steps rely on the source and target that
 * earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/io/Files.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// The unnamed stream closes at the end of the statement, so the bytes are in the file before a
// test looks at it. Existing content is replaced.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The empty braces stand for the end-of-stream iterator. A file that can't be opened reads as an
// empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first entry is the access time, the second the modification time. Its odd nanoseconds make a
// copy that lost the fraction of a second visible. A failed assertion leaves this helper but not
// the test that called it.
void setTime(const fs::path& p, int64_t seconds) {
    const struct timespec t[2] = {{seconds, 0}, {seconds, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, 0), 0);
}

}  // namespace

// The dot in ".*" must be there, but nothing need follow it. The last letter is tied to the end:
// "a*b*c" takes "aXXbYYbc" but not "aXXbYYbcd". A question mark stands for exactly one character.
TEST(Wildcard, MatchesWithoutLetterCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"dx_do_not_copy.*", "dx_do_not_copy.txt", true},
        {"dx_do_not_copy.*", "DX_DO_NOT_COPY.", true},
        {"dx_do_not_copy.*", "dx_do_not_copy", false},
        {"dx_do_not_copy.*", "xdx_do_not_copy.txt", false},
        {"*", "", true},
        {"a*b*c", "aXXbYYbc", true},
        {"a*b*c", "aXXbYYbcd", false},
        {"?.mp3", "a.MP3", true},
        {"?.mp3", "ab.mp3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(io::wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    }
}

// The copy carries the source's last-write time; never-overwrite refuses an
// existing target and leaves it whole; replacing leaves no temporary file.
TEST(FileCopy, KeepsTheTimeAndHonoursTheMode) {
    testsupport::TempDir dir;
    const fs::path src = dir.path() / "a.mp3";
    const fs::path dst = dir.path() / "b.mp3";
    writeFile(src, "new bytes");
    setTime(src, 1000000001);
    ASSERT_TRUE(io::copyFile(src, dst, io::CopyMode::NeverOverwrite));
    EXPECT_EQ(readFile(dst), "new bytes");
    EXPECT_EQ(io::lastWriteTime(dst), io::lastWriteTime(src));

    // Different content shows whether the refused copy touched the target.
    writeFile(dst, "old");
    EXPECT_FALSE(io::copyFile(src, dst, io::CopyMode::NeverOverwrite));
    EXPECT_EQ(readFile(dst), "old");
    ASSERT_TRUE(io::copyFile(src, dst, io::CopyMode::Replace));
    EXPECT_EQ(readFile(dst), "new bytes");
    // Source and target make two entries; a leftover temporary file would be a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);

    // From here on the copies fail, and the content check after them proves that dst came through
    // the failed replacements whole.
    EXPECT_FALSE(io::copyFile(dir.path() / "missing", dst, io::CopyMode::Replace));
    // A link is refused, whatever it names.
    fs::create_symlink(src, dir.path() / "link.mp3");
    EXPECT_FALSE(io::copyFile(dir.path() / "link.mp3", dir.path() / "d.mp3", io::CopyMode::NeverOverwrite));
    EXPECT_FALSE(io::copyFile(dir.path() / "link.mp3", dst, io::CopyMode::Replace));
    fs::remove(dir.path() / "link.mp3");
    EXPECT_FALSE(io::copyFile(src, dir.path() / "no" / "x", io::CopyMode::Replace));
    EXPECT_FALSE(io::copyFile(src, dir.path() / "no" / "x", io::CopyMode::NeverOverwrite));
    EXPECT_EQ(readFile(dst), "new bytes");

    // A move must leave nothing under the old name.
    ASSERT_TRUE(io::moveFile(dst, dir.path() / "c.mp3"));
    EXPECT_FALSE(fs::exists(dst));
    EXPECT_EQ(readFile(dir.path() / "c.mp3"), "new bytes");
}

// Links to files are looked through and marked, links to folders only
// marked, pipes left out; odd bytes in names come through as they are.
TEST(FolderListing, LinksAndOddNames) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "sub");
    writeFile(dir.path() / "song.mp3", "12345");
    // The bytes ff and fe never occur in valid UTF-8, so a listing that converted names to text
    // would change or lose this one.
    const std::string odd = std::string("bad\xff\xfe name ");
    writeFile(dir.path() / odd, "x");
    fs::create_symlink(dir.path() / "song.mp3", dir.path() / "filelink");
    // This link leads back to the folder being listed, so following it would never end.
    fs::create_directory_symlink(dir.path(), dir.path() / "loop");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);

    auto entries = io::listFolder(dir.path());
    ASSERT_TRUE(entries);
    std::sort(entries->begin(), entries->end(), [](auto& a, auto& b) { return a.name < b.name; });
    // The five are sub, song.mp3, filelink, loop and the odd name; the pipe is the sixth and is
    // left out.
    ASSERT_EQ(entries->size(), 5u);
    // Use it with a name known to be listed, as the search result is dereferenced without a test
    // for the end.
    auto at = [&](const std::string& name) {
        return *std::find_if(entries->begin(), entries->end(), [&](auto& e) { return e.name == name; });
    };
    EXPECT_TRUE(at("sub").isFolder);
    EXPECT_EQ(at("song.mp3").size, 5u);
    // Five is the size of song.mp3; the link's own size would be the length of the path it holds.
    EXPECT_EQ(at("filelink").size, 5u);
    EXPECT_FALSE(at("filelink").isFolder);
    EXPECT_TRUE(at("filelink").isLinkToFile);
    EXPECT_FALSE(at("song.mp3").isLinkToFile);
    EXPECT_TRUE(at("loop").isLinkToFolder);
    EXPECT_FALSE(at("loop").isFolder);
    EXPECT_EQ(at(odd).size, 1u);

    EXPECT_EQ(io::listFolder(dir.path(), "SONG.*")->size(), 1u);
    EXPECT_TRUE(io::folderHolds(dir.path(), "S*3"));
    EXPECT_FALSE(io::listFolder(dir.path() / "missing"));
    EXPECT_TRUE(io::freeBytes(dir.path()).has_value());
}

// Seconds are rounded down to a multiple of the step and then compared. With step 2, 100 and 101
// both fall in 100, while 101 and 102 part although they are one second apart. Below zero, -1 goes
// down to -2, so it equals -2 and not 0. The fractions 5 and 999 differ throughout and must not
// count.
TEST(WriteTimes, ComparedAtTheCoarserStep) {
    struct Case {
        int64_t a, b;
        int step;
        bool same;
    } cases[] = {
        {100, 100, 1, true},  {100, 101, 1, false}, {100, 101, 2, true},
        {101, 102, 2, false}, {-1, 0, 2, false},    {-2, -1, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(io::sameWriteTime({c.a, 5}, {c.b, 999}, c.step), c.same) << c.a << " " << c.b;
    }
}
