/*
 * Checks profile files on disk: reading with a fallback, writing a single key, and what a write
 * does to the folder around the file. A write puts the new text into a temporary beside the file
 * and then replaces the file with it, so the tests watch for what that could lose or leave behind:
 * mode, owner, links, stray temporaries and half-written text. A replacement fsync lets one test
 * look at the temporary while it is still open.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/profile/IniText.h"
#include "platform/profile/ProfileFile.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

// Every descriptor flushed while this is set records whether it is
// close-on-exec: the temporary of a replace is flushed while it is open.
std::vector<bool>* flushedCloseOnExec = nullptr;

// Defined under the C library's own name, so the profile code's calls to fsync land here when the
// program is linked. The flush is made by a direct system call, since calling fsync would come
// straight back to this function.
extern "C" int fsync(int fd) {
    if (flushedCloseOnExec != nullptr) {
        flushedCloseOnExec->push_back((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

void writeFile(const fs::path& p, const std::string& s) {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file on return; binary mode keeps CR LF as written.
    std::ofstream(p, std::ios::binary) << s;
}

}  // namespace

TEST(ProfileFile, MissingFileReadsAsTheFallbackAndAWriteCreatesIt) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    EXPECT_EQ(profile::getProfileString(file, "main", "x", "dflt", 255), "dflt");
    EXPECT_TRUE(profile::writeProfileString(file, "Temp", "PWR", "0"));
    EXPECT_EQ(*profile::readFileText(file), "[Temp]\r\nPWR=0\r\n");
    EXPECT_EQ(profile::getProfileString(file, "temp", "pwr", "", 255), "0");
}

TEST(ProfileFile, ValuesAreCutToTheBuffer) {
    TempDir dir;
    fs::path file = dir.path() / "a.ini";
    std::string longValue(300, 'v');
    ASSERT_TRUE(profile::writeProfileString(file, "s", "k", longValue));
    // The size counts a place for the terminator, as a C buffer would, so 255 leaves room for 254
    // of the 300 characters.
    EXPECT_EQ(profile::getProfileString(file, "s", "k", "", 255), std::string(254, 'v'));
}

TEST(ProfileFile, FileNamesMatchWithoutRegardToLetterCase) {
    TempDir dir;
    writeFile(dir.path() / "Settings.ini", "[main]\r\nMediaDir=/media\r\n");
    EXPECT_EQ(profile::getProfileString(dir.path() / "settings.ini", "main", "MediaDir", "", 255), "/media");
    ASSERT_TRUE(profile::writeProfileString(dir.path() / "SETTINGS.INI", "main", "x", "1"));
    EXPECT_FALSE(fs::exists(dir.path() / "SETTINGS.INI") && fs::exists(dir.path() / "settings.ini"));
    // The key written under the name SETTINGS.INI has to appear in Settings.ini, which shows that
    // the existing file was found and changed rather than a second one made.
    EXPECT_EQ(*profile::readFileText(dir.path() / "Settings.ini"), "[main]\r\nMediaDir=/media\r\nx=1\r\n");
}

TEST(ProfileFile, AValueCannotAddLinesOfItsOwn) {
    TempDir dir;
    fs::path file = dir.path() / "a.ini";
    ASSERT_TRUE(profile::writeProfileString(file, "xmpcr_tuner", "ListTitle", "Road\r\n[main]\nSetup=false"));
    // Written as given, the value would have opened a [main] section with a Setup key. CR and LF
    // each become one blank instead, so "Road" is followed by two blanks and "[main]" by one.
    EXPECT_EQ(profile::getProfileString(file, "main", "Setup", "none", 255), "none");
    EXPECT_EQ(profile::getProfileString(file, "xmpcr_tuner", "ListTitle", "", 255),
              "Road  [main] Setup=false");
}

TEST(ProfileFile, WritingKeepsTheFileModeAndLeavesNoTemporaryFiles) {
    TempDir dir;
    fs::path file = dir.path() / "a.ini";
    writeFile(file, "[s]\r\nk=1\r\n");
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(profile::writeProfileString(file, "s", "k", "2"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The replacement is a new file, so it has the old mode only if the write carries it over.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    // Only a.ini itself may be in the folder; a second entry would be a leftover temporary.
    EXPECT_EQ(entries, 1);
}

// A settings.ini that is a link (to a file kept elsewhere) stays a link:
// the file it leads to is replaced, with its mode and owner.
TEST(ProfileFile, ALinkedFileStaysALinkAndTheTargetKeepsModeAndOwner) {
    TempDir dir;
    fs::create_directory(dir.path() / "kept");
    const fs::path target = dir.path() / "kept" / "settings.ini";
    writeFile(target, "[s]\r\nk=1\r\n");
    ::chmod(target.c_str(), 0640);
    // Giving a file to another user takes root's rights, so ownership is set and checked only
    // then; the rest of the test runs for everyone.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);  // another user's file
    }
    // A relative link is resolved from the folder it lies in. The second link points to the first,
    // so a write through it has to follow two steps to reach the target.
    fs::create_symlink("kept/settings.ini", dir.path() / "settings.ini");
    fs::create_symlink("settings.ini", dir.path() / "chained.ini");

    ASSERT_TRUE(profile::writeProfileString(dir.path() / "settings.ini", "s", "k", "2"));
    ASSERT_TRUE(profile::writeProfileString(dir.path() / "chained.ini", "s", "j", "3"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "settings.ini"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "chained.ini"));
    EXPECT_EQ(*profile::readFileText(target), "[s]\r\nk=2\r\nj=3\r\n");
    struct stat st {};
    // lstat does not follow links, so this proves the target is still a regular file itself.
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
    // The folder of the target must also be free of temporaries after both writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "kept"), fs::directory_iterator()), 1);
}

// What a write cut off by a power cut leaves beside the file is removed by
// the next write of that file; other files' look-alikes stay.
TEST(ProfileFile, TemporariesLeftByACutOffWriteAreSwept) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    writeFile(file, "[s]\r\nk=1\r\n");
    // A leftover is a dot, the file's full name, another dot and exactly six letters or digits.
    // The names to keep each miss that in one way: three characters, seven, a hyphen, another
    // file's name, or no leading dot.
    const char* left[] = {".settings.ini.a1B2c3", ".settings.ini.ZZZZZZ"};
    const char* kept[] = {".settings.ini.abc", ".settings.ini.a1B2c3d", ".settings.ini.a-B2c3",
                          ".kb.ini.a1B2c3", "settings.ini.a1B2c3"};
    for (const char* name : left) {
        writeFile(dir.path() / name, "[s]\r\nk=");
    }
    for (const char* name : kept) {
        writeFile(dir.path() / name, "x");
    }
    ASSERT_TRUE(profile::writeProfileString(file, "s", "k", "2"));
    for (const char* name : left) {
        EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    }
}

// A program another thread starts during a write must not inherit the
// temporary.
TEST(ProfileFile, TheTemporaryIsCloseOnExec) {
    TempDir dir;
    std::vector<bool> seen;
    flushedCloseOnExec = &seen;
    const bool written = profile::writeProfileString(dir.path() / "a.ini", "s", "k", "v");
    // Switched off before the assertions, which may leave the test early and would then leave the
    // pointer aimed at a vector that is gone.
    flushedCloseOnExec = nullptr;
    ASSERT_TRUE(written);
    // With no flush recorded, the comparison below would match two empty vectors and prove
    // nothing.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen, std::vector<bool>(seen.size(), true));
}

TEST(ProfileFile, AWriteIntoAFolderThatDoesNotExistFails) {
    TempDir dir;
    // The missing folder is not created, and the failure comes back as false rather than as an
    // exception.
    EXPECT_FALSE(profile::writeProfileString(dir.path() / "no" / "a.ini", "s", "k", "v"));
}

// A writer killed at any moment leaves either the old or the new file, never
// a torn one: every key the file ever held is still there and parseable.
TEST(ProfileFile, AWriterKilledMidWriteNeverLeavesATornFile) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    std::string base;
    for (int i = 0; i < 200; ++i) {
        // About 120 bytes for each of 200 sections make a file of some 24 KB, so that a kill has a
        // fair chance to fall inside a write.
        base += "[section" + std::to_string(i) + "]\r\nkey=" + std::string(100, 'x') + "\r\n\r\n";
    }
    writeFile(file, base);
    // The fixed seed gives the same series of waits in every run, though where the kill falls in
    // the child still varies.
    std::mt19937 rng(12345);
    for (int trial = 0; trial < 20; ++trial) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot return into the test framework; only the
        // kill ends it.
        if (child == 0) {
            for (int n = 0;; ++n) {
                profile::writeProfileString(file, "section" + std::to_string(n % 200), "counter",
                                            std::to_string(n));
            }
        }
        ::usleep(1000 + rng() % 20000);
        ::kill(child, SIGKILL);
        // The file is read after the child has been collected, so no writer can still be changing
        // it.
        int status = 0;
        ::waitpid(child, &status, 0);
        auto text = profile::readFileText(file);
        ASSERT_TRUE(text);
        for (int i = 0; i < 200; ++i) {
            // Only the keys from the start are checked. How many counters were written depends on
            // timing, and each trial goes on from the file the one before it left.
            ASSERT_EQ(profile::findValue(*text, "section" + std::to_string(i), "key"), std::string(100, 'x'))
                << "trial " << trial << " section " << i;
        }
    }
}
