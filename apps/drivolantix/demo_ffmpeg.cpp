/*
 * Runs one ffmpeg command in a child process, waits for it and turns its exit status into a bool.
 */
#include "demo_ffmpeg.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace demo {

bool ffmpeg(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin", "-hide_banner", "-v", "error", "-y"});
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
        }
        ::execvp("ffmpeg", argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork gives -1, which the first test turns into false without waiting.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace demo
