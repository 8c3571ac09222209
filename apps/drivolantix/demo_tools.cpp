/*
 * Starts programs as child processes with their output sent to /dev/null and reports whether each
 * ended with exit status 0. Starting and waiting are separate steps, so one command can be run
 * alone or several side by side; the ffmpeg helpers only put the common options in front.
 */
#include "demo_tools.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace demo {

namespace {

constexpr size_t kAtOnce = 4;

// Takes the command by reference because argv points into its strings, which must live until the
// fork has copied them.
pid_t startQuietly(std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (std::string& a : command) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Also reaps the child, so it is called once for each pid started. A program that could not be
// executed exits with 127 and counts as failed.
bool succeeded(pid_t pid) {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool runQuietly(std::vector<std::string> command) {
    return succeeded(startQuietly(command));
}

std::vector<bool> runAllQuietly(std::vector<std::vector<std::string>> commands) {
    std::vector<bool> results(commands.size(), false);
    // A batch is waited for in full before the next starts: 13 commands run as 4, 4, 4 and 1.
    for (size_t first = 0; first < commands.size(); first += kAtOnce) {
        const size_t end = std::min(commands.size(), first + kAtOnce);
        std::vector<pid_t> running;
        for (size_t i = first; i < end; ++i) {
            running.push_back(startQuietly(commands[i]));
        }
        for (size_t i = first; i < end; ++i) {
            results[i] = succeeded(running[i - first]);
        }
    }
    return results;
}

std::vector<std::string> ffmpegCommand(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin", "-hide_banner", "-v", "error", "-y"});
    return arguments;
}

bool ffmpeg(std::vector<std::string> arguments) {
    return runQuietly(ffmpegCommand(std::move(arguments)));
}

}  // namespace demo
