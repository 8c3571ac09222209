#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Starts `exe` with `args` (args[0] included) as the front end runs in the
// tests: on `display` (none when empty), with its sockets in `runtimeDir`, a
// simulated mixer and silent playback, and its output in `output`, so a
// program left running never holds the test's own output open. It dies with
// the test. The child's pid; -1 when it could not be started.
pid_t startFrontEndChild(const std::string& exe, std::vector<std::string> args, const std::string& display,
                         const std::string& runtimeDir, const std::filesystem::path& output);

}  // namespace testsupport
