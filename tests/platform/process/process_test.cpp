/*
 * Runs real programs to check starting, finding, ending and collecting child processes. A process
 * is ended by its identity, a process id together with a start time, so that a reused id does not
 * hit a stranger. Starting returns while the child still runs, so the tests poll with a time limit
 * before they look at results.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/process/Process.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

TEST(Process, StartsWithAnArgumentVectorAndAWorkingFolder) {
    testsupport::TempDir dir;
    // Arguments that a shell would have split or expanded arrive as given.
    process::StartInfo info{"/bin/sh",
                            {"-c", "printf '%s|' \"$@\" > out.txt; printf %s \"$DX_MARK\" >> out.txt", "sh",
                             "a b", "-x", "\"q\"", "$HOME"},
                            dir.path(),
                            {"DX_MARK=set"}};
    int32_t pid = process::start(info);
    EXPECT_GT(pid, 0);
    ASSERT_TRUE(process::waitUntil([&] { return !process::isRunning(pid); }, 5s));
    std::ifstream in(dir.path() / "out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The word "sh" becomes $0, and printf repeats its format for each of the four arguments after
    // it. $HOME stays unexpanded, and the closing "set" comes from the added environment entry.
    EXPECT_EQ(text, "a b|-x|\"q\"|$HOME|set");
}

TEST(Process, AMissingProgramIsFileNotFound) {
    try {
        process::start({"/no/such/program", {}, {}, {}});
        FAIL();
    } catch (const runtime::Error& e) {
        // The failure is reported by start itself as an error, not later through a child's exit.
        EXPECT_EQ(e.number(), 53);
    }
}

TEST(Process, FindsByExecutableNameAndEndsOnlyTheSameProcess) {
    int32_t pid = process::start({"/bin/sleep", {"30"}, {}, {}});
    auto who = process::identityOf(pid);
    ASSERT_TRUE(who);
    EXPECT_EQ(who->executable.substr(who->executable.rfind('/') + 1), "sleep");
    auto found = process::findByExecutableName("SLEEP");
    EXPECT_NE(std::find(found.begin(), found.end(), pid), found.end());
    // The second argument is an id to leave out of the result.
    auto others = process::findByExecutableName("sleep", pid);
    EXPECT_EQ(std::find(others.begin(), others.end(), pid), others.end());

    // A stale identity (same id, another start time) ends nothing.
    process::Identity stale = *who;
    stale.startTime += 1;
    // True means the process described is no longer there, and for a start time that matches
    // nothing this holds at once; the real one must go on running.
    EXPECT_TRUE(process::terminate(stale, 100ms));
    EXPECT_TRUE(process::isRunning(pid));

    EXPECT_TRUE(process::terminate(*who, 2s));
    EXPECT_FALSE(process::isRunning(pid));
    EXPECT_FALSE(process::identityOf(pid));
}

TEST(Process, OwnIdAndList) {
    int32_t self = process::currentProcessId();
    auto all = process::listProcesses();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.pid == self; });
    ASSERT_NE(it, all.end());
    // This is the name of the test executable, so renaming that program means changing this text.
    EXPECT_EQ(it->name, "test_platform_process");
}

TEST(Process, WaitUntilIsBounded) {
    int pumps = 0;
    // The third argument is called while waiting, which lets a caller keep other work going.
    EXPECT_FALSE(process::waitUntil([] { return false; }, 30ms, [&] { ++pumps; }));
    EXPECT_GT(pumps, 0);
}

namespace {

// The state letter of a process as /proc shows it, without collecting it;
// 0 when there is no such process.
char stateOf(int32_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos) {
        return 0;
    }
    // The program name stands in parentheses and may itself hold blanks or a closing parenthesis,
    // so the last one is searched for. In "7 (a) b) S 1" the state S is two characters after it.
    return line[line.rfind(')') + 2];
}

}  // namespace

TEST(Process, EndedChildrenAreCollectedWithoutBeingAskedAbout) {
    const int32_t quick = process::start({"/bin/true", {}, {}, {}});
    // Reading /proc leaves the zombie in place, so its disappearance afterwards is the work of
    // reapEnded.
    ASSERT_TRUE(process::waitUntil([&] { return stateOf(quick) == 'Z'; }, 5s));
    process::reapEnded();
    EXPECT_EQ(stateOf(quick), 0) << "no zombie left";
}

TEST(Process, OwnProgramsEndWithUsAndOthersRunOn) {
    process::StartInfo helper{"/bin/sleep", {"30"}, {}, {}};
    helper.endsWithUs = true;
    // One that does not hear the request is ended after the grace.
    testsupport::TempDir dir;
    // The shell ignores TERM first and creates the file "deaf" second, so the file's existence
    // shows that the request will go unheard.
    process::StartInfo deaf{
        "/bin/sh", {"-c", "trap '' TERM; : > deaf; while :; do sleep 0.05; done"}, dir.path(), {}};
    deaf.endsWithUs = true;
    const int32_t own = process::start(helper);
    const int32_t stubborn = process::start(deaf);
    const int32_t other = process::start({"/bin/sleep", {"30"}, {}, {}});
    // Without this wait the request could arrive before the trap is set, and the shell would
    // simply end.
    ASSERT_TRUE(process::waitUntil([&] { return std::filesystem::exists(dir.path() / "deaf"); }, 5s));

    process::endOwnPrograms(300ms);
    EXPECT_FALSE(process::isRunning(own));
    EXPECT_FALSE(process::isRunning(stubborn));
    EXPECT_TRUE(process::isRunning(other)) << "a program handed on is not ours to end";
    // Ended programs must be collected as well, leaving no zombie entry.
    EXPECT_EQ(stateOf(own), 0);

    auto who = process::identityOf(other);
    ASSERT_TRUE(who);
    // The one left running is ended here, as it would otherwise outlive the test for up to 30
    // seconds.
    process::terminate(*who);
}
