#pragma once

// The real front end as scripts/run lays it out and starts it, for the
// tests that run the program itself: a program folder with the programs
// beside the front end, the database server registered, a media folder and
// the setup done; and the front end started on it as a child of the test.
// The including target defines DX_FRONT_END, DX_VASKORUNE and DX_DXAMP.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "playerlink/protocol.h"
#include "support/FrontEndChild.h"
#include "support/ProgramFolder.h"

namespace testsupport {

struct Installation {
    Installation() {
        using namespace std::chrono_literals;
        std::filesystem::create_symlink(DX_VASKORUNE, folder.path() / "vaskorune");
        std::filesystem::create_symlink(DX_DXAMP, folder.path() / "dxamp");
        std::filesystem::create_directories(folder.path() / "media" / "lists");
        const int32_t pid =
            process::start({DX_VASKORUNE, {"--program-folder", folder.path().string()}, folder.path(), {}});
        process::waitUntil([pid] { return !process::isRunning(pid); }, 20s);
        {
            core::ScopedAppPath appPath(folder.path());
            core::MakeSettingsFile();
            set("main", "Setup", "true");
            set("main", "MediaDir", (folder.path() / "media").string());
            set("main", "PlayListDir", (folder.path() / "media" / "lists").string());
        }
        ::setenv("DRIVOLANTIX_RUNTIME_DIR", runtimeDir().c_str(), 1);
    }
    ~Installation() {
        // The audio player the program started, should it still run.
        if (ipc::WindowHandle player = ipc::findWindow(dxamp::kWindowClass)) {
            if (auto who = process::identityOf(ipc::windowProcessId(player))) {
                process::terminate(*who);
            }
        }
        ::unsetenv("DRIVOLANTIX_RUNTIME_DIR");
    }
    void set(const std::string& section, const std::string& key, const std::string& value) const {
        core::WriteINI((folder.path() / "settings.ini").string(), section, key, value);
    }
    std::string runtimeDir() const { return (folder.path() / "rt").string(); }
    std::string log() const {
        std::ifstream in(folder.path() / "debug.log");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir folder;
};

// The front end, started as scripts/run starts it, its error output kept.
class FrontEnd : public FrontEndChild {
public:
    FrontEnd(const Installation& at, const std::string& display, std::vector<std::string> extra = {})
        : FrontEndChild(DX_FRONT_END, arguments(at, std::move(extra)), display, at.runtimeDir(),
                        at.folder.path() / ("stderr-" + std::to_string(++count_))) {}

private:
    static std::vector<std::string> arguments(const Installation& at, std::vector<std::string> extra) {
        std::vector<std::string> args = {DX_FRONT_END, "--program-folder", at.folder.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    static inline int count_ = 0;
};

}  // namespace testsupport
