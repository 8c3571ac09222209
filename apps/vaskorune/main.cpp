#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "mediadb/server.h"
#include "platform/io/UniqueFd.h"
#include "platform/process/Process.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Locale.h"

namespace {

// The program folder as the server takes it: --program-folder, else its own.
std::filesystem::path programFolder(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--program-folder") {
            return argv[i + 1];
        }
    }
    return process::executableFolder();
}

// The last word on an error nothing else trapped: on the error output and,
// when the program folder keeps a debug.log, there in its line form.
int reportEscaped(int argc, char** argv, const std::string& what) {
    std::fprintf(stderr, "vaskorune: ended by an error: %s\n", what.c_str());
    const std::filesystem::path log = programFolder(argc, argv) / "debug.log";
    io::UniqueFd fd(::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (fd) {
        const std::string line =
            runtime::formatGeneralDate(runtime::Now()) + " - Vaskorune ended on an error: " + what + "\r\n";
        [[maybe_unused]] ssize_t n = ::write(fd.get(), line.data(), line.size());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return mediadb::RunVaskorune(argc, argv);
    } catch (const std::exception& e) {
        return reportEscaped(argc, argv, e.what());
    } catch (...) {
        return reportEscaped(argc, argv, "unknown error");
    }
}
