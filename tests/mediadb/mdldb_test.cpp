/*
 * Checks the updater's helpers without a running pass: the type code taken from a file's
 * extension, the fix-ups of texts, paths and times, and the folder scan. The scan test builds a
 * real tree of files, links and a pipe, then compares the relative paths collected. The scan gets
 * its root without a closing slash and dirlist() gets it with one, and the stored paths begin with
 * a slash.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "MediaTree.h"
#include "mediadb/mdlDB.h"

namespace fs = std::filesystem;
using mediadb::FileEntry;

TEST(mdlDB, MediaTypeCodes) {
    // MKV stands in both lists and gets 1, so audio wins over video; m3u gets 3 although neither
    // list names it.
    const std::vector<std::string> audio{"MP3", "OGG", "MKV"}, video{"AVI", "MKV"};
    struct Case {
        const char* path;
        int16_t code;
    } cases[] = {
        {"/m/song.mp3", 1}, {"/m/song.MP3", 1}, {"/m/clip.avi", 2},   {"/m/both.mkv", 1}, {"/m/list.m3u", 3},
        {"/m/list.lst", 0}, {"a.b", 0},         {"/m/A.B/README", 0}, {"/m/x.txt", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mediadb::GetMediaType(c.path, audio, video), c.code) << c.path;
    }
    EXPECT_EQ(mediadb::GetMediaType("/m/song.mp3", {"mp3"}, {}), 0);  // the lists are upper case
}

TEST(mdlDB, TextUtilities) {
    EXPECT_EQ(mediadb::FixQuotes("  Don't Stop  "), "Don\"t Stop");
    EXPECT_EQ(mediadb::FixQuotes("plain"), "plain");
    // The explicit length keeps the zero byte and the text after it; TrimNulls() shortens its
    // argument as well as returning the result.
    std::string s("abc\0def", 7);
    EXPECT_EQ(mediadb::TrimNulls(s), "abc");
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(mediadb::RelativePath("/music/Rock/x.mp3", "/music/"), "Rock/x.mp3");
    // The folder is cut off as written, so without its closing slash the relative path keeps a
    // leading one.
    EXPECT_EQ(mediadb::RelativePath("/music/Rock/x.mp3", "/music"), "/Rock/x.mp3");
    // Only the leading media folder goes, not a folder of the same name below it.
    EXPECT_EQ(mediadb::RelativePath("/m/a/m/b.mp3", "/m"), "/a/m/b.mp3");
    EXPECT_EQ(mediadb::ParentDirOf("Rock/Band/x.mp3"), "Rock/Band/");
    EXPECT_EQ(mediadb::ParentDirOf("/x.mp3"), "/");
    EXPECT_EQ(mediadb::ParentDirOf("x.mp3"), "");
    // 4 July 2005 13:05:09 UTC, numbers without leading zeros.
    EXPECT_EQ(mediadb::TimeText(mediadb::FileDate(1120482309, 0)), "7/4/2005 13:5:9");
    // The extra 0.6 seconds round 9.6 up to 10.
    EXPECT_EQ(mediadb::TimeText(mediadb::FileDate(1120482309, 600000000)), "7/4/2005 13:5:10");
}

TEST(mdlDB, FolderScan) {
    testsupport::TempDir dir;
    const fs::path media = dir.path() / "music";
    mediatree::writeFile(media / "a.mp3", "x");
    mediatree::writeFile(media / "empty.mp3", "");
    mediatree::writeFile(media / "notes.txt", "x");
    mediatree::writeFile(media / "Rock" / "b.mp3", "x");
    mediatree::writeFile(media / "Rock" / "Deep" / "c.avi", "x");
    mediatree::writeFile(media / "Rock" / "list.m3u", "x");
    mediatree::writeFile(dir.path() / "outside" / "d.mp3", "x");
    fs::create_directory_symlink(dir.path() / "outside", media / "linked");  // not followed
    fs::create_directory_symlink(media, media / "Rock" / "loop");            // no loop
    fs::create_symlink(dir.path() / "outside" / "d.mp3", media / "e.mp3");   // a file: listed
    ::mkfifo((media / "pipe.mp3").c_str(), 0600);                            // not a file: never opened
    // The name of 254 bytes fits the usual file name limit, so the file can be created, but its
    // relative path has 6 + 254 = 260 and is left out.
    std::string longName(250, 'n');
    mediatree::writeFile(media / "Rock" / (longName + ".mp3"), "x");  // "/Rock/" + 254 > 255

    std::vector<FileEntry> list;
    mediadb::FolderScan scan(media.string(), {"MP3"}, {"AVI"}, list);
    ASSERT_TRUE(scan.dirlist(media.string() + "/"));
    std::vector<std::string> paths;
    for (const auto& f : list) {
        paths.push_back(f.relativePath);
        // For e.mp3 this is the time of the link's target, as writeFile() set it; the link itself
        // is newer.
        EXPECT_EQ(mediadb::TimeText(f.stamp), "7/4/2005 13:5:9");
    }
    // A folder is read in no fixed order, so a sorted copy is compared; capitals come before small
    // letters.
    std::vector<std::string> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"/Rock/Deep/c.avi", "/Rock/b.mp3", "/Rock/list.m3u", "/a.mp3",
                                                "/e.mp3"}));
    // Depth first: a folder's entries come together.
    auto first = std::find_if(paths.begin(), paths.end(), [](auto& p) { return p.starts_with("/Rock/"); });
    EXPECT_TRUE(std::all_of(first, first + 3, [](auto& p) { return p.starts_with("/Rock/"); }));
    EXPECT_FALSE(scan.rootWasEmpty());

    std::vector<FileEntry> none;
    mediadb::FolderScan missing((dir.path() / "gone").string(), {"MP3"}, {}, none);
    // A missing root makes dirlist() fail, while an empty one succeeds and is told apart by
    // rootWasEmpty().
    EXPECT_FALSE(missing.dirlist((dir.path() / "gone").string() + "/"));
    fs::create_directory(dir.path() / "unmounted");
    mediadb::FolderScan empty((dir.path() / "unmounted").string(), {"MP3"}, {}, none);
    EXPECT_TRUE(empty.dirlist((dir.path() / "unmounted").string() + "/"));
    EXPECT_TRUE(empty.rootWasEmpty());
    EXPECT_TRUE(none.empty());
}
