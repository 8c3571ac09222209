#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The front end run as a child of the test: `exe` with `args` (args[0]
// included), on `display` (none when empty), with its sockets in
// `runtimeDir`, a simulated mixer and silent playback. Its output goes to
// `output`, so a program left running never holds the test's own output
// open; it dies with the test, and is killed when this goes.
class FrontEndChild {
public:
    FrontEndChild(const std::string& exe, std::vector<std::string> args, const std::string& display,
                  const std::string& runtimeDir, std::filesystem::path output);
    ~FrontEndChild();
    FrontEndChild(const FrontEndChild&) = delete;
    FrontEndChild& operator=(const FrontEndChild&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The exit code once it has ended within `timeout`.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    // Ends it as the system does at power-off; its exit code.
    std::optional<int> terminate(std::chrono::milliseconds timeout);
    // What it wrote so far.
    std::string errors() const;

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace testsupport
