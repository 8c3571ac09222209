/*
 * Checks how a command line is split into words, and that a started program does not receive
 * descriptors this process holds open.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "platform/process/CommandLine.h"
#include "platform/process/Process.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

TEST(SplitCommandLine, WordsAndQuotes) {
    struct Case {
        const char* line;
        Words words;
    };
    // Quotes of either kind can open in the middle of a word and join what touches them, so a"b
    // c"d is one word. A pair with nothing inside still makes an empty word, an unclosed quote
    // runs to the end, and a backslash is an ordinary character.
    const Case cases[] = {
        {"xclock", {"xclock"}},
        {"  /usr/bin/xclock   -digital\t-update 1 ", {"/usr/bin/xclock", "-digital", "-update", "1"}},
        {"\"/opt/My Nav/nav\" --map \"/data/maps/eu west\"",
         {"/opt/My Nav/nav", "--map", "/data/maps/eu west"}},
        {"prog 'it''s' a\"b c\"d", {"prog", "its", "ab cd"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"don't\" 'say \"hi\"'", {"prog", "don't", "say \"hi\""}},
        {"C:\\Nav\\nav.exe C:\\maps\\", {"C:\\Nav\\nav.exe", "C:\\maps\\"}},
        {"prog \"open to the end", {"prog", "open to the end"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(process::splitCommandLine(c.line), c.words) << c.line;
    }
}

TEST(Process, ChildrenInheritNoDescriptorOfOurs) {
    testsupport::TempDir dir;
    // A descriptor opened without close-on-exec, as a library might.
    const int plain = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(plain, 0);
    // F_DUPFD returns the lowest free number from 60 up with close-on-exec cleared, well above the
    // descriptors a shell normally opens for itself.
    const int fd = ::fcntl(plain, F_DUPFD, 60);
    ::close(plain);
    ASSERT_GE(fd, 60);
    const std::string check =
        "if [ -e /proc/$$/fd/" + std::to_string(fd) + " ]; then echo open; else echo closed; fi > out.txt";
    const int32_t pid = process::start({"/bin/sh", {"-c", check}, dir.path(), {}});
    // Our copy stays open until the shell has finished looking; closed earlier, it would make the
    // check pass for nothing.
    ASSERT_TRUE(process::waitUntil([&] { return !process::isRunning(pid); }, 5s));
    ::close(fd);
    std::ifstream in(dir.path() / "out.txt");
    std::string answer;
    std::getline(in, answer);
    EXPECT_EQ(answer, "closed");
}
