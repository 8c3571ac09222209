/*
 * Forks and executes a program with a prepared environment, sends its output to a file, and
 * follows it until it has ended. Everything that allocates is done before the fork, so the child
 * makes only plain system calls before it is replaced. The pid and the remembered exit code are
 * the shared state: waiting fills in the code, and the terminating and destroying paths check it
 * so that a reaped pid is never signalled.
 */
#include "support/FrontEndChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

FrontEndChild::FrontEndChild(const std::string& exe, std::vector<std::string> args,
                             const std::string& display, const std::string& runtimeDir,
                             std::filesystem::path output)
    : output_(std::move(output)) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0) {
            env.push_back(entry);
        }
    }
    // With an empty display the child gets no DISPLAY at all, as the inherited one was filtered
    // out above.
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    // SDL's session-bus library keeps memory for the life of the process;
    // the headless tests check our own leaks.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    env.push_back("DRIVOLANTIX_RUNTIME_DIR=" + runtimeDir);
    env.push_back("DRIVOLANTIX_MIXER=simulated");
    env.push_back("DXAMP_AO=null");
    env.push_back("DRIVOLANTIX_AO=null");
    std::vector<char*> argv, envp;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    // O_CLOEXEC closes this descriptor at exec; the copies dup2 makes on 1 and 2 do not carry the
    // flag and stay open.
    const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Taken before the fork so the child can notice a parent that died before the death signal was
    // armed; no signal would come for that.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    // A failed exec ends the child with 127, so started() is true even then and the failure shows
    // only in the exit code.
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(exe.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (out >= 0) {
        ::close(out);
    }
}

FrontEndChild::~FrontEndChild() {
    if (pid_ > 0 && !exitCode_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> FrontEndChild::waitExit(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    // The pid check matters after a failed fork: waitpid with -1 would reap any other child of the
    // test.
    while (pid_ > 0 && !exitCode_ && Clock::now() < end) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return exitCode_;
}

std::optional<int> FrontEndChild::terminate(std::chrono::milliseconds timeout) {
    // A program that does not handle SIGTERM yields 143 (128 + 15); one that outlasts the timeout
    // yields nothing and keeps running until the destructor kills it.
    if (pid_ > 0 && !exitCode_) {
        ::kill(pid_, SIGTERM);
    }
    return waitExit(timeout);
}

std::string FrontEndChild::errors() const {
    // Reads the file afresh on each call; it holds standard output as well as standard error.
    std::ifstream in(output_);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
