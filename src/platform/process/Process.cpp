/*
 * Starts programs with posix_spawn and follows them through /proc. start records each child in
 * children and, when it must not outlive us, its identity in owned; childrenMutex guards both.
 * identityOf reaps an ended child before it reads the process's state, so terminate and
 * endOwnPrograms, which poll it through isStill, also collect the children they end. Because
 * identityOf takes the mutex itself, it must not be called with the mutex held.
 */
#include "platform/process/Process.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

extern char** environ;

namespace process {

namespace {

// Children we started: reaped when asked about, so none stays a zombie.
std::mutex childrenMutex;
std::set<pid_t>& children() {
    static std::set<pid_t> set;
    return set;
}

// The programs started with endsWithUs, while they may run.
std::vector<Identity>& owned() {
    static std::vector<Identity> list;
    return list;
}

// Forgets the owned programs that were reaped. Under childrenMutex.
void pruneOwned() {
    auto& list = owned();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Identity& who) { return children().count(who.pid) == 0; }),
               list.end());
}

// Waits only for pids in the set, so a process we did not start is left alone. WNOHANG makes a
// running child return 0 at once; it then stays in the set and the lock is held only briefly.
void reapIfOurs(pid_t pid) {
    std::lock_guard lock(childrenMutex);
    if (children().count(pid) == 0) {
        return;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
        children().erase(pid);
        pruneOwned();
    }
}

// readlink writes no terminator, so its return value sets the string's length. A failed read gives
// an empty string, which callers take as unknown.
std::string readLink(const std::string& path) {
    char buffer[4096];
    ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) {
        return {};
    }
    return std::string(buffer, static_cast<size_t>(n));
}

// State letter and start time from /proc/<pid>/stat.
bool readStat(pid_t pid, char& state, unsigned long long& startTime) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return false;
    }
    // The command name is in parentheses and may itself hold blanks.
    size_t close = line.rfind(')');
    // close + 2 steps over the parenthesis and the blank after it: in "7 (a b) S 1" the rest is "S
    // 1". The last parenthesis counts, since the name may hold some too.
    if (close == std::string::npos || close + 2 >= line.size()) {
        return false;
    }
    std::istringstream rest(line.substr(close + 2));
    rest >> state;
    std::string field;
    // Fields 4 to 21 come before starttime (field 22).
    for (int i = 4; i <= 21; ++i) {
        rest >> field;
    }
    rest >> startTime;
    // A missing or malformed field leaves the stream failed, so a line that is too short reports
    // false and not a wrong start time.
    return static_cast<bool>(rest);
}

// Drops each inherited entry whose name also occurs in extra, then appends extra whole. With
// PATH=/a inherited and PATH=/b in extra, the child gets only PATH=/b.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& x : extra) {
            if (x.substr(0, x.find('=')) == name) {
                replaced = true;
            }
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

}  // namespace

int32_t start(const StartInfo& info, int standardOutput) {
    std::vector<std::string> argStrings;
    argStrings.push_back(info.program.string());
    argStrings.insert(argStrings.end(), info.arguments.begin(), info.arguments.end());
    // argv and envp hold pointers into argStrings and envStrings, so those vectors must not change
    // or go away before posix_spawn returns.
    std::vector<char*> argv;
    for (auto& a : argStrings) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = mergedEnvironment(info.environment);
    std::vector<char*> envp;
    for (auto& e : envStrings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!info.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, info.workingFolder.c_str());
    }
    // The actions run in the order they are added. The copy to standard output must come before
    // closefrom, which closes the original descriptor when it is 3 or higher.
    if (standardOutput >= 0) {
        posix_spawn_file_actions_adddup2(&actions, standardOutput, STDOUT_FILENO);
    }
    // Descriptors opened without O_CLOEXEC (by us or a library) stay ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling whatever ours is.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The signal mask survives an exec, so a signal blocked here would stay blocked in the new
    // program without this empty mask.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    int rc;
    {
        // Held over both the spawn and the insert, so that nobody who takes the lock can miss a
        // child that already exists.
        std::lock_guard lock(childrenMutex);
        rc = ::posix_spawn(&pid, info.program.c_str(), &actions, &attributes, argv.data(), envp.data());
        if (rc == 0) {
            children().insert(pid);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        // posix_spawn returns its error number and need not set errno, hence rc is what gets
        // reported.
        throw runtime::errnoError(rc, "start " + info.program.string());
    }
    // Return once the child runs the new program, so its identity is that
    // program's and not a copy of ours.
    const std::string self = executablePath().string();
    const std::string childExe = "/proc/" + std::to_string(pid) + "/exe";
    // The result is ignored: after 2 seconds start goes on with whatever the child is by then. A
    // link that can't be read comes back empty, which also differs from a known self and ends the
    // wait.
    waitUntil([&] { return readLink(childExe) != self; }, std::chrono::milliseconds(2000));
    if (info.endsWithUs) {
        // identityOf runs before the lock is taken, because it locks the same non-recursive mutex.
        // A child that has already ended has no identity and is not recorded.
        if (auto who = identityOf(pid)) {
            std::lock_guard lock(childrenMutex);
            owned().push_back(*who);
        }
    }
    return pid;
}

std::optional<Identity> identityOf(int32_t pid) {
    if (pid <= 0) {
        return std::nullopt;
    }
    reapIfOurs(pid);
    char state = 0;
    unsigned long long startTime = 0;
    // Z is a zombie and X a dead process. Another parent's child can stay a zombie for long, and
    // its /proc entry alone would make it look alive.
    if (!readStat(pid, state, startTime) || state == 'Z' || state == 'X') {
        return std::nullopt;
    }
    return Identity{pid, readLink("/proc/" + std::to_string(pid) + "/exe"), startTime};
}

bool isRunning(int32_t pid) {
    return identityOf(pid).has_value();
}

std::vector<ProcessInfo> listProcesses() {
    std::vector<ProcessInfo> out;
    DIR* dir = ::opendir("/proc");
    if (dir == nullptr) {
        return out;
    }
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        // Only names that are wholly a positive number are processes: "self" has no digits to
        // read, and a name with anything after its digits is skipped as well.
        if (end == entry->d_name || *end != '\0' || pid <= 0) {
            continue;
        }
        ProcessInfo info{
            static_cast<int32_t>(pid), readLink("/proc/" + std::string(entry->d_name) + "/exe"), {}};
        if (!info.executable.empty()) {
            std::string exe = info.executable;
            // A replaced executable reads "<path> (deleted)".
            const std::string deleted = " (deleted)";
            if (exe.size() > deleted.size() &&
                exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0) {
                // "/usr/bin/app (deleted)" becomes "/usr/bin/app" for the name, so the process is
                // still found as app; info.executable keeps the text as it was read.
                exe.resize(exe.size() - deleted.size());
            }
            info.name = std::filesystem::path(exe).filename().string();
        } else {
            // Another user's process: its name from comm (cut at 15 characters).
            std::ifstream comm("/proc/" + std::string(entry->d_name) + "/comm");
            std::getline(comm, info.name);
        }
        out.push_back(std::move(info));
    }
    ::closedir(dir);
    return out;
}

std::vector<int32_t> findByExecutableName(const std::string& name, int32_t excludePid) {
    std::vector<int32_t> out;
    for (const auto& p : listProcesses()) {
        // isRunning comes last because it reads /proc again; it drops processes that ended since
        // the listing and those that are only zombies.
        if (p.pid != excludePid && runtime::equalsIgnoreCase(p.name, name) && isRunning(p.pid)) {
            out.push_back(p.pid);
        }
    }
    return out;
}

namespace {

// Whether the process `who` names still runs (not another one with its id).
bool isStill(const Identity& who) {
    auto now = identityOf(who.pid);
    // An exiting process can no longer show its executable; its start
    // time still says it is the one.
    return now && now->startTime == who.startTime &&
           (now->executable.empty() || now->executable == who.executable);
}

}  // namespace

bool terminate(const Identity& who, std::chrono::milliseconds grace) {
    // Each check goes through identityOf, so a child of ours that has ended is reaped by the poll
    // itself.
    auto stillSame = [&] { return isStill(who); };
    if (!stillSame()) {
        return true;  // already gone; the id may belong to someone else now
    }
    ::kill(who.pid, SIGTERM);
    if (waitUntil([&] { return !stillSame(); }, grace)) {
        return true;
    }
    // Checked again right before the kill, as the process may have ended after the last poll and
    // its id may have passed to another.
    if (stillSame()) {
        ::kill(who.pid, SIGKILL);
    }
    // SIGKILL takes effect with a delay, so the end is awaited here too; false means the process
    // was still there after 2 seconds.
    return waitUntil([&] { return !stillSame(); }, std::chrono::milliseconds(2000));
}

void reapEnded() {
    std::lock_guard lock(childrenMutex);
    auto& set = children();
    for (auto it = set.begin(); it != set.end();) {
        int status = 0;
        const pid_t r = ::waitpid(*it, &status, WNOHANG);
        // A result of 0 means the child still runs and stays in the set. ECHILD means there is no
        // such child left to wait for, so its pid is dropped as if reaped here. erase returns the
        // next iterator, which keeps the loop valid.
        it = (r == *it || (r < 0 && errno == ECHILD)) ? set.erase(it) : std::next(it);
    }
    pruneOwned();
}

void endOwnPrograms(std::chrono::milliseconds grace) {
    std::vector<Identity> list;
    {
        std::lock_guard lock(childrenMutex);
        // The swap empties the shared list, so a second call does not go through the same programs
        // again. The lock ends with this block because isStill below needs it.
        list.swap(owned());
    }
    auto running = [&] {
        return std::any_of(list.begin(), list.end(), [](const Identity& who) { return isStill(who); });
    };
    // All asked at once, so the grace is waited once.
    for (const Identity& who : list) {
        if (isStill(who)) {
            ::kill(who.pid, SIGTERM);
        }
    }
    // Returns as soon as the last one has gone; with nothing to end, the first poll already
    // succeeds and there is no wait.
    if (waitUntil([&] { return !running(); }, grace)) {
        return;
    }
    for (const Identity& who : list) {
        if (isStill(who)) {
            ::kill(who.pid, SIGKILL);
        }
    }
    waitUntil([&] { return !running(); }, std::chrono::milliseconds(2000));
}

// ready is asked before the deadline is checked, so even a zero timeout asks once, and a condition
// that came true during the last sleep still counts. The time spent in ready and pump adds to the
// timeout, since neither is interrupted.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout,
               const std::function<void()>& pump) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (ready()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (pump) {
            pump();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int32_t currentProcessId() {
    return static_cast<int32_t>(::getpid());
}

std::filesystem::path executablePath() {
    return readLink("/proc/self/exe");
}

std::filesystem::path executableFolder() {
    const std::filesystem::path exe = executablePath();
    return exe.empty() ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace process
