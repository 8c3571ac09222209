#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace process {

struct StartInfo {
    std::filesystem::path program;
    std::vector<std::string> arguments;    // without the program itself
    std::filesystem::path workingFolder;   // empty: the caller's
    std::vector<std::string> environment;  // "NAME=value" entries added to (or replacing) ours
    // A program of ours that must not outlive us (a helper the program
    // runs, not one it hands to the driver): endOwnPrograms ends it.
    bool endsWithUs = false;
};

// What makes a process the one we mean: its id is reused once it ends, its
// executable and start time are not.
struct Identity {
    int32_t pid = 0;
    std::string executable;        // full path of the executable
    unsigned long long startTime;  // in clock ticks since boot
    friend bool operator==(const Identity&, const Identity&) = default;
};

struct ProcessInfo {
    int32_t pid;
    std::string executable;  // full path, empty when it cannot be read
    std::string name;        // the executable's file name
};

// Starts a program with an argument vector, no shell in between. Returns its
// id; throws runtime::Error (53 file not found, 70 permission denied...)
// when it cannot be started.
// `standardOutput`, when not -1, is a descriptor the child writes its
// output to.
int32_t start(const StartInfo& info, int standardOutput = -1);

// The identity of a running process, or nullopt when there is none with
// that id (or it has ended and is only waiting to be reaped).
std::optional<Identity> identityOf(int32_t pid);

bool isRunning(int32_t pid);

// Every process we can see, with its executable.
std::vector<ProcessInfo> listProcesses();

// Ids of the processes whose executable's file name equals `name` (letter
// case ignored), except `excludePid`.
std::vector<int32_t> findByExecutableName(const std::string& name, int32_t excludePid = 0);

// Asks the process to end (SIGTERM), then ends it (SIGKILL) if it is still
// there after `grace`; only when it is still the process `who` names, so a
// stale id never ends an unrelated process. Returns whether it has ended.
bool terminate(const Identity& who, std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

// Collects every child we started that has ended, so none stays a zombie
// until we end; for a supervisor to call now and then.
void reapEnded();

// Ends the programs started with endsWithUs that still run: asks them all
// (SIGTERM), and ends (SIGKILL) those still there after `grace`. Every way
// out of a program that starts helpers passes here.
void endOwnPrograms(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

// Polls `ready` (and lets `pump` run between polls, if given) until it holds
// or `timeout` passes; returns whether it held. The bounded wait for a
// started program to come up.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout,
               const std::function<void()>& pump = {});

int32_t currentProcessId();

// The running executable's full path; empty when it cannot be read.
std::filesystem::path executablePath();

// The folder of the running executable; the current folder when the
// executable's path cannot be read.
std::filesystem::path executableFolder();

}  // namespace process
