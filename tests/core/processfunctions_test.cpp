/*
 * Checks the process lookup against a real child process, and two small helpers beside it. The
 * child is a copy of /bin/sleep whose name contains the test's own process id, which keeps other
 * processes from matching.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/processfunctions.h"
#include "platform/process/Process.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

TEST(IsProcessRunning, FindsAnotherProcessByItsExecutableName) {
    testsupport::TempDir dir;
    // A program of our own under an upper-case name no other process has.
    const std::string name = "DXPROBE" + std::to_string(process::currentProcessId());
    const auto exe = dir.path() / name;
    std::filesystem::copy_file("/bin/sleep", exe);
    const int32_t pid = process::start({exe, {"30"}, {}, {}});
    // Polls for up to 5 seconds instead of assuming that the new name is visible as soon as start
    // returns.
    ASSERT_TRUE(process::waitUntil([&] { return core::IsProcessRunning(name, 0); }, 5000ms));

    const std::string lower = "dxprobe" + std::to_string(process::currentProcessId());
    EXPECT_TRUE(core::IsProcessRunning(lower + ".exe", 0));
    EXPECT_TRUE(core::IsProcessRunning(lower, process::currentProcessId()));
    // The second argument is a process id to leave out: with the child's own id the only match
    // disappears, while the test's id above changes nothing.
    EXPECT_FALSE(core::IsProcessRunning(lower + ".exe", pid));
    EXPECT_FALSE(core::IsProcessRunning("dxprobe-nobody-runs", 0));

    auto who = process::identityOf(pid);
    ASSERT_TRUE(who);
    EXPECT_TRUE(process::terminate(*who, 2000ms));
    EXPECT_FALSE(core::IsProcessRunning(lower, 0));
}

TEST(TrimLastChar, DropsOneCharacter) {
    std::string s = "drivolantix.exe\x01";
    EXPECT_EQ(core::TrimLastChar(s), "drivolantix.exe");
    std::string empty;
    // An empty string has no last character to drop and stays empty.
    EXPECT_EQ(core::TrimLastChar(empty), "");
    EXPECT_EQ(core::GetPlatformId(), 2);
}
